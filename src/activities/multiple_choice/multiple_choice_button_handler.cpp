/*
 * Turns a press on an answer button into a CheckAnswer call on the manager of the running scene.
 * Start reads the scene name, finds the widgets and hooks the click; a press then looks the scene
 * up in a route table, shows the chosen style, translates the answer and hands it to the one
 * manager the route names. That manager must have put itself on the button through its setter
 * beforehand, or the press is only logged. The reset methods undo a press by restoring the normal
 * style and making the button interactable again.
 */
#include "activities/multiple_choice/multiple_choice_button_handler.h"

#include "activities/kit/comparison_words.h"
#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_3_image_choices_gm.h"
#include "activities/multiple_choice/mc_1_image_4_choices_gm.h"
#include "activities/multiple_choice/mc_1_table_3_choices_gm.h"
#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"
#include "activities/multiple_choice/questionnaire_four_choices_gm.h"
#include "activities/multiple_choice/questionnaire_three_choices_gm.h"
#include "activities/multiple_choice/questionnaire_two_choices_gm.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

// One value per manager type. A new one needs a row in kRoutes, a case in Checkbutton, and a
// back-reference with its setter.
enum class Target {
    TwoChoices,
    ThreeChoices,
    FourChoices,
    OneImageTwo,
    OneImageThree,
    OneImageThreeImage,
    OneImageFour,
    Table
};

struct Route {
    const char* scene;
    Target target;
    // False leaves the label colour alone on a press; only the scene with picture buttons uses it.
    bool labelColour;
};

// Which manager a press goes to, by the active scene's exact name.
constexpr Route kRoutes[] = {
    {"MCQuestionnaireTwoChoices", Target::TwoChoices, true},
    {"MCQuestionnaireThreeChoices", Target::ThreeChoices, true},
    {"MCQuestionnaireFourChoices", Target::FourChoices, true},
    {"MCOneImageTwoChoices", Target::OneImageTwo, true},
    {"MCOneImageThreeChoices", Target::OneImageThree, true},
    {"MCOneImageThreeImageChoices", Target::OneImageThreeImage, false},
    {"MCOneImageFourChoices", Target::OneImageFour, true},
    {"MC1-Table-3-Choices", Target::Table, true},
};

// The match is exact and case-sensitive, so a renamed scene needs its row changed too. Null means
// the scene has no route, and a press there does nothing.
const Route* FindRoute(const std::string& scene) {
    for (const Route& r : kRoutes)
        if (scene == r.scene) return &r;
    return nullptr;
}

}  // namespace

void MultipleChoiceButtonHandler::Start() {
    currentScene = LoadingManager::ActiveSceneName(world());
    mcButton = node().GetComponent<Button>();
    mcImage = node().GetComponent<Image>();
    Node* label = node().Child(0);
    // A button without a child, or whose first child has no Text, gets a null label; ShowStyle
    // then skips the colour.
    mcText = label ? label->GetComponent<Text>() : nullptr;
    // Without this flag a second Start would add a second listener, and one press would hand over
    // its answer twice.
    if (mcButton && !hooked_) {
        hooked_ = true;
        // The listener captures a Ref instead of the bare pointer and tests it before each call.
        Ref<MultipleChoiceButtonHandler> self(this);
        mcButton->onClick.AddListener([self] {
            if (self) self->Checkbutton();
        });
    }
}

// Each setter fills only its own reference. Checkbutton uses just the one its scene routes to, so
// the others may stay null.
void MultipleChoiceButtonHandler::SetQuestionnaireTwoChoicesGM(talvo::QuestionnaireTwoChoicesGM* gm) {
    questionnaireTwoChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetQuestionnaireThreeChoicesGM(talvo::QuestionnaireThreeChoicesGM* gm) {
    questionnaireThreeChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetQuestionnaireFourChoicesGM(talvo::QuestionnaireFourChoicesGM* gm) {
    questionnaireFourChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetMC1Image3ChoicesGM(talvo::MC1Image3ChoicesGM* gm) {
    mC1Image3ChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetMC1Image3ImageChoicesGM(talvo::MC1Image3ImageChoicesGM* gm) {
    mC1Image3ImageChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetMC1Image4ChoicesGM(talvo::MC1Image4ChoicesGM* gm) {
    mC1Image4ChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetMCOneImageTwoChoicesGM(talvo::MCOneImageTwoChoicesGM* gm) {
    mCOneImageTwoChoicesGM = gm;
}
void MultipleChoiceButtonHandler::SetMC1Table3ChoicesGM(talvo::MC1Table3ChoicesGM* gm) {
    mC1Table3ChoicesGM = gm;
}

// Being static and free of button state, this serves both a real press and Choice, so a scripted
// player predicts the same answer that Checkbutton hands over.
std::string MultipleChoiceButtonHandler::AnswerToPass(const std::string& sceneName,
                                                      const std::string& answer) {
    return sceneName == "MCOneImageTwoChoices" ? ComparisonWords::AnswerOf(answer) : answer;
}

// Shows entry `style` of the sprite and colour lists; a press uses 0 and a reset uses 1. An index
// past the end of a list leaves that part unchanged: with a single sprite, style 1 keeps the
// current picture but can still set the colour.
void MultipleChoiceButtonHandler::ShowStyle(std::size_t style, bool withLabelColour) {
    // A button reset before its own start (hidden until now) still finds its widgets.
    if (!mcImage) mcImage = node().GetComponent<Image>();
    if (!mcButton) mcButton = node().GetComponent<Button>();
    if (!mcText)
        if (Node* label = node().Child(0)) mcText = label->GetComponent<Text>();
    if (mcImage && style < buttonSprites.size()) mcImage->sprite = buttonSprites[style];
    if (withLabelColour && mcText && style < buttonTextColor.size()) mcText->color = buttonTextColor[style];
}

void MultipleChoiceButtonHandler::Checkbutton() {
    // The name is filled by Start; without it there is no scene to route by.
    if (currentScene.empty()) return;
    const Route* route = FindRoute(currentScene);
    if (!route) return;
    // The style is shown before the hand-over, so a reset made by the manager inside CheckAnswer
    // comes last and is not painted over.
    ShowStyle(0, route->labelColour);
    // This is a separate string, so it keeps the pressed answer even if the manager refills the
    // button during the call.
    std::string answer = AnswerToPass(currentScene, buttonAnswer);
    bool handed = false;
    switch (route->target) {
        case Target::TwoChoices:
            // The condition assigns rather than compares: `handed` records whether the reference
            // is set, and the call is made only if it is. The other cases follow the same pattern.
            if ((handed = static_cast<bool>(questionnaireTwoChoicesGM)))
                questionnaireTwoChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::ThreeChoices:
            if ((handed = static_cast<bool>(questionnaireThreeChoicesGM)))
                questionnaireThreeChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::FourChoices:
            if ((handed = static_cast<bool>(questionnaireFourChoicesGM)))
                questionnaireFourChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::OneImageTwo:
            if ((handed = static_cast<bool>(mCOneImageTwoChoicesGM)))
                mCOneImageTwoChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::OneImageThree:
            if ((handed = static_cast<bool>(mC1Image3ChoicesGM)))
                mC1Image3ChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::OneImageThreeImage:
            if ((handed = static_cast<bool>(mC1Image3ImageChoicesGM)))
                mC1Image3ImageChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::OneImageFour:
            if ((handed = static_cast<bool>(mC1Image4ChoicesGM)))
                mC1Image4ChoicesGM->CheckAnswer(answer, buttonVO);
            break;
        case Target::Table:
            if ((handed = static_cast<bool>(mC1Table3ChoicesGM)))
                mC1Table3ChoicesGM->CheckAnswer(answer, buttonVO);
            break;
    }
    // Reached with false when the scene has a route but its manager never set itself on this
    // button. The chosen style is already showing by then.
    if (!handed)
        LogError(currentScene + ": answer button \"" + node().name() + "\" has no manager to answer to");
}

void MultipleChoiceButtonHandler::ResetButtonStyle() {
    ShowStyle(1, true);
    // ShowStyle has just looked up a missing mcButton, so this also works on a button that has not
    // started yet.
    if (mcButton) mcButton->interactable = true;
}

void MultipleChoiceButtonHandler::ResetImageChoicesStyle() {
    // Passing false matches the picture scene's route, so neither a press nor a reset touches the
    // label colour there.
    ShowStyle(1, false);
    if (mcButton) mcButton->interactable = true;
}

}  // namespace talvo
