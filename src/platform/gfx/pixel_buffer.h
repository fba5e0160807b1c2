#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvo {

/// The bytes of a decoded picture, owned as they came: a vector, or a decoder's own block with
/// the function that frees it (taken over as it is; a full-size picture is never copied).
class PixelBuffer {
  public:
    using Free = void (*)(std::uint8_t*);

    PixelBuffer() = default;
    explicit PixelBuffer(std::vector<std::uint8_t> bytes);
    PixelBuffer(std::uint8_t* block, std::size_t size, Free free);
    ~PixelBuffer();
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    std::span<const std::uint8_t> bytes() const;
    std::size_t size() const { return bytes().size(); }
    bool empty() const { return size() == 0; }
    /// Frees the bytes now.
    void Reset();

  private:
    std::vector<std::uint8_t> owned_;
    std::uint8_t* block_ = nullptr;
    std::size_t blockSize_ = 0;
    Free free_ = nullptr;
};

}  // namespace talvo
