#include "platform/anim/anim_types.h"
#include "platform/core/world.h"
#include "platform/gfx/gfx_types.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_types.h"

namespace talvo {

void RegisterPlatformTypes(TypeRegistry& types) {
    // each module of the layer adds its registration call here
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimTypes(types);
    RegisterGfxTypes(types);
    RegisterInputTypes(types);
}

}  // namespace talvo
