#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace talvo {

/// A sound: interleaved 16-bit PCM. `length` is samples per channel / rate, in seconds. The
/// rate, channels and length are known from load on; the samples may be decoded only when
/// first asked for (most voices of a pack never play in a session).
struct AudioClip {
    /// Fills `samples` (interleaved, `channels` per frame); false with `error` set when it can't.
    using Decoder = std::function<bool(std::vector<std::int16_t>& samples, std::string& error)>;

    std::string path;  // asset path within the pack
    int sampleRate = 0;
    int channels = 0;
    double length = 0;

    /// The samples, decoded now on first use; empty when the clip was only recognised or does
    /// not decode. Main thread only.
    const std::vector<std::int16_t>& Samples() const;
    void SetSamples(std::vector<std::int16_t> samples);
    void SetDecoder(Decoder decode);
    /// Hands the decoded samples over (for a decoder that fills another clip); leaves none.
    std::vector<std::int16_t> ReleaseSamples();
    /// Frees the decoded samples when the decoder can make them again; a later Samples decodes anew.
    void DropSamples() const;
    bool SamplesDecoded() const { return decoded_; }
    /// Why the samples did not decode (empty while they did or were not tried).
    const std::string& DecodeError() const { return decodeError_; }

  private:
    Decoder decode_;
    mutable std::vector<std::int16_t> samples_;
    mutable bool decoded_ = false;
    mutable std::string decodeError_;
};

}  // namespace talvo
