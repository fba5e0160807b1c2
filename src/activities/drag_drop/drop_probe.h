#pragma once

#include <vector>

#include "platform/core/math.h"

namespace talvo {

class Node;
class World;
struct PointerEventData;

/// Where a dragged thing is and what lies under the pointer, as the drag components see it.
class DropProbe {
  public:
    /// The screen point as a world point through the scene's main camera at depth 0 (z = 0).
    /// Without a camera the screen point itself: an overlay canvas's world units are pixels.
    static Vec3 WorldPoint(World& world, Vec2 screen);
    /// The nodes of the 2D hit areas at the pointer, in the order the point query returns
    /// them (front to back). Empty for a press that ended without a release: that counts as a
    /// release over empty space.
    static std::vector<Node*> Hits(World& world, const PointerEventData& data);
};

}  // namespace talvo
