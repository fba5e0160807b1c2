/*
 * Accepts audio without playing it, keeping only a frame count.
 */
#include "platform/audio/null_audio_device.h"

namespace talvo {

bool NullAudioDevice::Open(int sampleRate, int channels) {
    if (sampleRate <= 0 || channels <= 0) return false;
    open_ = true;
    sampleRate_ = sampleRate;
    channels_ = channels;
    queuedFrames_ = 0;
    return true;
}

void NullAudioDevice::Queue(std::span<const std::int16_t> samples) {
    // 960 samples on 2 channels add 480 frames; open_ also guarantees a nonzero divisor.
    if (open_) queuedFrames_ += static_cast<std::int64_t>(samples.size()) / channels_;
}

void NullAudioDevice::Close() {
    open_ = false;
}

}  // namespace talvo
