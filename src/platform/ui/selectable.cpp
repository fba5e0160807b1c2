/*
 * Decides whether a widget takes input, from its own flag, its active state and the canvas groups
 * above it.
 */
#include "platform/ui/selectable.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_layout.h"

namespace talvo {

void Selectable::Awake() {
    world().System<UiLayout>();
    world().System<EventSystem>();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(node());
}

Graphic* Selectable::TargetGraphic() const {
    // The result can be null: no target set and no Graphic on the node.
    if (Graphic* g = targetGraphic.get()) return g;
    return node().GetComponent<Graphic>();
}

}  // namespace talvo
