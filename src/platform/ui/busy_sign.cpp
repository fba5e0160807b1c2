/*
 * A press on a busy node records the clock time and shows an empty ring; each update then derives
 * the fill from the time passed, until the ring is full or the node takes taps again. `shownAt_`
 * links the two: negative means hidden.
 */
#include "platform/ui/busy_sign.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/busy_state.h"
#include "platform/ui/selectable.h"

namespace talvo {

void BusySign::Start() {
    Hide();
}

// A disabled Selectable does not count as busy, but a BusyState is asked whether its component is
// enabled or not.
bool BusySign::Busy() const {
    for (auto& c : node().Components()) {
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !s->IsInteractable())
            return true;
        if (auto* b = dynamic_cast<BusyState*>(c.get()); b && b->IsBusy()) return true;
    }
    return false;
}

Image* BusySign::Ring() {
    if (Image* image = ring.get()) return image;
    if (!ringSprite) return nullptr;
    // Over everything else on the control, and taking no taps from it.
    Node& made = world().CreateNode("BusyRing", &node());
    made.rect().anchorMin = made.rect().anchorMax = {0.5f, 0.5f};
    made.rect().sizeDelta = {ringSize, ringSize};
    Image& image = made.AddComponent<Image>();
    image.sprite = ringSprite;
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = 2;  // from the top
    image.fillClockwise = true;
    image.preserveAspect = true;
    image.raycastTarget = false;
    ring = &image;
    return &image;
}

void BusySign::OnPointerDown(PointerEventData&) {
    if (!Busy()) return;
    // Set even when no ring can be made, so `IsShown` still holds for the duration; another press
    // while busy restarts the fill.
    shownAt_ = world().clock().time();
    if (Image* image = Ring()) {
        image->SetFillAmount(0);
        image->node().SetAsLastSibling();
        image->node().SetActive(true);
    }
}

void BusySign::Update() {
    if (shownAt_ < 0) return;
    // With `seconds` 0.6, an update 0.3 s after the press gives t = 0.5, half a ring; zero or
    // negative `seconds` counts as 1, which avoids dividing by zero.
    double t = (world().clock().time() - shownAt_) / (seconds > 0 ? seconds : 1);
    // Done filling, or the control takes taps again (the feedback is over): the ring goes.
    if (t >= 1 || !Busy()) {
        Hide();
        return;
    }
    if (Image* image = ring.get()) image->SetFillAmount(static_cast<float>(t));
}

void BusySign::Hide() {
    shownAt_ = -1;
    if (Image* image = ring.get()) image->node().SetActive(false);
}

}  // namespace talvo
