#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/play_state.h"
#include "platform/core/ref.h"

namespace talvo {

struct AudioClip;
struct Sprite;
class Button;
class Image;
class Text;
class QuestionnaireTwoChoicesGM;
class QuestionnaireThreeChoicesGM;
class QuestionnaireFourChoicesGM;
class MC1Image3ChoicesGM;
class MC1Image3ImageChoicesGM;
class MC1Image4ChoicesGM;
class MCOneImageTwoChoicesGM;
class MC1Table3ChoicesGM;

/// The answer button of the text and picture multiple-choice activities. It carries the
/// answer it stands for and its clip, shows the chosen style on a press, and hands the answer
/// to the manager of the active scene (chosen by scene name, read once at start).
class MultipleChoiceButtonHandler : public Component {
  public:
    /// 0: chosen style, 1: normal style.
    std::vector<const Sprite*> buttonSprites;
    std::vector<Color> buttonTextColor;
    std::string buttonAnswer;
    const AudioClip* buttonVO = nullptr;
    Ref<Button> mcButton;
    Ref<Image> mcImage;
    Ref<Text> mcText;
    Ref<QuestionnaireTwoChoicesGM> questionnaireTwoChoicesGM;
    Ref<QuestionnaireThreeChoicesGM> questionnaireThreeChoicesGM;
    Ref<QuestionnaireFourChoicesGM> questionnaireFourChoicesGM;
    Ref<MC1Image3ChoicesGM> mC1Image3ChoicesGM;
    Ref<MC1Image3ImageChoicesGM> mC1Image3ImageChoicesGM;
    Ref<MC1Image4ChoicesGM> mC1Image4ChoicesGM;
    Ref<MCOneImageTwoChoicesGM> mCOneImageTwoChoicesGM;
    Ref<MC1Table3ChoicesGM> mC1Table3ChoicesGM;
    std::string currentScene;

    void Start() override;

    // Back-references, set by the manager that fills the button.
    void SetQuestionnaireTwoChoicesGM(talvo::QuestionnaireTwoChoicesGM* gm);
    void SetQuestionnaireThreeChoicesGM(talvo::QuestionnaireThreeChoicesGM* gm);
    void SetQuestionnaireFourChoicesGM(talvo::QuestionnaireFourChoicesGM* gm);
    void SetMC1Image3ChoicesGM(talvo::MC1Image3ChoicesGM* gm);
    void SetMC1Image3ImageChoicesGM(talvo::MC1Image3ImageChoicesGM* gm);
    void SetMC1Image4ChoicesGM(talvo::MC1Image4ChoicesGM* gm);
    void SetMCOneImageTwoChoicesGM(talvo::MCOneImageTwoChoicesGM* gm);
    void SetMC1Table3ChoicesGM(talvo::MC1Table3ChoicesGM* gm);

    const std::string& ButtonAnswer() const { return buttonAnswer; }
    void SetButtonAnswer(std::string answer) { buttonAnswer = std::move(answer); }
    const AudioClip* ButtonVO() const { return buttonVO; }
    void SetButtonVO(const AudioClip* clip) { buttonVO = clip; }

    /// Normal picture, normal label colour, interactable.
    void ResetButtonStyle();
    /// Normal picture and interactable; the label colour is left alone (picture buttons).
    void ResetImageChoicesStyle();

    /// The answer handed on in scene `sceneName` for a button showing `answer`: the
    /// comparison symbols of "MCOneImageTwoChoices" become the words they stand for.
    static std::string AnswerToPass(const std::string& sceneName, const std::string& answer);
    /// For a scripted player: what a press gives the manager (compared normalised).
    static PlayChoice Choice(const MultipleChoiceButtonHandler& button) {
        return {AnswerToPass(button.currentScene, button.buttonAnswer), RuleReport::AnswerRule::Normalised};
    }

    template <class V>
    void Fields(V& v) {
        v("buttonSprites", buttonSprites);
        v("buttonTextColor", buttonTextColor);
        v("buttonAnswer", buttonAnswer);
        v("buttonVO", buttonVO);
        v("mcButton", mcButton);
        v("mcImage", mcImage);
        v("mcText", mcText);
        v("questionnaireTwoChoicesGM", questionnaireTwoChoicesGM);
        v("questionnaireThreeChoicesGM", questionnaireThreeChoicesGM);
        v("questionnaireFourChoicesGM", questionnaireFourChoicesGM);
        v("mC1Image3ChoicesGM", mC1Image3ChoicesGM);
        v("mC1Image3ImageChoicesGM", mC1Image3ImageChoicesGM);
        v("mC1Image4ChoicesGM", mC1Image4ChoicesGM);
        v("mCOneImageTwoChoicesGM", mCOneImageTwoChoicesGM);
        v("mC1Table3ChoicesGM", mC1Table3ChoicesGM);
        v("currentScene", currentScene);
    }
    template <class M>
    static void Methods(M& m) {
        m("ResetButtonStyle", &MultipleChoiceButtonHandler::ResetButtonStyle);
        m("ResetImageChoicesStyle", &MultipleChoiceButtonHandler::ResetImageChoicesStyle);
    }

  private:
    void Checkbutton();
    void ShowStyle(std::size_t style, bool withLabelColour);
    bool hooked_ = false;
};

}  // namespace talvo
