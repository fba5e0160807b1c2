#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/pixel_target.h"
#include "platform/gfx/sprite_border.h"

namespace talvo {

/// A picture: straight RGBA8 pixels, rows top to bottom. Lives for the run. Its size is known
/// from load on; the pixels may be decoded only when first asked for (a pack holds far more
/// pictures than one screen shows) and dropped again once a texture holds them.
struct Sprite {
    /// Writes the width x height pixels into `target`; false with `error` set when it can't.
    using Decoder = std::function<bool(const PixelTarget& target, std::string& error)>;

    /// A number no other picture of the run has had: the front end's texture key (an address
    /// may be freed and given to another picture). A copy, a move or new pixels take a new one.
    class Key {
      public:
        Key();
        Key(const Key&) : Key() {}
        Key& operator=(const Key&);
        std::uint64_t value() const { return value_; }
        void Renew();

      private:
        std::uint64_t value_;
    };

    Sprite() = default;
    Sprite(std::string path, int width, int height) : path(std::move(path)), width(width), height(height) {}

    std::string path;  // asset path within the pack
    int width = 0;
    int height = 0;
    /// Authored in the pack's picture settings; zero unless the picture is meant to be sliced.
    SpriteBorder border;

    std::uint64_t key() const { return key_.value(); }
    /// The pixels (width * height * 4 bytes), decoded now on first use; empty when the
    /// picture was only measured or does not decode. Main thread only.
    std::span<const std::uint8_t> Pixels() const;
    void SetPixels(std::vector<std::uint8_t> rgba);
    /// Writes the pixels into `target` (a texture's): decoded straight there, with no copy of
    /// its own, unless they are already at hand. False when there are none.
    bool DecodeInto(const PixelTarget& target) const;
    void SetDecoder(Decoder decode);
    /// A copy of the decoder, for a thread that decodes into a buffer of its own; empty when
    /// the pixels are at hand, there is no decoder or it failed already.
    Decoder DecoderToRunElsewhere() const;
    /// Frees the decoded pixels when the decoder can make them again; a later Pixels decodes anew.
    void DropPixels() const;
    bool PixelsDecoded() const { return decoded_; }
    /// Why the pixels did not decode (empty while they did or were not tried).
    const std::string& DecodeError() const { return decodeError_; }

  private:
    std::size_t ByteCount() const;

    Key key_;
    Decoder decode_;
    mutable std::vector<std::uint8_t> rgba_;
    mutable bool decoded_ = false;
    mutable std::string decodeError_;
};

}  // namespace talvo
