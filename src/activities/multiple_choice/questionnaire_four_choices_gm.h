#pragma once

#include <string>
#include <vector>

#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/multiple_choice/question_walk_style.h"
#include "platform/core/component.h"
#include "platform/core/play_state.h"
#include "platform/core/ref.h"
#include "platform/core/rule_report.h"
#include "platform/time/routine.h"

namespace talvo {

template <class GM>
class QuestionWalk;
struct AudioClip;
class Node;
class Text;
class MultipleChoiceButtonHandler;
class QuestionManager;
class WelcomeManager;
struct ScriptableHolderMCQuestionnaireThreeChoices;
struct ScriptableMCQuestionnaireThreeChoices;

/// The written questionnaire with four answer buttons ("MCQuestionnaireFourChoices"); it uses
/// the three-choice records (a question carries one choice per button) and one English list.
class QuestionnaireFourChoicesGM : public Component {
  public:
    using Holder = ScriptableHolderMCQuestionnaireThreeChoices;
    using Question = ScriptableMCQuestionnaireThreeChoices;

    std::vector<Ref<MultipleChoiceButtonHandler>> choiceButtonHandlers;
    std::vector<const Holder*> english_54;
    std::vector<const Question*> selectedAsset;
    Ref<Text> instruction;
    Ref<Text> question;
    const AudioClip* questionVO = nullptr;
    Ref<QuestionManager> questionManager;
    std::string answer;
    int currentQuestionIndex = 0;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    int playInstructionOnce = 1;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<QuestionnaireFourChoicesGM>> Selection();
    /// Authoring rules: every question offers a choice per button.
    static void Rules(const QuestionnaireFourChoicesGM& gm, RuleReport& report) {
        report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
    }
    /// For a scripted player: the answer it waits for and the question it is on.
    static PlayProgress Progress(const QuestionnaireFourChoicesGM& gm) {
        return {gm.answer, gm.currentQuestionIndex};
    }

    static constexpr QuestionWalkStyle kWalk{AnswerFeedback::ValueLog::Normalised, ButtonReset::Style,
                                             QuestionsEnd::EndPanel, ChoiceGaps::FixedLines};

    void Start() override;

    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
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
    friend class QuestionWalk<QuestionnaireFourChoicesGM>;

    void ShowQuestion(const Question& q, const std::string& scene);
};

}  // namespace talvo
