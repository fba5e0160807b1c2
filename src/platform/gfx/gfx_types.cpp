/*
 * Binds three component classes to the names the registry is given for them, one Register call per
 * class.
 */
#include "platform/gfx/gfx_types.h"

#include "platform/core/type_registry.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite_renderer.h"

namespace talvo {

void RegisterGfxTypes(TypeRegistry& types) {
    types.Register<Camera>("Camera");
    types.Register<LineRenderer>("LineRenderer");
    types.Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace talvo
