#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/sprite_border.h"

namespace talvo {

/// Cuts a picture along its border into up to nine parts for a rectangle of any size: the
/// corners keep their size, the sides stretch (or repeat) along their edge, the centre stretches
/// (or repeats) both ways. Pure geometry, shared by every renderer.
class NineSlice {
  public:
    enum class Centre { Stretched, Tiled };

    /// One part: where it goes (the target's space) and which pixels of the picture it shows
    /// (picture pixels, origin at the lower left, y up).
    struct Cell {
        Rect target;
        Rect source;
    };

    /// A border that can be drawn: negative sides count as 0, and sides that together exceed
    /// the picture are shrunk in proportion to fit it.
    static SpriteBorder Safe(SpriteBorder border, int width, int height);

    /// The parts for `target`. `scale` is target units per picture pixel of the border. A
    /// target smaller than its borders shrinks them in proportion (corners meet, no centre).
    /// Parts of no area are left out, so a zero border gives one part: the whole picture on
    /// the whole target. Repeated parts are capped at kMaxTiles a row, growing the tile.
    static std::vector<Cell> Cells(Rect target, SpriteBorder border, int width, int height, float scale,
                                   Centre centre);

    static constexpr int kMaxTiles = 64;
};

}  // namespace talvo
