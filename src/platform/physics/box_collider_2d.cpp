/*
 * Works out an axis-aligned box around the collider's world centre; the point test goes through
 * those same bounds.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/core/node.h"

namespace talvo {

Vec2 BoxCollider2D::WorldSize() const {
    Vec2 base = autoSize ? node().Size() : size;
    Vec3 s = node().LossyScale();
    // A mirrored node has a negative scale, and a Rect needs positive sides.
    return {std::abs(base.x * s.x), std::abs(base.y * s.y)};
}

Rect BoxCollider2D::WorldBounds() const {
    Vec2 c = WorldCenter();
    Vec2 s = WorldSize();
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    return WorldBounds().Contains(world);
}

}  // namespace talvo
