/*
 * Turns sprites and rendered text surfaces into textures, and counts the bytes they take. A sprite
 * is either decoded on the spot by SpriteTexture, or requested through SpriteTextureAhead, which
 * leaves a pending entry that a later call fills through Upload. Both ways also survey the pixels,
 * so that SpriteOpaque and SpriteFlat can answer without reading a texture back. Lookups that hand
 * out a texture stamp the entry with the current frame, and the release methods go by that stamp
 * or by a list of keys. An entry can outlive its texture, either as a failure not to be retried or
 * as a dropped one to be made again.
 */
#include "front/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/sprite.h"

namespace talvo {

namespace {

std::size_t PixelBytes(int width, int height) {
    // Widened before multiplying, so a large picture does not overflow int. Four bytes a pixel:
    // 1280 by 720 gives 3,686,400.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// Whether every pixel of rows packed or pitched is fully opaque (alpha is the fourth byte in
// both orders the textures use).
bool AllOpaque(const std::uint8_t* rows, std::ptrdiff_t pitch, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Steps by the pitch and not by width * 4, because the rows of a locked texture may be
        // padded at the end.
        const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

// Whether every pixel equals the first one.
bool AllOneColour(const std::uint8_t* rows, std::ptrdiff_t pitch, int width, int height) {
    // Stops at the first pixel that differs, so a picture of many colours is usually settled
    // within a few pixels. Alpha is compared too.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (std::memcmp(row + x * 4, rows, 4) != 0) return false;
    }
    return true;
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // No renderer, or one that cannot be queried, counts as not software and so gets the RGBA
    // path.
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

// The decoder's byte order is chosen from software_, so software_ has to be declared before
// decoder_ in the class: members are initialised in the order of declaration.
TextureCache::TextureCache(SDL_Renderer* renderer)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      decoder_(software_ ? PixelOrder::Bgra : PixelOrder::Rgba) {}

TextureCache::~TextureCache() {
    Clear();
}

// Does not wait for a requested picture: null means that there is nothing to draw yet, or that the
// entry has no texture because making it failed or it was dropped. SpriteTexture is the call that
// waits, and that makes a dropped texture again.
SDL_Texture* TextureCache::SpriteTextureAhead(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return nullptr;
    auto it = sprites_.find(sprite.key());
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        if (!it->second.pending) return it->second.texture;
        PictureDecoder::Pixels pixels;
        if (!decoder_.Take(sprite.key(), PictureDecoder::Wait::No, pixels)) return nullptr;
        Upload(sprite, it->second, pixels);
        return it->second.texture;
    }
    // Pixels at hand (or none to be had) cost nothing to decode: that is done now.
    if (!decoder_.Request(sprite)) return SpriteTexture(sprite);
    // The entry goes in before there are pixels, so that the next call finds the request pending
    // instead of making a second one, and a release knows to have the decoder forget it.
    SpriteEntry& entry = sprites_[sprite.key()];
    entry.lastUsed = frame_;
    entry.pending = true;
    return nullptr;
}

void TextureCache::Upload(const Sprite& sprite, SpriteEntry& entry, const PictureDecoder::Pixels& pixels) {
    // Cleared first, whatever follows: a failed decode then leaves a settled entry without a
    // texture, not one that is asked for again each time.
    entry.pending = false;
    const std::size_t row = static_cast<std::size_t>(sprite.width) * 4;
    // The buffer must hold all the rows before they are read: a 64 by 32 sprite has rows of 256
    // bytes and needs 8192.
    if (pixels.ok && pixels.bytes.size() >= row * static_cast<std::size_t>(sprite.height)) {
        if (software_) {
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, sprite.width, sprite.height);
            void* out = nullptr;
            int pitch = 0;
            if (entry.texture && SDL_LockTexture(entry.texture, nullptr, &out, &pitch) == 0) {
                // The decoded rows are packed but the texture's may be wider, so they are copied
                // one by one.
                for (int y = 0; y < sprite.height; ++y)
                    std::memcpy(static_cast<std::uint8_t*>(out) + static_cast<std::ptrdiff_t>(y) * pitch,
                                pixels.bytes.data() + row * static_cast<std::size_t>(y), row);
                Survey(entry, pixels.bytes.data(), static_cast<std::ptrdiff_t>(row), sprite.width,
                       sprite.height, PixelOrder::Bgra);
                SDL_UnlockTexture(entry.texture);
            }
        } else {
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              sprite.width, sprite.height);
            if (entry.texture)
                SDL_UpdateTexture(entry.texture, nullptr, pixels.bytes.data(), sprite.width * 4);
            Survey(entry, pixels.bytes.data(), static_cast<std::ptrdiff_t>(row), sprite.width, sprite.height,
                   PixelOrder::Rgba);
        }
    }
    if (!entry.texture) return;  // not retried until released
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    // The size is kept in the entry so that Release takes off exactly what was added here.
    entry.bytes = PixelBytes(sprite.width, sprite.height);
    bytes_ += entry.bytes;
    peakBytes_ = std::max(peakBytes_, bytes_);
    ++spriteUploads_;
}

// Leaves the entry itself in the map. The caller must erase it or reset its texture and byte
// count, or a second release would destroy the texture and subtract the bytes twice.
void TextureCache::Release(std::uint64_t key, SpriteEntry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pending) decoder_.Forget(key);
    bytes_ -= entry.bytes;
}

SDL_Texture* TextureCache::SpriteTexture(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return nullptr;
    auto it = sprites_.find(sprite.key());
    // A dropped entry has no texture but did not fail, so it is removed to get past the lookup
    // below, which would return its null.
    if (it != sprites_.end() && it->second.dropped) {
        sprites_.erase(it);  // made again below
        it = sprites_.end();
    }
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        if (it->second.pending) {
            // Wanted on screen now: what the worker made, waited for if need be, or decoded here.
            PictureDecoder::Pixels pixels;
            // The return value is not needed: Upload checks the pixels and leaves the entry
            // without a texture if they are not usable.
            decoder_.Take(sprite.key(), PictureDecoder::Wait::Yes, pixels);
            Upload(sprite, it->second, pixels);
        }
        return it->second.texture;
    }
    // The picture decodes straight into the software renderer's texture, whose pixels are plain
    // memory; another renderer gets it from a buffer let go at once. Either way the texture is
    // the only full-size copy that stays (it decodes again if the textures are ever lost).
    SpriteEntry entry;
    entry.lastUsed = frame_;
    if (software_) {
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          sprite.width, sprite.height);
        void* pixels = nullptr;
        int pitch = 0;
        bool decoded = false;
        // The lock gives the texture's own memory, valid until the unlock, so the survey has to
        // come before SDL_UnlockTexture.
        if (entry.texture && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0) {
            decoded = sprite.DecodeInto({static_cast<std::uint8_t*>(pixels), pitch, PixelOrder::Bgra});
            if (decoded)
                Survey(entry, static_cast<std::uint8_t*>(pixels), pitch, sprite.width, sprite.height,
                       PixelOrder::Bgra);
            SDL_UnlockTexture(entry.texture);
        }
        // A texture that was not filled has undefined contents, so it is destroyed and the entry
        // is stored with null.
        if (!decoded && entry.texture) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
    } else {
        std::vector<std::uint8_t> rgba(PixelBytes(sprite.width, sprite.height));
        if (sprite.DecodeInto(
                {rgba.data(), static_cast<std::ptrdiff_t>(sprite.width) * 4, PixelOrder::Rgba})) {
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              sprite.width, sprite.height);
            if (entry.texture) SDL_UpdateTexture(entry.texture, nullptr, rgba.data(), sprite.width * 4);
            Survey(entry, rgba.data(), static_cast<std::ptrdiff_t>(sprite.width) * 4, sprite.width,
                   sprite.height, PixelOrder::Rgba);
        }
    }
    sprite.DropPixels();
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.bytes = PixelBytes(sprite.width, sprite.height);
        bytes_ += entry.bytes;
        peakBytes_ = std::max(peakBytes_, bytes_);
        ++spriteUploads_;
    }
    sprites_[sprite.key()] = entry;  // a failed upload or decode is not retried every frame
    return entry.texture;
}

void TextureCache::Survey(SpriteEntry& entry, const std::uint8_t* rows, std::ptrdiff_t pitch, int width,
                          int height, PixelOrder order) const {
    entry.opaque = AllOpaque(rows, pitch, width, height);
    // The size test comes first because the comparison and the colour below read the first pixel,
    // which an empty picture does not have.
    entry.flat = width > 0 && height > 0 && AllOneColour(rows, pitch, width, height);
    if (!entry.flat) return;
    const bool bgra = order == PixelOrder::Bgra;
    const std::uint32_t r = rows[bgra ? 2 : 0], g = rows[1], b = rows[bgra ? 0 : 2], a = rows[3];
    // Packed with red in the top byte, whichever order the rows use: BGRA bytes 10, 20, 30, 255
    // become 0x1E140AFF.
    entry.colour = r << 24 | g << 16 | b << 8 | a;
}

bool TextureCache::SpriteFlat(std::uint64_t key, std::uint32_t& colour) const {
    auto it = sprites_.find(key);
    // A dropped sprite still answers, since the survey outlives the texture; a pending one has not
    // been surveyed yet. `colour` is left untouched when the result is false.
    if (it == sprites_.end() || !(it->second.texture || it->second.dropped) || !it->second.flat) return false;
    colour = it->second.colour;
    return true;
}

bool TextureCache::SpriteOpaque(std::uint64_t key) const {
    auto it = sprites_.find(key);
    // False also covers unknown and pending sprites, so a caller that skips what lies behind an
    // opaque picture does so only once the pixels have been seen.
    return it != sprites_.end() && (it->second.texture || it->second.dropped) && it->second.opaque;
}

const TextureCache::Text* TextureCache::FindText(const std::string& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second.text;
}

const TextureCache::Text* TextureCache::AddText(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    // Made before the map is touched, so a failure leaves an earlier text under this key as it
    // was. The surface is not freed here.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextEntry& entry = texts_[key];
    // The old size must come off the count before the entry is overwritten, as it is worked out
    // from the old width and height.
    if (entry.text.texture) {
        SDL_DestroyTexture(entry.text.texture);
        bytes_ -= PixelBytes(entry.text.width, entry.text.height);
    }
    entry.text = {texture, surface->w, surface->h};
    entry.lastUsed = frame_;
    bytes_ += PixelBytes(surface->w, surface->h);
    peakBytes_ = std::max(peakBytes_, bytes_);
    return &entry.text;
}

bool TextureCache::ReleaseStale() {
    // Sweeps on every 30th frame only, so 90 may sweep and 91 does not. The second test keeps the
    // subtraction below from wrapping under zero early in the run.
    if (frame_ % 30 != 0 || frame_ <= kKeepFrames) return false;
    return ReleaseUnusedSince(frame_ - kKeepFrames);
}

bool TextureCache::ReleaseUnused() {
    return ReleaseUnusedSince(frame_);
}

bool TextureCache::ReleaseSpritesExcept(std::vector<std::uint64_t> keep) {
    // `keep` is a copy, so the caller's list stays in its order; the search below needs it sorted.
    // Texts are not affected.
    std::sort(keep.begin(), keep.end());
    bool released = false;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (!std::binary_search(keep.begin(), keep.end(), it->first)) {
            Release(it->first, it->second);
            it = sprites_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

bool TextureCache::DropSpriteTexture(std::uint64_t key) {
    auto it = sprites_.find(key);
    if (it == sprites_.end() || it->second.pending || !it->second.texture) return false;
    Release(it->first, it->second);
    // With the texture null and the bytes zero, a later Release takes nothing off again. The flag
    // tells this entry from a failed one, and keeps the survey's answers available.
    it->second.texture = nullptr;
    it->second.bytes = 0;
    it->second.dropped = true;
    return true;
}

bool TextureCache::HasSprite(std::uint64_t key) const {
    auto it = sprites_.find(key);
    // True means the decode is settled, not that there is a texture: failed and dropped sprites
    // count as well.
    return it != sprites_.end() && !it->second.pending;
}

void TextureCache::KeepSprite(std::uint64_t key) {
    auto it = sprites_.find(key);
    if (it != sprites_.end()) it->second.lastUsed = frame_;
}

bool TextureCache::ReleaseUnusedSince(std::uint64_t frame) {
    bool released = false;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // Strictly older, so an entry last used in `frame` itself stays. With the current frame
        // passed in, everything not used during it goes.
        if (it->second.lastUsed < frame) {
            Release(it->first, it->second);
            it = sprites_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < frame) {
            // No null check is needed, as AddText stores an entry only with a texture it has made.
            SDL_DestroyTexture(it->second.text.texture);
            bytes_ -= PixelBytes(it->second.text.width, it->second.text.height);
            it = texts_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

void TextureCache::Clear() {
    for (auto& [key, entry] : sprites_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    sprites_.clear();
    // Drops the requests in one go instead of one by one through Release, which is why the byte
    // count is simply set to zero below. The peak and the upload count are kept.
    decoder_.Clear();
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.text.texture);
    texts_.clear();
    bytes_ = 0;
}

}  // namespace talvo
