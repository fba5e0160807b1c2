#pragma once

#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"

namespace talvo {

/// An authored shake: `Shake()` (bound to an event, a wrong answer's) jiggles the node sideways
/// for `seconds` and puts it back; `flash`, when set, shows meanwhile (a wrong-answer picture).
class Shaker : public Component {
  public:
    float seconds = 0.45f;
    float strength = 28;
    Ref<Node> flash;

    void Shake();
    void Update() override;
    /// When the flash picture is put away.
    double WakeTime() const override { return flashUntil_ < 0 ? kNever : flashUntil_; }

    template <class V>
    void Fields(V& v) {
        v("seconds", seconds);
        v("strength", strength);
        v("flash", flash);
    }
    template <class M>
    static void Methods(M& m) {
        m("Shake", &Shaker::Shake);
    }

  private:
    TweenHandle tween_;
    double flashUntil_ = -1;
};

}  // namespace talvo
