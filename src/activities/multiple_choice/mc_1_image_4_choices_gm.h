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
struct NamedTable;
struct AudioClip;
class Image;
class Text;
struct ScriptableHolderMCOneImage3Choices;
struct ScriptableMCOneImageThreeChoices;

/// A question with one picture and four text answers ("MCOneImageFourChoices"). Finishing it
/// also moves the three-answer scene on to its next holder (FourChoiceRule).
class MC1Image4ChoicesGM : public QuestionWalkManager {
  public:
    using Holder = ScriptableHolderMCOneImage3Choices;
    using Question = ScriptableMCOneImageThreeChoices;

    std::vector<const Holder*> math_44;
    std::vector<const Question*> selectedAsset;
    Ref<Image> mcImage;
    Ref<Text> mcQuestion;
    int playInstructionOnce = 1;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<MC1Image4ChoicesGM>> Selection();
    /// Its end also moves the three-choice scene on (FourChoiceRule).
    static std::vector<NamedTable> Tables();

    static constexpr QuestionWalkStyle kWalk{AnswerFeedback::ValueLog::Normalised, ButtonReset::Style,
                                             QuestionsEnd::FourChoiceRuleThenEndPanel, ChoiceGaps::SceneText};

    void Start() override;

    /// The scene its answer buttons hand their answers on in.
    static constexpr const char* kScene = "MCOneImageFourChoices";
    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("math_44", math_44);
        v("selectedAsset", selectedAsset);
        v("mcImage", mcImage);
        v("mcQuestion", mcQuestion);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("answer", answer);
        v("currentQuestionIndex", currentQuestionIndex);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("playInstructionOnce", playInstructionOnce);
    }

  private:
    friend class QuestionWalk<MC1Image4ChoicesGM>;

    void ShowQuestion(const Question& q, const std::string& scene);
};

}  // namespace talvo
