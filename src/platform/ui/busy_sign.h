#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/image.h"

namespace talvo {

/// Shows that a control is busy instead of swallowing a tap silently: a press on its node
/// while the node's widget takes no taps (a cut still running, an answer being judged) shows
/// `ring` (a filled image) for `seconds`, filling round once, as a small "wait".
class BusySign : public Component, public PointerDownHandler {
  public:
    Ref<Image> ring;
    float seconds = 0.6f;

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    /// Every frame while the ring shows.
    double WakeTime() const override { return shownAt_ < 0 ? kNever : 0; }

    bool IsShown() const { return shownAt_ >= 0; }

    template <class V>
    void Fields(V& v) {
        v("ring", ring);
        v("seconds", seconds);
    }

  private:
    bool Busy() const;
    void Hide();

    double shownAt_ = -1;
};

}  // namespace talvo
