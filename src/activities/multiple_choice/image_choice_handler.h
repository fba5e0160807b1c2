#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/play_state.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/time/routine_handle.h"

namespace talvo {

struct AudioClip;
class Button;
class MCQ3ImageChoicesGM;

/// A picture button of the picture-choice activity. It judges its own tap by exact name and
/// tells the manager to move on only after a right one; every tap restarts this button's
/// routine of that kind, so one button never moves the activity on twice for one question.
class ImageChoiceHandler : public Component {
  public:
    std::string correctAnswer;
    std::string choiceName;
    const AudioClip* choiceVO = nullptr;
    Ref<Button> choiceButton;
    Ref<MCQ3ImageChoicesGM> mCQ3ImageChoicesGM;
    RoutineHandle choiceSingletonHandle;
    RoutineHandle choiceWrongSingletonHandle;

    void Start() override;

    void SetChoiceName(std::string name) { choiceName = std::move(name); }
    /// For a scripted player: the picture's name, compared exactly.
    static PlayChoice Choice(const ImageChoiceHandler& choice) {
        return {choice.choiceName, RuleReport::AnswerRule::Exact};
    }
    void SetCorrectAnswer(std::string answer) { correctAnswer = std::move(answer); }
    void SetChoiceVO(const AudioClip* clip) { choiceVO = clip; }
    void SetChoicesGM(MCQ3ImageChoicesGM* gm);

    /// The tap: exact, case-sensitive comparison of the picture's name with the answer.
    void ChoiceClicked();

    template <class V>
    void Fields(V& v) {
        v("correctAnswer", correctAnswer);
        v("choiceName", choiceName);
        v("choiceVO", choiceVO);
        v("choiceButton", choiceButton);
        v("mCQ3ImageChoicesGM", mCQ3ImageChoicesGM);
    }
    template <class M>
    static void Methods(M& m) {
        m("ChoiceClicked", &ImageChoiceHandler::ChoiceClicked);
    }

  private:
    Routine _PlayAnswer();
    Routine _WrongAnswer();
    bool hooked_ = false;
};

}  // namespace talvo
