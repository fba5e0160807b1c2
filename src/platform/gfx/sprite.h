#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talvo {

/// A decoded picture: straight RGBA8 pixels, rows top to bottom. Lives for the run.
struct Sprite {
    std::string path;  // asset path within the pack, also the front end's texture key
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace talvo
