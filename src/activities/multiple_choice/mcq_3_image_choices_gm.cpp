#include "activities/multiple_choice/mcq_3_image_choices_gm.h"

#include "activities/multiple_choice/answer_feedback.h"
#include "activities/multiple_choice/image_choice_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "activities/multiple_choice/multiple_choice_selection.h"
#include "content/multiple_choice.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/activity_frame.h"
#include "services/question_manager.h"
#include "services/shuffler.h"
#include "services/welcome_manager.h"

namespace talvo {

void MCQ3ImageChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void MCQ3ImageChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), [this] { sortAssetsMath(); }, nullptr, nullptr);
}

void MCQ3ImageChoicesGM::sortAssetsMath() {
    // Every appearance of the scene plays the whole list from its first question.
    selectedQuestions = math_13;
    currentQuestion = 0;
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
    AnswerFeedback::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    if (questionTMP) questionTMP->text = q->question;
    answer = q->answer;
    if (shuffled.size() < choiceHandlers.size())
        LogError(scene + ": question " + std::to_string(currentQuestion + 1) + " has " +
                 std::to_string(shuffled.size()) + " pictures for " + std::to_string(choiceHandlers.size()) +
                 " buttons; the buttons without a picture are hidden");
    for (std::size_t i = 0; i < choiceHandlers.size(); ++i) {
        ImageChoiceHandler* handler = choiceHandlers[i].get();
        if (!handler) continue;
        const ScriptableImageAssets* picture = i < shuffled.size() ? shuffled[i] : nullptr;
        handler->node().SetActive(picture != nullptr);
        if (!picture) continue;
        handler->SetCorrectAnswer(q->answer);
        if (picture->objectName.empty()) {
            LogError(scene + ": picture \"" + picture->id + "\" has no name; it can never be the answer");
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
    ++currentQuestion;
    if (currentQuestion >= static_cast<int>(selectedQuestions.size()))
        ShowEndPanel();
    else
        AssembleAssets();  // the new question is not spoken: the replay button has it
}

void MCQ3ImageChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
