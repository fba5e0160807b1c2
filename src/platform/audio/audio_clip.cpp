/*
 * Keeps a clip's samples and decodes them on demand. Samples runs the decoder and stores either
 * the result or the error text; DropSamples and ReleaseSamples both return the clip to its
 * undecoded state.
 */
#include "platform/audio/audio_clip.h"

namespace talvo {

const std::vector<std::int16_t>& AudioClip::Samples() const {
    // A stored error blocks further attempts until SetSamples or SetDecoder clears it.
    if (!decoded_ && decode_ && decodeError_.empty()) {
        std::vector<std::int16_t> samples;
        if (decode_(samples, decodeError_)) {
            samples_ = std::move(samples);
            decoded_ = true;
        } else if (decodeError_.empty()) {
            decodeError_ = "the decoder gave no reason";  // a failure is not retried each frame
        }
    }
    return samples_;
}

void AudioClip::SetSamples(std::vector<std::int16_t> samples) {
    samples_ = std::move(samples);
    decoded_ = true;
    decodeError_.clear();
}

void AudioClip::SetDecoder(Decoder decode) {
    decode_ = std::move(decode);
    samples_.clear();
    decoded_ = false;
    decodeError_.clear();
}

void AudioClip::DropSamples() const {
    if (!decode_) return;
    // Swapping with an empty vector gives the memory back; clear would keep the capacity.
    std::vector<std::int16_t>().swap(samples_);
    decoded_ = false;
}

std::vector<std::int16_t> AudioClip::ReleaseSamples() {
    Samples();
    std::vector<std::int16_t> samples = std::move(samples_);
    samples_.clear();
    decoded_ = false;
    return samples;
}

}  // namespace talvo
