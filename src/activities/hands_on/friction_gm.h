#pragma once

#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class Node;
class RuleReport;

/// The friction demonstration ("Friction"): a push sends the box to the other side while the
/// surface strip under it slides the opposite way; an arrow shows the push and the strip's
/// marks change side. No question, no score, no end panel: the scene's Fin button leads on.
class FrictionGM : public Component {
  public:
    static constexpr float kBoxX = 215;    // the box rests at -215 (left) or 215 (right)
    static constexpr float kStripX = 130;  // the strip stands opposite: 130 or -130
    static constexpr float kBoxSeconds = 0.5f;
    static constexpr float kStripSeconds = 0.75f;

    Ref<Node> mainBoxRect;
    Ref<Node> arrowRight;
    Ref<Node> arrowLeft;
    /// Child 0: the mark shown while the box is on the right; child 1: while it is on the left.
    Ref<Node> frictionRect;

    /// A push to the left: moves the box from the right side, with the swipe sound.
    void FrictionMoveLeft();
    /// A push to the right: moves the box from the left side, with the swipe sound.
    void FrictionMoveRight();
    /// Moves the box to the other side without the sound (nothing while it stands at 0).
    void MoveBox();
    /// True while the box or the strip is still sliding.
    bool IsMoving() const;
    /// Authoring: the box and the strip set, the strip with its two marks.
    static void Rules(const FrictionGM& gm, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("mainBoxRect", mainBoxRect);
        v("arrowRight", arrowRight);
        v("arrowLeft", arrowLeft);
        v("frictionRect", frictionRect);
    }
    template <class M>
    static void Methods(M& m) {
        m("FrictionMoveLeft", &FrictionGM::FrictionMoveLeft);
        m("FrictionMoveRight", &FrictionGM::FrictionMoveRight);
        m("MoveBox", &FrictionGM::MoveBox);
    }

  private:
    enum class Side { Left, Right };
    float BoxX() const;
    void PlaySwipeSound();
    /// The arrow, the two slides and the strip's marks for a move to `to`.
    void SlideTo(Side to);

    TweenHandle boxTween_;
    TweenHandle stripTween_;
};

}  // namespace talvo
