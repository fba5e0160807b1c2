/*
 * Forwards cancel to the sibling Button's Press, doing nothing without one.
 */
#include "platform/ui/cancel_button.h"

#include "platform/core/node.h"
#include "platform/ui/button.h"

namespace talvo {

void CancelButton::OnCancel() {
    if (Button* button = node().GetComponent<Button>()) button->Press();
}

}  // namespace talvo
