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

/// A question with one picture and three picture answers ("MCOneImageThreeImageChoices"): each
/// button's first child shows its choice's picture; the answer is still the choice's text.
class MC1Image3ImageChoicesGM : public QuestionWalkManager {
  public:
    using Holder = ScriptableHolderMCOneImage3Choices;
    using Question = ScriptableMCOneImageThreeChoices;

    std::vector<const Holder*> math_2;
    std::vector<const Question*> selectedAsset;
    Ref<Image> mcImage;
    Ref<Text> mcQuestion;

    /// Which content list serves which category and flow index.
    static std::span<const SelectionRow<MC1Image3ImageChoicesGM>> Selection();
    /// Its end also moves the three-choice scene on (FourChoiceRule).
    static std::vector<NamedTable> Tables();

    static constexpr QuestionWalkStyle kWalk{AnswerFeedback::ValueLog::Normalised, ButtonReset::ImageStyle,
                                             QuestionsEnd::FourChoiceRuleThenEndPanel,
                                             ChoiceGaps::SceneTextAndPicture};

    void Start() override;

    /// The scene its answer buttons hand their answers on in.
    static constexpr const char* kScene = "MCOneImageThreeImageChoices";
    static constexpr ChosenLook kChosenLook = ChosenLook::PictureOnly;
    /// A press of a choice button, with the button's answer text and clip.
    void CheckAnswer(std::string buttonValue, const AudioClip* audioClip);

    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("math_2", math_2);
        v("selectedAsset", selectedAsset);
        v("mcImage", mcImage);
        v("mcQuestion", mcQuestion);
        v("questionVO", questionVO);
        v("questionManager", questionManager);
        v("answer", answer);
        v("currentQuestionIndex", currentQuestionIndex);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
    }

  private:
    friend class QuestionWalk<MC1Image3ImageChoicesGM>;

    void ShowQuestion(const Question& q, const std::string& scene);
};

}  // namespace talvo
