#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace talvo {

/// The byte order of a four-byte pixel.
enum class PixelOrder { Rgba, Bgra };

/// Memory a picture is decoded into: row y (top first) of `width * 4` bytes at
/// `rows + y * pitch`, pixels in `order` (a texture's locked pixels, or a plain buffer).
struct PixelTarget {
    std::uint8_t* rows = nullptr;
    std::ptrdiff_t pitch = 0;
    PixelOrder order = PixelOrder::Rgba;

    /// Writes RGBA pixels (`width` x `height`, rows packed) in this target's order.
    void WriteRgba(std::span<const std::uint8_t> rgba, int width, int height) const;
};

}  // namespace talvo
