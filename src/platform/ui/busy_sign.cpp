#include "platform/ui/busy_sign.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"

namespace talvo {

void BusySign::Start() {
    Hide();
}

bool BusySign::Busy() const {
    for (auto& c : node().Components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return !s->IsInteractable();
    return false;
}

void BusySign::OnPointerDown(PointerEventData&) {
    if (!Busy()) return;
    shownAt_ = world().clock().time();
    if (Image* image = ring.get()) {
        image->SetFillAmount(0);
        image->node().SetActive(true);
    }
}

void BusySign::Update() {
    if (shownAt_ < 0) return;
    double t = (world().clock().time() - shownAt_) / (seconds > 0 ? seconds : 1);
    if (t >= 1) {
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
