#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"

#include "activities/multiple_choice/answer_feedback.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "activities/multiple_choice/multiple_choice_selection.h"
#include "content/multiple_choice.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/activity_frame.h"
#include "services/question_manager.h"
#include "services/shuffler.h"
#include "services/welcome_manager.h"

namespace talvo {

void MCOneImageTwoChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void MCOneImageTwoChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), [this] { sortAssetsMath(); }, nullptr, nullptr);
}

void MCOneImageTwoChoicesGM::sortAssetsMath() {
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    if (key.flowIndex == 44)
        TakeHolder(math_44, "math_44", key.repeatCounter, true);
    else
        TakeHolder(math_2, "math_2", key.repeatCounter, false);
}

void MCOneImageTwoChoicesGM::TakeHolder(const std::vector<const Holder*>& list, const char* listName,
                                        int position, bool handInstruction) {
    const Holder* holder = MultipleChoiceSelection::PickHolder(*this, list, position, listName);
    if (!holder) return;
    selectedAsset = holder->mC_1_Image_2_ChoicesHolder;
    MultipleChoiceButtons::CheckNotEmpty(selectedAsset, holder->id, listName, *this,
                                         LoadingManager::ActiveSceneName(world()));
    currentQuestionIndex = 0;
    if (handInstruction)
        AnswerFeedback::HandInstruction(holder->instruction, welcomeManager.get(), playInstructionOnce);
}

void MCOneImageTwoChoicesGM::AssembleAssets() {
    std::string scene = LoadingManager::ActiveSceneName(world());
    const Question* q = MultipleChoiceButtons::QuestionAt(selectedAsset, currentQuestionIndex, *this, scene);
    if (!q) {
        MultipleChoiceButtons::HideAll(choiceButtonHandlers);
        return;
    }
    currentQuestion = q;
    if (question) question->text = q->question;
    AnswerFeedback::ShowQuestionPicture(*this, scene, currentQuestionIndex, q->objects, questionImage.get());
    questionVO = AnswerFeedback::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    answer = q->answer;
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    for (auto& button : choiceButtonHandlers)
        if (button) button->SetMCOneImageTwoChoicesGM(this);
    MultipleChoiceButtons::Fill(choiceButtonHandlers, shuffled,
                                {scene, "Missing mCChoices Name", "Missing mCChoices VO", false, ""}, *this);
}

void MCOneImageTwoChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, false);
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine MCOneImageTwoChoicesGM::_CheckAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(true);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ++currentQuestionIndex;
    if (currentQuestionIndex < static_cast<int>(selectedAsset.size())) {
        AssembleAssets();
        ResetButtonStyle();
        AnswerFeedback::Speak(questionVO);
    } else if (!EndPanelShown(world())) {
        ShowEndPanel();
    }
}

Routine MCOneImageTwoChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetButtonStyle();
}

void MCOneImageTwoChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void MCOneImageTwoChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void MCOneImageTwoChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
