#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace talvo {

/// Pictures stretched once to the size they are drawn at, for SDL's software renderer: its
/// stretched copies sample differently when a clip rectangle cuts them, while a copy of the
/// same size does not, so a picture redrawn inside a damaged rectangle matches a full redraw.
/// A copy the current frame did not ask for is released at the end of it.
class StretchCache {
  public:
    explicit StretchCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// The part `src` of `source` (the texture of the picture whose key is `owner`) as drawn into `dst`
    /// (output pixels), cut to `visible`: a texture of `visible`'s size to copy there unscaled. Made on first
    /// use; null when it cannot be made.
    SDL_Texture* Get(std::uint64_t owner, SDL_Texture* source, const SDL_Rect& src, const SDL_Rect& dst,
                     const SDL_Rect& visible);

    /// The copy Get made for these arguments, if it is still kept (then kept this frame too); null if not.
    SDL_Texture* Find(std::uint64_t owner, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& visible);

    /// A part `src` of a picture drawn into `at` (output pixels).
    struct Part {
        SDL_Rect src;
        SDL_Rect at;
    };
    /// The parts of `source` (a picture cut along its border) put together in one copy covering
    /// `area`, each stretched as Get stretches it: a texture of `area`'s size, see-through where
    /// no part lies. `layout` tells apart the cuts of one picture into areas of one size (a
    /// digest of the parts). Made on first use; null when it cannot be made.
    SDL_Texture* GetParts(std::uint64_t owner, std::uint64_t layout, SDL_Texture* source,
                          const std::vector<Part>& parts, const SDL_Rect& area);
    /// The copy GetParts made for these arguments, if it is still kept (then kept this frame too).
    SDL_Texture* FindParts(std::uint64_t owner, std::uint64_t layout, const SDL_Rect& area);

    /// Starts a frame: what is asked for from here on is kept by ReleaseUnused.
    void BeginFrame() { ++frame_; }
    /// Releases the copies the current frame did not ask for; true when any went.
    bool ReleaseUnused();
    /// Releases the copies of every picture but those of `owners` (sorted); true when any went.
    bool ReleaseOwnersExcept(const std::vector<std::uint64_t>& owners);
    void Clear();
    std::size_t count() const { return copies_.size(); }

  private:
    // The picture, the layout of its parts (0: one part), its part, the drawn size and, for a
    // copy cut to the output, where it sits.
    using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int, int, int, int, int, int, int>;
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };

    /// Draws the parts into a new copy of `size` (null when it cannot be made).
    SDL_Texture* Make(SDL_Texture* source, const std::vector<Part>& parts, int width, int height);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::uint64_t frame_ = 0;
};

}  // namespace talvo
