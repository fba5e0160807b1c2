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
class Image;
class Text;
struct ScriptableHolderMCOneImage2Choices;
struct ScriptableMCOneImageTwoChoices;

/// A question with one picture and two text answers ("MCOneImageTwoChoices"), often a
/// comparison whose buttons show "<" and ">" while the answers are written as words.
class MCOneImageTwoChoicesGM : public QuestionWalkManager {
  public:
    using Holder = ScriptableHolderMCOneImage2Choices;
    using Question = ScriptableMCOneImageTwoChoices;

    std::vector<const Holder*> math_2;
    std::vector<const Holder*> math_44;
    std::vector<const Question*> selectedAsset;
    Ref<Text> question;
    Ref<Image> questionImage;
    const Question* currentQuestion = nullptr;
    int playInstructionOnce = 1;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<MCOneImageTwoChoicesGM>> Selection();

    static constexpr QuestionWalkStyle kWalk{AnswerFeedback::ValueLog::AsPressed, ButtonReset::Style,
                                             QuestionsEnd::EndPanel, ChoiceGaps::FixedLines};

    void Start() override;

    /// The scene its answer buttons hand their answers on in.
    static constexpr const char* kScene = "MCOneImageTwoChoices";
    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("math_2", math_2);
        v("math_44", math_44);
        v("selectedAsset", selectedAsset);
        v("question", question);
        v("questionImage", questionImage);
        v("currentQuestion", currentQuestion);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("answer", answer);
        v("currentQuestionIndex", currentQuestionIndex);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("playInstructionOnce", playInstructionOnce);
    }

  private:
    friend class QuestionWalk<MCOneImageTwoChoicesGM>;

    void ShowQuestion(const Question& q, const std::string& scene);
};

}  // namespace talvo
