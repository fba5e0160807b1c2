/*
 * Enters the animation components in the type registry under the names "Animator" and "Shaker".
 */
#include "platform/anim/anim_types.h"

#include "platform/anim/animator.h"
#include "platform/anim/shaker.h"
#include "platform/core/type_registry.h"

namespace talvo {

void RegisterAnimTypes(TypeRegistry& types) {
    types.Register<Animator>("Animator");
    types.Register<Shaker>("Shaker");
}

}  // namespace talvo
