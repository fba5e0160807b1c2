#pragma once

#include "platform/core/component.h"
#include "platform/input/cancel_handler.h"

namespace talvo {

/// Lets Escape press the Button on its node (a panel's close button), while the button is
/// interactable.
class CancelButton : public Component, public CancelHandler {
  public:
    void OnCancel() override;
};

}  // namespace talvo
