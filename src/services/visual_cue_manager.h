#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace talvo {

struct Sprite;

/// The scene's answer cue: a picture that flashes up after a right answer.
class VisualCueManager : public Component {
  public:
    static Ref<VisualCueManager> instance;

    const Sprite* correctSprite = nullptr;
    const Sprite* wrongSprite = nullptr;  // authored; no operation shows it
    float cueDuration = 1;
    Ref<Image> theCue;
    /// Fired on every right and every wrong answer, for authored feedback a child can see
    /// without sound (a shake, a wrong-answer picture, the pressed button's look).
    Event onCorrect;
    Event onIncorrect;

    void Awake() override;

    /// Shows the right-answer cue for `cueDuration` seconds (a running one starts over), then
    /// fires `onCorrect`.
    void CueCorrectCue();
    /// Takes the cue away at once, then fires `onIncorrect`.
    void CueIncorrectCue();

    template <class V>
    void Fields(V& v) {
        v("correctSprite", correctSprite);
        v("wrongSprite", wrongSprite);
        v("cueDuration", cueDuration);
        v("theCue", theCue);
        v("onCorrect", onCorrect);
        v("onIncorrect", onIncorrect);
    }
    template <class M>
    static void Methods(M& m) {
        m("CueCorrectCue", &VisualCueManager::CueCorrectCue);
        m("CueIncorrectCue", &VisualCueManager::CueIncorrectCue);
    }

  private:
    Routine SetCueDuration();
};

}  // namespace talvo
