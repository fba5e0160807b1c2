#pragma once

#include <string>
#include <vector>

#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/question_walk_manager.h"
#include "activities/multiple_choice/question_walk_style.h"
#include "platform/core/ref.h"

namespace talvo {

template <class GM>
class QuestionWalk;
struct AudioClip;
class Text;
struct ScriptableHolderMCQuestionnaireTwoChoices;
struct ScriptableMCQuestionnaireTwoChoices;

/// The written questionnaire with two answer buttons ("MCQuestionnaireTwoChoices"); it plays
/// like the three-choice questionnaire with its own records and content lists.
class QuestionnaireTwoChoicesGM : public QuestionWalkManager {
  public:
    using Holder = ScriptableHolderMCQuestionnaireTwoChoices;
    using Question = ScriptableMCQuestionnaireTwoChoices;

    std::vector<const Holder*> science_3;
    std::vector<const Holder*> science_63;
    std::vector<const Holder*> english_54;
    std::vector<const Question*> selectedAsset;
    Ref<Text> instruction;
    Ref<Text> question;
    int playInstructionOnce = 1;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<QuestionnaireTwoChoicesGM>> Selection();

    static constexpr QuestionWalkStyle kWalk{AnswerFeedback::ValueLog::AsPressed, ButtonReset::Style,
                                             QuestionsEnd::EndPanel, ChoiceGaps::SceneTextAndClip};

    void Start() override;

    /// The scene its answer buttons hand their answers on in.
    static constexpr const char* kScene = "MCQuestionnaireTwoChoices";
    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("science_3", science_3);
        v("science_63", science_63);
        v("english_54", english_54);
        v("selectedAsset", selectedAsset);
        v("instruction", instruction);
        v("question", question);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("answer", answer);
        v("currentQuestionIndex", currentQuestionIndex);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("playInstructionOnce", playInstructionOnce);
    }

  private:
    friend class QuestionWalk<QuestionnaireTwoChoicesGM>;

    void ShowQuestion(const Question& q, const std::string& scene);
};

}  // namespace talvo
