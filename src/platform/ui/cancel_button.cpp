#include "platform/ui/cancel_button.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/hold_button.h"

namespace talvo {

void CancelButton::OnCancel() {
    if (Button* button = node().GetComponent<Button>()) button->Press();
    if (HoldButton* hold = node().GetComponent<HoldButton>(); hold && hold->IsInteractable()) {
        // The ring shows where the hold is; the hold ends if the focus leaves.
        world().System<FocusSystem>().SetFocus(&node());
        hold->OnSubmit();
    }
}

void CancelButton::OnCancelRelease() {
    if (HoldButton* hold = node().GetComponent<HoldButton>()) hold->OnSubmitRelease();
}

}  // namespace talvo
