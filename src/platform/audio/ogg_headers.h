#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talvo {

/// What an Ogg Vorbis file's pages tell without decoding: the identification header's channels
/// and rate, and the last page's granule position (frames per channel).
struct OggHeaders {
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t frames = 0;
    std::string error;  // set when the file is not a usable Ogg Vorbis stream

    explicit operator bool() const { return error.empty(); }
};

/// Walks the page headers (not the packets' contents past the three Vorbis headers' signatures),
/// so measuring a sound costs neither code books nor decoding tables.
OggHeaders ReadOggHeaders(std::span<const std::uint8_t> bytes);

}  // namespace talvo
