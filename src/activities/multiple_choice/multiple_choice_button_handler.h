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

/// What a press shows on the button before the answer is handed on.
enum class ChosenLook { PictureAndLabel, PictureOnly };

/// The answer button of the text and picture multiple-choice activities. It carries the
/// answer it stands for and its clip, shows the chosen style on a press, and hands the answer
/// to the manager that filled it, when the active scene (read once at start) is that manager's.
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
    std::string currentScene;

    void Start() override;

    /// The back-reference, set by the manager that fills the button: a press in `GM::kScene`
    /// hands the answer to `gm.CheckAnswer(answer, clip)`, after showing the chosen style
    /// (`GM::kChosenLook`, the picture and the label colour unless the manager says otherwise).
    template <class GM>
    void AnswerTo(GM& gm) {
        manager_ = static_cast<Component*>(&gm);
        managerScene_ = GM::kScene;
        if constexpr (requires { GM::kChosenLook; })
            chosenLook_ = GM::kChosenLook;
        else
            chosenLook_ = ChosenLook::PictureAndLabel;
        handTo_ = [](Component& manager, std::string answer, const AudioClip* clip) {
            static_cast<GM&>(manager).CheckAnswer(std::move(answer), clip);
        };
    }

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
        v("currentScene", currentScene);
    }
    template <class M>
    static void Methods(M& m) {
        m("ResetButtonStyle", &MultipleChoiceButtonHandler::ResetButtonStyle);
        m("ResetImageChoicesStyle", &MultipleChoiceButtonHandler::ResetImageChoicesStyle);
    }

  private:
    void Checkbutton();
    void ShowStyle(std::size_t style, ChosenLook look);
    bool hooked_ = false;
    Ref<Component> manager_;
    const char* managerScene_ = nullptr;
    ChosenLook chosenLook_ = ChosenLook::PictureAndLabel;
    void (*handTo_)(Component&, std::string, const AudioClip*) = nullptr;
};

}  // namespace talvo
