/*
 * The methods here change state through SetIsOnWithoutNotify, which stores the flag before
 * refreshing the tick; SetIsOn adds the event, and only for a real change.
 */
#include "platform/ui/toggle.h"

namespace talvo {

void Toggle::Start() {
    ShowTick();
}

void Toggle::OnPointerClick(PointerEventData&) {
    Press();
}

void Toggle::Press() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(this, BindingArg{isOn});
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowTick();
}

void Toggle::ShowTick() {
    if (Graphic* tick = graphic.get()) tick->SetEnabled(isOn);
}

}  // namespace talvo
