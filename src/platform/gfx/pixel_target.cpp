/*
 * Copies packed RGBA rows into a target's memory, whole rows when the byte orders agree and with
 * red and blue swapped pixel by pixel when not.
 */
#include "platform/gfx/pixel_target.h"

#include <cstring>

namespace talvo {

void PixelTarget::WriteRgba(std::span<const std::uint8_t> rgba, int width, int height) const {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Too few bytes, or a width or height of zero or less, leaves the target untouched.
    if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<std::size_t>(height)) return;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = rgba.data() + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* to = rows + pitch * y;
        if (order == PixelOrder::Rgba) {
            std::memcpy(to, from, rowBytes);
            continue;
        }
        for (std::size_t x = 0; x < rowBytes; x += 4) {
            to[x] = from[x + 2];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x];
            to[x + 3] = from[x + 3];
        }
    }
}

}  // namespace talvo
