#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/input/submit_handler.h"
#include "platform/input/submit_release_handler.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"

namespace talvo {

/// A button that asks to be held: `onHold` fires only once a press has lasted `holdSeconds`
/// (a grown-up's deliberate press, not a child's tap). While it is held `ring` (a filled
/// image) shows and fills round; letting go early empties it and nothing happens. A key (Enter,
/// Space, a switch, or Escape through `CancelButton`) is held the same way: its going down
/// starts the wait and its going up before the ring is full ends it, as do another key, a
/// pointer press or the focus moving away.
class HoldButton : public Selectable,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SubmitHandler,
                   public SubmitReleaseHandler {
  public:
    float holdSeconds = 1.5f;
    Ref<Image> ring;
    Event onHold;

    void Start() override;
    void Update() override;
    void OnDisable() override { Release(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSubmit() override;
    void OnSubmitRelease() override;

    bool IsHolding() const { return holding_; }
    /// Every frame while held: the ring fills.
    double WakeTime() const override { return holding_ ? 0 : kNever; }
    /// 0..1 of the hold so far.
    float Progress() const;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("holdSeconds", holdSeconds);
        v("ring", ring);
        v("onHold", onHold);
    }

  private:
    enum class HeldBy { Pointer, Key };
    void Begin(HeldBy by);
    void Release();
    void ShowRing(float amount);

    bool holding_ = false;
    bool byKey_ = false;
    double since_ = 0;
};

}  // namespace talvo
