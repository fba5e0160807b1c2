#include "platform/gfx/sprite.h"

#include <atomic>

namespace talvo {

namespace {

std::uint64_t NextKey() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Sprite::Key::Key() : value_(NextKey()) {}

Sprite::Key& Sprite::Key::operator=(const Key&) {
    Renew();
    return *this;
}

void Sprite::Key::Renew() {
    value_ = NextKey();
}

std::span<const std::uint8_t> Sprite::Pixels() const {
    if (!decoded_ && decode_ && decodeError_.empty()) {
        PixelBuffer rgba;
        if (decode_(rgba, decodeError_) &&
            rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            rgba_ = std::move(rgba);
            decoded_ = true;
        } else if (decodeError_.empty()) {
            decodeError_ = "fewer pixels than its size needs";  // a failure is not retried each frame
        }
    }
    return rgba_.bytes();
}

void Sprite::SetPixels(std::vector<std::uint8_t> rgba) {
    rgba_ = PixelBuffer(std::move(rgba));
    decoded_ = true;
    decodeError_.clear();
    key_.Renew();
}

void Sprite::SetDecoder(Decoder decode) {
    decode_ = std::move(decode);
    rgba_.Reset();
    decoded_ = false;
    decodeError_.clear();
    key_.Renew();
}

void Sprite::DropPixels() const {
    if (!decode_) return;
    rgba_.Reset();
    decoded_ = false;
}

}  // namespace talvo
