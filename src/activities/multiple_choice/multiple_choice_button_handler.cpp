/*
 * Ties an answer button to whichever manager fills it. Start reads the active scene, finds the
 * widgets and hooks the click; a press then runs Checkbutton, which shows style 0 and passes the
 * answer and clip through the function stored by AnswerTo. The manager must therefore call
 * AnswerTo before a press can be answered. The two resets put style 1 back and make the button
 * pressable again.
 */
#include "activities/multiple_choice/multiple_choice_button_handler.h"

#include "activities/kit/comparison_words.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

void MultipleChoiceButtonHandler::Start() {
    currentScene = LoadingManager::ActiveSceneName(world());
    mcButton = node().GetComponent<Button>();
    mcImage = node().GetComponent<Image>();
    Node* label = node().Child(0);
    mcText = label ? label->GetComponent<Text>() : nullptr;
    // The flag keeps a repeated Start from adding a second listener, which would hand one press
    // over twice.
    if (mcButton && !hooked_) {
        hooked_ = true;
        Ref<MultipleChoiceButtonHandler> self(this);
        mcButton->onClick.AddListener([self] {
            if (self) self->Checkbutton();
        });
    }
}

std::string MultipleChoiceButtonHandler::AnswerToPass(const std::string& sceneName,
                                                      const std::string& answer) {
    // Choice calls this as well, so a scripted press and a real one give the manager the same
    // text.
    return sceneName == "MCOneImageTwoChoices" ? ComparisonWords::AnswerOf(answer) : answer;
}

void MultipleChoiceButtonHandler::ShowStyle(std::size_t style, ChosenLook look) {
    // A button reset before its own start (hidden until now) still finds its widgets.
    if (!mcImage) mcImage = node().GetComponent<Image>();
    if (!mcButton) mcButton = node().GetComponent<Button>();
    if (!mcText)
        if (Node* label = node().Child(0)) mcText = label->GetComponent<Text>();
    // Picture and colour are bounds-checked apart: with two sprites but one colour, style 1
    // changes the picture and leaves the label colour as it was.
    if (mcImage && style < buttonSprites.size()) mcImage->sprite = buttonSprites[style];
    if (look == ChosenLook::PictureAndLabel && mcText && style < buttonTextColor.size())
        mcText->color = buttonTextColor[style];
}

void MultipleChoiceButtonHandler::Checkbutton() {
    if (currentScene.empty()) return;
    // AnswerTo sets the manager, its scene and the function together, so past this test
    // managerScene_ is not null and can be compared below.
    if (!manager_ || !handTo_) {
        LogError(currentScene + ": answer button \"" + node().name() + "\" has no manager to answer to");
        return;
    }
    // A button pressed in another scene than its manager's does nothing.
    if (currentScene != managerScene_) return;
    // The style goes on before the hand-over, so a reset the manager makes in response is not
    // painted over.
    ShowStyle(0, chosenLook_);
    handTo_(*manager_, AnswerToPass(currentScene, buttonAnswer), buttonVO);
}

void MultipleChoiceButtonHandler::ResetButtonStyle() {
    ShowStyle(1, ChosenLook::PictureAndLabel);
    if (mcButton) mcButton->interactable = true;
}

void MultipleChoiceButtonHandler::ResetImageChoicesStyle() {
    ShowStyle(1, ChosenLook::PictureOnly);
    if (mcButton) mcButton->interactable = true;
}

}  // namespace talvo
