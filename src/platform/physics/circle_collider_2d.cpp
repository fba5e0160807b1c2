/*
 * Tests points by their distance from the world centre, against a radius worked out afresh on each
 * call.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"

namespace talvo {

float CircleCollider2D::WorldRadius() const {
    float r = radius;
    if (r <= 0) {
        Vec2 s = node().Size();
        // A 4 by 6 rect gives 2; a scale of (2, -3) then makes the world radius 6.
        r = std::min(std::abs(s.x), std::abs(s.y)) * 0.5f;
    }
    Vec3 scale = node().LossyScale();
    return r * std::max(std::abs(scale.x), std::abs(scale.y));
}

Rect CircleCollider2D::WorldBounds() const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    return {c.x - r, c.y - r, r * 2, r * 2};
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    return (world - WorldCenter()).Length() <= WorldRadius();
}

}  // namespace talvo
