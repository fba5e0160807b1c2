#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvo {

/// A decoded sound: interleaved 16-bit PCM. `length` is samples per channel / rate, in seconds.
struct AudioClip {
    std::string path;  // asset path within the pack
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    double length = 0;
};

}  // namespace talvo
