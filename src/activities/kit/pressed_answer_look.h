#pragma once

#include <cstdint>
#include <limits>

#include "platform/anim/tween_handle.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

struct Sprite;

/// Shows the verdict on the answer button the learner pressed, so a child sees it without
/// sound: a wrong press gets the wrong picture and label colour and a short sideways shake, a
/// right one the right picture and colour. It goes on a button whose handler puts its normal
/// style back for the next try or question (the multiple-choice answer buttons), and hears the
/// verdict from the scene's VisualCueManager, so no manager needs to know it.
class PressedAnswerLook : public Component {
  public:
    /// Null keeps the picture the press showed (the chosen style).
    const Sprite* wrongSprite = nullptr;
    const Sprite* rightSprite = nullptr;
    /// For the label on the node's first child; a colour of alpha 0 keeps the label's colour.
    Color wrongTextColor{0, 0, 0, 0};
    Color rightTextColor{0, 0, 0, 0};
    /// The wrong press's shake, in seconds and canvas units (0 seconds: no shake).
    float shakeSeconds = 0.4f;
    float shakeStrength = 24;

    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("wrongSprite", wrongSprite);
        v("rightSprite", rightSprite);
        v("wrongTextColor", wrongTextColor);
        v("rightTextColor", rightTextColor);
        v("shakeSeconds", shakeSeconds);
        v("shakeStrength", shakeStrength);
    }

  private:
    enum class Verdict { Right, Wrong };
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

    // The press and the verdict come in the same frame, in either order (the handler and this
    // component both listen to the button): the look is shown once both are there.
    void Pressed();
    void Judged(Verdict verdict);
    void Show(Verdict verdict);

    std::uint64_t pressedFrame_ = kNever;
    std::uint64_t judgedFrame_ = kNever;
    Verdict verdict_ = Verdict::Wrong;
    TweenHandle shake_;
    bool hooked_ = false;
};

}  // namespace talvo
