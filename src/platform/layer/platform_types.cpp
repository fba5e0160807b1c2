/*
 * Passes one type registry to the six component modules in turn, so that each adds its own types
 * to it.
 */
#include "platform/layer/platform_types.h"

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_source.h"
#include "platform/core/type_registry.h"
#include "platform/gfx/gfx_types.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/ui_types.h"

namespace talvo {

// Nothing is discovered automatically: a new module joins by getting its call here.
void RegisterPlatformTypes(TypeRegistry& types) {
    // Each module of the layer registers its own components.
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
    RegisterAnimTypes(types);
    RegisterGfxTypes(types);
    RegisterInputTypes(types);
    RegisterAudioTypes(types);
}

}  // namespace talvo
