/*
 * Does the bookkeeping of an output stream without reading a single sample value.
 */
#include "platform/audio/null_audio_device.h"

namespace talvo {

bool NullAudioDevice::Open(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0) return false;
    open_ = true;
    suspended_ = false;
    sampleRate_ = sampleRate;
    channels_ = channels;
    writtenFrames_ = 0;
    end_ = 0;
    return true;
}

void NullAudioDevice::Write(std::int64_t firstFrame, std::span<const std::int16_t> samples, std::int64_t) {
    if (!open_) return;
    suspended_ = false;
    // Samples count all channels together: 960 of them on 2 channels make 480 frames.
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels_;
    writtenFrames_ += frames;
    // Set, not summed, so rewriting earlier frames can move it back.
    end_ = firstFrame + frames;
}

void NullAudioDevice::Close() {
    open_ = false;
}

}  // namespace talvo
