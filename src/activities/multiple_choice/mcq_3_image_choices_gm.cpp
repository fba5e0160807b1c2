/*
 * Shows a list of questions one at a time on picture buttons, giving each button a picture, its
 * name and the right answer. Taps are judged by the buttons' handlers, so CheckAnswer takes no
 * value and compares nothing: a call means the question is solved, and it moves on or ends the
 * activity. The progress lives in selectedQuestions and currentQuestion, and both must be set
 * before AssembleAssets reads them.
 */
#include "activities/multiple_choice/mcq_3_image_choices_gm.h"

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

void MCQ3ImageChoicesGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    CategoryAssetSetup();
    AssembleAssets();
}

namespace {

using Row = SelectionRow<MCQ3ImageChoicesGM>;

const Row kSelection[] = {
    // Every appearance plays the whole list from its first question.
    {ActivityCategory::Math, kAnyFlowIndex, "math_13", &MCQ3ImageChoicesGM::math_13, HolderAt::WholeList,
     InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MCQ3ImageChoicesGM::Selection() {
    return kSelection;
}

void MCQ3ImageChoicesGM::CategoryAssetSetup() {
    SelectedContent<MCQ3ImageChoicesGM> chosen = ContentSelection::Choose(*this, Selection());
    if (!chosen.list) return;
    selectedQuestions = *chosen.list;
    currentQuestion = 0;
    // Works on this manager's own copy, so math_13 keeps its entries. It comes before the check
    // for an empty list, so a list of nothing but empty entries is reported too.
    ContentSelection::DropEmptyEntries(*this, selectedQuestions, "math_13");
    if (selectedQuestions.empty())
        LogError(LoadingManager::ActiveSceneName(world()) + ": math_13 has no questions");
}

void MCQ3ImageChoicesGM::AssembleAssets() {
    std::string scene = LoadingManager::ActiveSceneName(world());
    const Question* q = MultipleChoiceButtons::QuestionAt(selectedQuestions, currentQuestion, *this, scene);
    if (!q) {
        for (auto& handler : choiceHandlers)
            if (handler) handler->node().SetActive(false);
        return;
    }
    selectedAsset = q;
    std::vector<const ScriptableImageAssets*> shuffled = q->choices;
    Shuffler::Shuffle(world(), shuffled);
    WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    if (questionTMP) questionTMP->text = q->question;
    answer = q->answer;
    // With 2 pictures for 3 buttons the error names both numbers, and the loop below finds no
    // picture at index 2 and hides that button. The question number in the message counts from 1.
    if (shuffled.size() < choiceHandlers.size())
        LogError(scene + ": question " + std::to_string(currentQuestion + 1) + " has " +
                 std::to_string(shuffled.size()) + " pictures for " + std::to_string(choiceHandlers.size()) +
                 " buttons; the buttons without a picture are hidden");
    for (std::size_t i = 0; i < choiceHandlers.size(); ++i) {
        ImageChoiceHandler* handler = choiceHandlers[i].get();
        if (!handler) continue;
        const ScriptableImageAssets* picture = i < shuffled.size() ? shuffled[i] : nullptr;
        // Also switches a button back on that an earlier question with fewer pictures had hidden.
        // An empty entry among the choices hides its button as well.
        handler->node().SetActive(picture != nullptr);
        if (!picture) continue;
        handler->SetCorrectAnswer(q->answer);
        if (picture->objectName.empty()) {
            LogError(scene + ": picture \"" + picture->id + "\" has no name; it can never be the answer");
            // The handlers are reused, so the empty name replaces the one left by the question
            // before.
            handler->SetChoiceName("");
        } else {
            handler->SetChoiceName(picture->objectName[0]);
        }
        if (!picture->voiceOver.empty()) handler->SetChoiceVO(picture->voiceOver[0]);
        if (picture->imageAsset)
            if (Node* child = handler->node().Child(0))
                if (Image* image = child->GetComponent<Image>()) image->sprite = picture->imageAsset;
        handler->SetChoicesGM(this);
    }
}

void MCQ3ImageChoicesGM::CheckAnswer() {
    // Once the last question is answered, a late right tap must not end the activity again.
    if (currentQuestion >= static_cast<int>(selectedQuestions.size())) return;
    // With 4 questions, the call at index 3 raises it to 4 and shows the end panel; the index then
    // stays at 4, which makes the guard above return on later calls.
    ++currentQuestion;
    if (currentQuestion >= static_cast<int>(selectedQuestions.size()))
        ShowEndPanel();
    else
        AssembleAssets();  // the new question is not spoken: the replay button has it
}

void MCQ3ImageChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
