#pragma once

#include "platform/core/event.h"
#include "platform/input/pointer_handlers.h"
#include "platform/input/submit_handler.h"
#include "platform/ui/selectable.h"

namespace talvo {

/// A pressable widget: a click (press and release on it), or Enter while it has the keyboard
/// focus, fires `onClick` with the button as the sender, while it is interactable.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    Event onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override { Press(); }
    /// Fires `onClick` as a click would (nothing when not interactable).
    void Press();

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("onClick", onClick);
    }
};

}  // namespace talvo
