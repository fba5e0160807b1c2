#include "platform/gfx/sprite.h"

namespace talvo {

const std::vector<std::uint8_t>& Sprite::Pixels() const {
    if (!decoded_ && decode_ && decodeError_.empty()) {
        std::vector<std::uint8_t> rgba;
        if (decode_(rgba, decodeError_) &&
            rgba.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
            rgba_ = std::move(rgba);
            decoded_ = true;
        } else if (decodeError_.empty()) {
            decodeError_ = "fewer pixels than its size needs";  // a failure is not retried each frame
        }
    }
    return rgba_;
}

void Sprite::SetPixels(std::vector<std::uint8_t> rgba) {
    rgba_ = std::move(rgba);
    decoded_ = true;
    decodeError_.clear();
}

void Sprite::SetDecoder(Decoder decode) {
    decode_ = std::move(decode);
    rgba_.clear();
    decoded_ = false;
    decodeError_.clear();
}

void Sprite::DropPixels() const {
    if (!decode_) return;
    std::vector<std::uint8_t>().swap(rgba_);
    decoded_ = false;
}

}  // namespace talvo
