/*
 * Holds the textures made from sprites and from rendered text, and counts the bytes they take at
 * four per pixel. A lookup or an insertion stamps the entry with frame_, and the release methods
 * compare that stamp with a frame number, or a sprite's key with a list to keep. Wherever a
 * texture is added, replaced or released, bytes_ has to change with it, or the total drifts. The
 * renderer owns the textures, so it must outlive the cache's last Clear.
 */
#include "front/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/sprite.h"

namespace talvo {

namespace {

std::size_t PixelBytes(int width, int height) {
    // Widened before multiplying, as a large picture would overflow int: 40000 * 20000 * 4 is 3.2
    // billion.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // Without a renderer, or when SDL cannot describe it, the cache takes the buffer path in
    // SpriteTexture.
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() {
    Clear();
}

SDL_Texture* TextureCache::SpriteTexture(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0) return nullptr;
    auto it = sprites_.find(sprite.key());
    if (it != sprites_.end()) {
        it->second.lastUsed = frame_;
        // May be null: a sprite that failed earlier has an entry too, and answers from it without
        // decoding again.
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
        if (entry.texture && SDL_LockTexture(entry.texture, nullptr, &pixels, &pitch) == 0) {
            // The rows are written at the pitch SDL reports, which may exceed width * 4. Bgra is
            // how ARGB8888 lies in memory on a little-endian machine.
            decoded = sprite.DecodeInto({static_cast<std::uint8_t*>(pixels), pitch, PixelOrder::Bgra});
            SDL_UnlockTexture(entry.texture);
        }
        // A texture that could not be locked or decoded holds no usable picture, so it is dropped
        // and null is stored instead.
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
            // SDL copies the pixels during this call, so the buffer may go out of scope right
            // after. RGBA32 means the bytes R, G, B, A in memory order, matching what was decoded.
            if (entry.texture) SDL_UpdateTexture(entry.texture, nullptr, rgba.data(), sprite.width * 4);
        }
    }
    sprite.DropPixels();
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.bytes = PixelBytes(sprite.width, sprite.height);
        // Counted only for a texture that exists. The peak is taken right after each addition, the
        // only moment the total can reach a new high.
        bytes_ += entry.bytes;
        peakBytes_ = std::max(peakBytes_, bytes_);
        ++spriteUploads_;
    }
    sprites_[sprite.key()] = entry;  // a failed upload or decode is not retried every frame
    return entry.texture;
}

const TextureCache::Text* TextureCache::FindText(const std::string& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return nullptr;
    it->second.lastUsed = frame_;
    // The pointer leads into the cached entry, so it must not be used after that text is released
    // or the cache is cleared. Finding a text also renews its stamp.
    return &it->second.text;
}

const TextureCache::Text* TextureCache::AddText(const std::string& key, SDL_Surface* surface) {
    // Both failures return before the entry is touched, so a text already stored under this key
    // stays as it was.
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    TextEntry& entry = texts_[key];
    // The key may already hold a text. Its texture is freed and its bytes taken off, by the old
    // size, before the new values overwrite them.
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
    // The sweep runs on every thirtieth frame number only. The second test also keeps the unsigned
    // subtraction below from wrapping round. If kKeepFrames were 100, frame 120 would release what
    // was last used before frame 20.
    if (frame_ % 30 != 0 || frame_ <= kKeepFrames) return false;
    return ReleaseUnusedSince(frame_ - kKeepFrames);
}

bool TextureCache::ReleaseUnused() {
    // With the current frame as the limit, whatever was not asked for during this frame goes,
    // however recent it is.
    return ReleaseUnusedSince(frame_);
}

bool TextureCache::ReleaseSpritesExcept(std::vector<std::uint64_t> keep) {
    // Sorted once so that each sprite needs only a binary search; the list is taken by value, so
    // the caller's order is not disturbed. Stamps play no part here, and texts are left alone.
    std::sort(keep.begin(), keep.end());
    bool released = false;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (!std::binary_search(keep.begin(), keep.end(), it->first)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            // erase returns the next entry, as the iterator to the erased one is no longer valid;
            // hence the loop advances only in the other branch.
            it = sprites_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

bool TextureCache::ReleaseUnusedSince(std::uint64_t frame) {
    bool released = false;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // The limit itself is kept: an entry last used in exactly `frame` survives. Failed sprites
        // are swept as well, so the next request for one tries again.
        if (it->second.lastUsed < frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= it->second.bytes;
            it = sprites_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < frame) {
            // No null test is needed, since AddText stores an entry only once its texture exists.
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
    for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.text.texture);
    texts_.clear();
    // All entries are gone, so the total restarts at zero in one step; peakBytes_ keeps the
    // highest value reached.
    bytes_ = 0;
}

}  // namespace talvo
