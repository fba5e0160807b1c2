/*
 * Requests the world's UiLayout system when a drawable widget wakes.
 */
#include "platform/ui/graphic.h"

#include "platform/core/world.h"
#include "platform/ui/ui_layout.h"

namespace talvo {

void Graphic::Awake() {
    world().System<UiLayout>();
}

}  // namespace talvo
