#pragma once

#include "platform/core/math.h"

namespace talvo {

class Node;

/// The arithmetic between the grid's world units, the canvas the graph's handles, snap points
/// and labels stand on (canvas units from the canvas centre, x right, y up) and screen pixels.
/// Worlds are seen through the main camera. A canvas position is where the canvas shows on the
/// screen, so the pieces stay on the grid lines whatever the window's shape; when the canvas
/// covers the whole screen this is the viewport rule: canvas = viewport × size − size ÷ 2.
class GraphCanvasSpace {
  public:
    /// `canvas` is the canvas's node (its rectangle and size); null gives positions unchanged.
    explicit GraphCanvasSpace(const Node* canvas);

    Vec2 WorldToCanvas(Vec3 world) const;
    /// The world point under a canvas position, with z 0.
    Vec3 CanvasToWorld(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    /// Half the canvas's size: (W ÷ 2, H ÷ 2).
    Vec2 HalfSize() const;

  private:
    const Node* canvas_;
};

}  // namespace talvo
