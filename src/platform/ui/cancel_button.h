#pragma once

#include "platform/core/component.h"
#include "platform/input/cancel_handler.h"

namespace talvo {

/// Lets Escape press the Button on its node (a panel's close button), while the button is
/// interactable. On a HoldButton, Escape takes the focus there and is held as Enter would be:
/// letting go before the ring is full does nothing.
class CancelButton : public Component, public CancelHandler {
  public:
    void OnCancel() override;
    void OnCancelRelease() override;
};

}  // namespace talvo
