#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/draw_list.h"

namespace talvo {

/// Which way a radial fill turns, as seen on screen (a straight fill has no turn).
enum class FillTurn { Clockwise, Anticlockwise };

/// The part of a picture a fill shows, as a polygon in unit space (0..1 across, y up) drawn as
/// a triangle fan from its first point.
///
/// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
/// 0 lower left, 1 upper left, 2 upper right, 3 lower right; Radial180 the edge 0 bottom,
/// 1 left, 2 top, 3 right; Radial360 the start direction 0 down, 1 right, 2 up, 3 left.
class FillGeometry {
  public:
    /// The polygon for `amount` (clamped to 0..1); empty when nothing shows. An origin out of
    /// range wraps into 0..3 (0..1 for the linear fills).
    static std::vector<Vec2> Polygon(FillMethod method, int origin, float amount, FillTurn turn);
    /// The turn of an authored fill (`Image::fillClockwise`).
    static FillTurn TurnOf(bool clockwise) {
        return clockwise ? FillTurn::Clockwise : FillTurn::Anticlockwise;
    }

    /// The whole unit square.
    static std::vector<Vec2> Full();
};

}  // namespace talvo
