/*
 * Places a collider in the world and decides whether two of them overlap, choosing the test by
 * their concrete shapes. Touching edges count as overlap in each test.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace talvo {

void Collider2D::Awake() {
    world().System<Physics2D>();
}

Vec2 Collider2D::WorldCenter() const {
    Vec3 p = node().WorldPosition();
    Vec3 s = node().LossyScale();
    // The offset keeps the sign of the scale, so a mirrored node mirrors it too.
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

namespace {

bool BoxCircle(const BoxCollider2D& box, const CircleCollider2D& circle) {
    Rect r = box.WorldBounds();
    Vec2 c = circle.WorldCenter();
    // Clamping the centre to the box gives the box's closest point. For a box from (0, 0) to (4,
    // 2) and a centre at (7, 6) that is (4, 2), 5 away, so a radius of 5 just touches.
    Vec2 nearest{std::clamp(c.x, r.x, r.x + r.width), std::clamp(c.y, r.y, r.y + r.height)};
    float radius = circle.WorldRadius();
    return (c - nearest).Length() <= radius;
}

}  // namespace

bool Collider2D::Overlaps(const Collider2D& other) const {
    auto* boxA = dynamic_cast<const BoxCollider2D*>(this);
    auto* boxB = dynamic_cast<const BoxCollider2D*>(&other);
    auto* circleA = dynamic_cast<const CircleCollider2D*>(this);
    auto* circleB = dynamic_cast<const CircleCollider2D*>(&other);
    if (circleA && circleB)
        return (circleA->WorldCenter() - circleB->WorldCenter()).Length() <=
               circleA->WorldRadius() + circleB->WorldRadius();
    if (boxA && circleB) return BoxCircle(*boxA, *circleB);
    if (circleA && boxB) return BoxCircle(*boxB, *circleA);
    // Exact for two boxes; any other shape that gets here is compared by its bounds only.
    Rect a = WorldBounds();
    Rect b = other.WorldBounds();
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace talvo
