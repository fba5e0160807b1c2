/*
 * Adds the box and circle colliders to the given registry, each under the name passed beside it.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/type_registry.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"

namespace talvo {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<BoxCollider2D>("BoxCollider2D");
    types.Register<CircleCollider2D>("CircleCollider2D");
}

}  // namespace talvo
