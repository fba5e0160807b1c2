/*
 * Carries out the steps a manager takes on its answer buttons, keeping no state: each call works
 * on the list passed in and skips empty button references. In QuestionWalk, Fill follows a
 * successful question lookup and HideAll a failed one, MakeUninteractable follows a press, and one
 * of the two resets reopens the buttons after the feedback.
 */
#include "activities/multiple_choice/multiple_choice_buttons.h"

#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

Text* MultipleChoiceButtons::Label(const MultipleChoiceButtonHandler& button) {
    Node* child = button.node().Child(0);
    return child ? child->GetComponent<Text>() : nullptr;
}

Image* MultipleChoiceButtons::Picture(const MultipleChoiceButtonHandler& button) {
    Node* child = button.node().Child(0);
    return child ? child->GetComponent<Image>() : nullptr;
}

void MultipleChoiceButtons::Fill(const List& buttons, const std::vector<const ScriptableMCChoice*>& choices,
                                 const ChoiceChecks& checks, const Component& reporter) {
    // The shortage is reported once and filling goes on: with 4 buttons and 3 choices, positions 0
    // to 2 take a choice, while position 3 gets null below and is hidden.
    if (choices.size() < buttons.size())
        reporter.LogError(checks.scene + ": the question has " + std::to_string(choices.size()) +
                          " choices for " + std::to_string(buttons.size()) +
                          " buttons; the buttons without a choice are hidden");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        MultipleChoiceButtonHandler* button = buttons[i].get();
        if (!button) continue;
        const ScriptableMCChoice* choice = i < choices.size() ? choices[i] : nullptr;
        // Only a null entry inside the list is reported here; a position past its end is already
        // covered by the count line above.
        if (i < choices.size() && !choice)
            reporter.LogError(checks.scene + ": a choice of the question is not set; its button is hidden");
        // Set on both paths, so a button hidden for a short question comes back when the next
        // question has a choice for it.
        button->node().SetActive(choice != nullptr);
        if (!choice) continue;
        if (choice->item.empty()) {
            if (!checks.missingText.empty()) reporter.LogError(checks.missingText);
        } else {
            // The answer is stored for picture buttons too, because a press passes this text on to
            // be judged. Only the label is left out for them, as their first child is used for its
            // image instead.
            button->SetButtonAnswer(choice->item[0]);
            if (!checks.showPicture)
                if (Text* label = Label(*button)) label->text = choice->item[0];
        }
        if (choice->voiceOver.empty()) {
            if (!checks.missingClip.empty()) reporter.LogError(checks.missingClip);
        } else {
            button->SetButtonVO(choice->voiceOver[0]);
        }
        if (checks.showPicture) {
            // An empty picture list and a null first entry both become null here and share one
            // report; the old sprite then stays.
            const ScriptableImageAssets* picture = choice->images.empty() ? nullptr : choice->images[0];
            if (!picture) {
                if (!checks.missingPicture.empty()) reporter.LogError(checks.missingPicture);
            } else if (Image* image = Picture(*button)) {
                image->sprite = picture->imageAsset;
            }
        }
    }
}

void MultipleChoiceButtons::HideAll(const List& buttons) {
    for (const auto& button : buttons)
        if (button) button->node().SetActive(false);
}

// Blocks further presses while the feedback plays. Both resets turn interactable back on, so each
// lock needs a later reset. The Button is looked up on the node, so this does not depend on the
// handler's Start having filled mcButton.
void MultipleChoiceButtons::MakeUninteractable(const List& buttons) {
    for (const auto& button : buttons)
        if (button)
            if (Button* b = button->node().GetComponent<Button>()) b->interactable = false;
}

void MultipleChoiceButtons::ResetStyle(const List& buttons) {
    for (const auto& button : buttons)
        if (button) button->ResetButtonStyle();
}

void MultipleChoiceButtons::ResetImageStyle(const List& buttons) {
    for (const auto& button : buttons)
        if (button) button->ResetImageChoicesStyle();
}

void MultipleChoiceButtons::ShowQuestionPicture(const Component& manager, const std::string& scene,
                                                int questionIndex,
                                                const std::vector<const ScriptableImageAssets*>& pictures,
                                                Image* image) {
    // The index counts from zero and the message from one, so index 0 is reported as "question 1".
    // In that case the image keeps its earlier sprite; a null image is passed over without a
    // report.
    if (pictures.empty() || !pictures[0])
        manager.LogError(scene + ": question " + std::to_string(questionIndex + 1) + " has no picture");
    else if (image)
        image->sprite = pictures[0]->imageAsset;
}

}  // namespace talvo
