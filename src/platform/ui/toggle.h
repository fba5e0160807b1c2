#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/input/submit_handler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace talvo {

/// A check box: a click (press and release on it) flips `isOn` while it is interactable.
/// `graphic` (the tick) is drawn only while it is on. `onValueChanged` fires with the new
/// state as its value, once per change.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
  public:
    bool isOn = false;
    Ref<Graphic> graphic;
    Event onValueChanged;

    /// Shows the tick for the authored state.
    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    /// Enter (or a switch) while it has the keyboard focus flips it as a click does.
    void OnSubmit() override { Press(); }
    /// Flips the state as a click would (nothing when not interactable).
    void Press();
    /// Sets the state; fires `onValueChanged` when it changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("isOn", isOn);
        v("graphic", graphic);
        v("onValueChanged", onValueChanged);
    }

  private:
    void ShowTick();
};

}  // namespace talvo
