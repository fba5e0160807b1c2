/*
 * Holds bytes either in its own vector or in a raw block with a function to release it; a non-null
 * `block_` decides which one bytes() shows. Moving empties the source, so a block is released by
 * one holder only, through Reset.
 */
#include "platform/gfx/pixel_buffer.h"

#include <utility>

namespace talvo {

PixelBuffer::PixelBuffer(std::vector<std::uint8_t> bytes) : owned_(std::move(bytes)) {}

PixelBuffer::PixelBuffer(std::uint8_t* block, std::size_t size, Free free)
    : block_(block), blockSize_(block ? size : 0), free_(free) {}

PixelBuffer::~PixelBuffer() {
    Reset();
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : owned_(std::move(other.owned_)),
      block_(std::exchange(other.block_, nullptr)),
      blockSize_(std::exchange(other.blockSize_, 0)),
      free_(std::exchange(other.free_, nullptr)) {
    // A moved-from vector has no promised content, so it is emptied explicitly.
    other.owned_.clear();
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    // Moving onto itself would otherwise release the data first.
    if (this != &other) {
        Reset();
        owned_ = std::move(other.owned_);
        other.owned_.clear();
        block_ = std::exchange(other.block_, nullptr);
        blockSize_ = std::exchange(other.blockSize_, 0);
        free_ = std::exchange(other.free_, nullptr);
    }
    return *this;
}

std::span<const std::uint8_t> PixelBuffer::bytes() const {
    if (block_) return {block_, blockSize_};
    return {owned_.data(), owned_.size()};
}

void PixelBuffer::Reset() {
    // Without a release function the block is left alone.
    if (block_ && free_) free_(block_);
    block_ = nullptr;
    blockSize_ = 0;
    free_ = nullptr;
    // Swapping with a temporary gives up the capacity, which clear() would keep.
    std::vector<std::uint8_t>().swap(owned_);
}

}  // namespace talvo
