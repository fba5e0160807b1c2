/*
 * Holds a picture's pixels in memory, or a decoder that makes them on demand. Pixels decodes once
 * and keeps the result, while DecodeInto copies kept pixels or runs the decoder straight into the
 * caller's memory, keeping nothing. The first failure's message blocks further decoding until
 * SetPixels or SetDecoder clears it; both also renew the key.
 */
#include "platform/gfx/sprite.h"

#include <atomic>

namespace talvo {

namespace {

std::uint64_t NextKey() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough, since the atomic add alone keeps numbers distinct across threads.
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

std::size_t Sprite::ByteCount() const {
    // Widened before multiplying: 30000 x 30000 pixels need 3,600,000,000 bytes, which would
    // overflow a 32-bit int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::span<const std::uint8_t> Sprite::Pixels() const {
    if (!decoded_ && decode_ && decodeError_.empty() && width > 0 && height > 0) {
        std::vector<std::uint8_t> rgba(ByteCount());
        if (decode_({rgba.data(), static_cast<std::ptrdiff_t>(width) * 4, PixelOrder::Rgba}, decodeError_)) {
            rgba_ = std::move(rgba);
            decoded_ = true;
        } else if (decodeError_.empty()) {
            decodeError_ = "a picture that does not decode";  // a failure is not retried each frame
        }
    }
    return rgba_;
}

bool Sprite::DecodeInto(const PixelTarget& target) const {
    if (width <= 0 || height <= 0 || !target.rows) return false;
    if (decoded_) {
        // SetPixels accepts a vector of any length, so a short one is refused here.
        if (rgba_.size() < ByteCount()) return false;
        target.WriteRgba(rgba_, width, height);
        return true;
    }
    if (!decode_ || !decodeError_.empty()) return false;
    if (decode_(target, decodeError_)) return true;
    if (decodeError_.empty()) decodeError_ = "a picture that does not decode";
    return false;
}

void Sprite::SetPixels(std::vector<std::uint8_t> rgba) {
    rgba_ = std::move(rgba);
    decoded_ = true;
    decodeError_.clear();
    key_.Renew();
}

void Sprite::SetDecoder(Decoder decode) {
    decode_ = std::move(decode);
    std::vector<std::uint8_t>().swap(rgba_);
    decoded_ = false;
    decodeError_.clear();
    key_.Renew();
}

Sprite::Decoder Sprite::DecoderToRunElsewhere() const {
    if (decoded_ || !decodeError_.empty() || width <= 0 || height <= 0) return {};
    return decode_;
}

void Sprite::DropPixels() const {
    if (!decode_) return;
    // Swapping releases the storage, which clear() would keep; the key stays unchanged.
    std::vector<std::uint8_t>().swap(rgba_);
    decoded_ = false;
}

}  // namespace talvo
