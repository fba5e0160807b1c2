/*
 * Declares a component that holds one replaceable question clip and plays it on a button click or
 * a direct PlayQuestion call.
 */
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/ui/button.h"

namespace talvo {

struct AudioClip;

/// The replay button: speaks the current question again on the instructions channel.
class QuestionManager : public Component {
  public:
    const AudioClip* questionClip = nullptr;
    Ref<Button> questionButton;

    void Start() override;

    const AudioClip* QuestionClip() const { return questionClip; }
    void SetQuestionClip(const AudioClip* clip) { questionClip = clip; }

    // Does nothing while no clip is set; a call during playback starts the clip over instead of
    // layering it.
    void PlayQuestion();

    template <class V>
    void Fields(V& v) {
        v("questionClip", questionClip);
    }
    template <class M>
    static void Methods(M& m) {
        m("PlayQuestion", &QuestionManager::PlayQuestion);
    }

  private:
    Routine _PlayQuestion();
};

}  // namespace talvo
