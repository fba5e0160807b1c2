#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/image.h"

namespace talvo {

struct Sprite;

/// Shows that a control is busy instead of swallowing a tap silently: a press on its node
/// while the node takes no taps (its widget is not interactable, as while a cut runs or an
/// answer is judged, or a `BusyState` on it says so) shows `ring` (a filled image) for
/// `seconds`, filling round once, as a small "wait". Without `ring`, the first such press makes
/// one of `ringSprite`, `ringSize` units square, over the middle of the node.
class BusySign : public Component, public PointerDownHandler {
  public:
    Ref<Image> ring;
    const Sprite* ringSprite = nullptr;
    float ringSize = 140;
    float seconds = 0.6f;

    void Start() override;
    void Update() override;
    void OnPointerDown(PointerEventData& data) override;
    /// Every frame while the ring shows.
    double WakeTime() const override { return shownAt_ < 0 ? kNever : 0; }

    bool IsShown() const { return shownAt_ >= 0; }
    /// Whether the node takes no taps now.
    bool Busy() const;

    template <class V>
    void Fields(V& v) {
        v("ring", ring);
        v("ringSprite", ringSprite);
        v("ringSize", ringSize);
        v("seconds", seconds);
    }

  private:
    Image* Ring();
    void Hide();

    double shownAt_ = -1;
};

}  // namespace talvo
