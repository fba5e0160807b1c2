#pragma once

#include <string>
#include <vector>

namespace talvo {

/// Mono 16-bit samples to an Ogg Vorbis file (libvorbisenc), the same bytes for the same input.
class OggEncoder {
  public:
    /// The file's bytes; empty when the encoder refuses the rate.
    static std::string Encode(const std::vector<short>& samples, int sampleRate);
};

}  // namespace talvo
