/*
 * Times a pointer or key press against the world clock and fires the event once it has lasted long
 * enough. Begin stamps the start, Update redraws the ring from Progress, and early and completed
 * holds alike end in Release.
 */
#include "platform/ui/hold_button.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/focus_system.h"

namespace talvo {

void HoldButton::Start() {
    ShowRing(0);
}

float HoldButton::Progress() const {
    // Zero or negative holdSeconds counts as full at once, which also keeps the division below
    // from a zero divisor. With 1.5, a press 0.6 seconds old gives 0.4.
    if (!holding_ || holdSeconds <= 0) return holding_ ? 1.0f : 0.0f;
    return Clamp01(static_cast<float>((world().clock().time() - since_) / holdSeconds));
}

void HoldButton::Begin(HeldBy by) {
    if (!IsInteractable()) return;
    holding_ = true;
    byKey_ = by == HeldBy::Key;
    since_ = world().clock().time();
    ShowRing(0);
}

void HoldButton::Release() {
    holding_ = false;
    ShowRing(0);
}

void HoldButton::ShowRing(float amount) {
    Image* image = ring.get();
    if (!image) return;
    image->type = ImageType::Filled;
    image->SetFillAmount(amount);
    image->node().SetActive(amount > 0);
}

void HoldButton::OnPointerDown(PointerEventData&) {
    Begin(HeldBy::Pointer);
}

void HoldButton::OnPointerUp(PointerEventData&) {
    Release();
}

void HoldButton::OnSubmit() {
    // A second key while the ring fills lets go, as lifting a finger would.
    if (holding_)
        Release();
    else
        Begin(HeldBy::Key);
}

void HoldButton::OnSubmitRelease() {
    if (holding_ && byKey_) Release();
}

void HoldButton::Update() {
    if (!holding_) return;
    if (!IsInteractable() || (byKey_ && world().System<FocusSystem>().focused() != &node())) {
        Release();
        return;
    }
    float progress = Progress();
    ShowRing(progress);
    if (progress < 1) return;
    // Released before the event, so handlers see the hold already over and one press fires once.
    Release();
    onHold.Invoke(this);
}

}  // namespace talvo
