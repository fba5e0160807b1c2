/*
 * Keeps pictures already scaled to their drawn size, in a map whose key describes the cut and the
 * scaling. Get and GetParts call Make on a miss, while Find and FindParts only look. A successful
 * lookup stamps the entry with the current frame number, which ReleaseUnused compares, so that
 * call belongs after a frame's requests and before the next BeginFrame.
 */
#include "front/sdl/stretch_cache.h"

#include <SDL.h>

#include <algorithm>

namespace talvo {

StretchCache::~StretchCache() {
    Clear();
}

SDL_Texture* StretchCache::Get(std::uint64_t owner, SDL_Texture* source, const SDL_Rect& src,
                               const SDL_Rect& dst, const SDL_Rect& visible) {
    if (!source || visible.w <= 0 || visible.h <= 0) return nullptr;
    // The offset is relative to the visible part, so a picture that moves uncut keeps its copy:
    // dst.x 100 with visible.x 100, then 140 with 140, both give 0. Cut by the left edge, -20 with
    // 0 gives -20 and needs another copy.
    Key key{
        owner,     0,        src.x, src.y, src.w, src.h, dst.w, dst.h, dst.x - visible.x, dst.y - visible.y,
        visible.w, visible.h};
    auto it = copies_.find(key);
    if (it != copies_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* copy = Make(source, {{src, SDL_Rect{dst.x - visible.x, dst.y - visible.y, dst.w, dst.h}}},
                             visible.w, visible.h);
    copies_[key] = {copy, frame_};  // a copy that cannot be made is not tried again this frame
    return copy;
}

SDL_Texture* StretchCache::GetParts(std::uint64_t owner, std::uint64_t layout, SDL_Texture* source,
                                    const std::vector<Part>& parts, const SDL_Rect& area) {
    if (!source || area.w <= 0 || area.h <= 0) return nullptr;
    // Layout 0 is a plain copy's: a cut picture never takes it.
    layout |= 1;
    // The part rectangles are not in the key, so `layout` must tell different cuts apart. The
    // area's position can be left out because the parts are shifted to its corner below.
    Key key{owner, layout, 0, 0, 0, 0, area.w, area.h, 0, 0, area.w, area.h};
    auto it = copies_.find(key);
    if (it != copies_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    std::vector<Part> placed = parts;
    for (Part& part : placed) {
        part.at.x -= area.x;
        part.at.y -= area.y;
    }
    SDL_Texture* copy = Make(source, placed, area.w, area.h);
    copies_[key] = {copy, frame_};
    return copy;
}

SDL_Texture* StretchCache::FindParts(std::uint64_t owner, std::uint64_t layout, const SDL_Rect& area) {
    // Sets the low bit as GetParts does, or its entries would not be found: layout 6 is stored and
    // looked up as 7.
    Key key{owner, layout | 1, 0, 0, 0, 0, area.w, area.h, 0, 0, area.w, area.h};
    auto it = copies_.find(key);
    if (it == copies_.end() || !it->second.texture) return nullptr;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* StretchCache::Make(SDL_Texture* source, const std::vector<Part>& parts, int width, int height) {
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    // Filtered once, with the picture's own alpha: the copy is tinted and blended when drawn.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_SetRenderTarget(renderer_, copy);
    // A new target's contents are undefined, so it is cleared to transparent for the places no
    // part covers.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Without blending, the source's alpha is copied as it is; blending here and again when drawn
    // would apply it twice.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    for (const Part& part : parts) SDL_RenderCopy(renderer_, source, &part.src, &part.at);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

SDL_Texture* StretchCache::Find(std::uint64_t owner, const SDL_Rect& src, const SDL_Rect& dst,
                                const SDL_Rect& visible) {
    Key key{
        owner,     0,        src.x, src.y, src.w, src.h, dst.w, dst.h, dst.x - visible.x, dst.y - visible.y,
        visible.w, visible.h};
    auto it = copies_.find(key);
    if (it == copies_.end() || !it->second.texture) return nullptr;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

bool StretchCache::ReleaseUnused() {
    bool released = false;
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.lastUsed != frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

bool StretchCache::ReleaseOwnersExcept(const std::vector<std::uint64_t>& owners) {
    bool released = false;
    for (auto it = copies_.begin(); it != copies_.end();) {
        // The binary search needs `owners` in ascending order; an empty list releases every copy.
        if (!std::binary_search(owners.begin(), owners.end(), std::get<0>(it->first))) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = copies_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
    return released;
}

// Must run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
void StretchCache::Clear() {
    for (auto& [key, copy] : copies_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    copies_.clear();
}

}  // namespace talvo
