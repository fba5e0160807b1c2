/*
 * Routes clicks and direct presses through one interactability check before `onClick`.
 */
#include "platform/ui/button.h"

namespace talvo {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke(this);
}

}  // namespace talvo
