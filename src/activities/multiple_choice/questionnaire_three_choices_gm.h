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
struct ScriptableHolderMCQuestionnaireThreeChoices;
struct ScriptableMCQuestionnaireThreeChoices;

/// The written questionnaire with three answer buttons ("MCQuestionnaireThreeChoices"): one
/// holder of questions per appearance of the scene, choices shuffled onto the buttons, a
/// normalised answer check, unlimited tries, the end panel after the last question.
class QuestionnaireThreeChoicesGM : public QuestionWalkManager {
  public:
    using Holder = ScriptableHolderMCQuestionnaireThreeChoices;
    using Question = ScriptableMCQuestionnaireThreeChoices;

    std::vector<const Holder*> english_44;
    std::vector<const Holder*> english_54;
    std::vector<const Holder*> english_64;
    std::vector<const Holder*> science_3;
    std::vector<const Holder*> science_5;
    std::vector<const Holder*> science_63;
    std::vector<const Question*> selectedAsset;
    Ref<Text> instruction;
    Ref<Text> question;
    int playInstructionOnce = 1;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<QuestionnaireThreeChoicesGM>> Selection();

    static constexpr QuestionWalkStyle kWalk{AnswerFeedback::ValueLog::Normalised, ButtonReset::Style,
                                             QuestionsEnd::EndPanel, ChoiceGaps::FixedLines};

    void Start() override;

    /// The scene its answer buttons hand their answers on in.
    static constexpr const char* kScene = "MCQuestionnaireThreeChoices";
    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("english_44", english_44);
        v("english_54", english_54);
        v("english_64", english_64);
        v("science_3", science_3);
        v("science_5", science_5);
        v("science_63", science_63);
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
    friend class QuestionWalk<QuestionnaireThreeChoicesGM>;

    void ShowQuestion(const Question& q, const std::string& scene);
};

}  // namespace talvo
