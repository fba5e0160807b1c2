/*
 * Turns a pointer position into a world point and that point into the nodes whose 2D colliders lie
 * there. Hits goes through WorldPoint too, so the hit test uses the same point at which the drag
 * components place their node.
 */
#include "activities/drag_drop/drop_probe.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/input/pointer_event_data.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"

namespace talvo {

Vec3 DropProbe::WorldPoint(World& world, Vec2 screen) {
    Camera* camera = Camera::Main(world);
    if (!camera) return {screen.x, screen.y, 0};
    Vec3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {p.x, p.y, 0};
}

std::vector<Node*> DropProbe::Hits(World& world, const PointerEventData& data) {
    std::vector<Node*> nodes;
    if (data.cancelled) return nodes;
    Vec3 p = WorldPoint(world, data.position);
    for (Collider2D* hit : world.System<Physics2D>().OverlapPointAll({p.x, p.y}))
        nodes.push_back(&hit->node());
    return nodes;
}

}  // namespace talvo
