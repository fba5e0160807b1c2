#pragma once

#include <cstdint>
#include <vector>

#include <SDL_rect.h>

#include "platform/gfx/draw_list.h"

namespace talvo {

/// Where a frame's picture differs from the last one drawn, in output pixels: the bounds of
/// every command added, removed, changed, moved or drawn in another order, merged into a few
/// rectangles. A command kept unchanged and in the same order relative to the other kept
/// ones covers the same pixels the same way, so everything outside the rectangles stays.
class DrawListDamage {
  public:
    /// Merging stops at this many rectangles (each is one more pass over the commands).
    static constexpr std::size_t kMostRects = 8;

    /// Compares `list` (its commands' `bounds` as drawn on a `width` x `height` output) with
    /// the list given last and remembers it. The whole output after Invalidate, at the first
    /// call, or when the output size, the screen size or the clear colour changed; empty when
    /// nothing changed.
    const std::vector<SDL_Rect>& Update(const DrawList& list, const std::vector<SDL_Rect>& bounds, int width,
                                        int height);
    /// The next Update damages the whole output (the picture was lost or never drawn).
    void Invalidate() { valid_ = false; }
    /// Whether the last Update damaged the whole output.
    bool whole() const { return whole_; }

  private:
    struct Item {
        std::uint64_t hash = 0;
        SDL_Rect bounds{0, 0, 0, 0};
        bool operator==(const Item& o) const {
            return hash == o.hash && bounds.x == o.bounds.x && bounds.y == o.bounds.y &&
                   bounds.w == o.bounds.w && bounds.h == o.bounds.h;
        }
    };

    /// Marks the items of both ranges that no longest common subsequence keeps.
    void DamageMiddle(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin, std::size_t newEnd);
    void Add(const SDL_Rect& r);
    void Merge();
    void Whole();

    std::vector<Item> last_, next_;
    std::vector<SDL_Rect> rects_;
    std::vector<std::uint16_t> table_;
    int width_ = 0;
    int height_ = 0;
    Vec2 screen_{0, 0};
    Color clear_{0, 0, 0, 0};
    bool valid_ = false;
    bool whole_ = false;
};

}  // namespace talvo
