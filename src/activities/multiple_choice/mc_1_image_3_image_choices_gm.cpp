#include "activities/multiple_choice/mc_1_image_3_image_choices_gm.h"

#include "activities/multiple_choice/answer_feedback.h"
#include "activities/multiple_choice/four_choice_rule.h"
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

void MC1Image3ImageChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void MC1Image3ImageChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), [this] { sortAssetsMath(); }, nullptr, nullptr);
}

void MC1Image3ImageChoicesGM::sortAssetsMath() {
    TakeHolder(math_2, "math_2", MultipleChoiceSelection::Read(*this).repeatCounter);
}

void MC1Image3ImageChoicesGM::TakeHolder(const std::vector<const Holder*>& list, const char* listName,
                                         int position) {
    const Holder* holder = MultipleChoiceSelection::PickHolder(*this, list, position, listName);
    if (!holder) return;
    selectedAsset = holder->mC_1_Image_3_ChoicesHolder;
    MultipleChoiceButtons::CheckNotEmpty(selectedAsset, holder->id, listName, *this,
                                         LoadingManager::ActiveSceneName(world()));
    currentQuestionIndex = 0;
}

void MC1Image3ImageChoicesGM::AssembleAssets() {
    std::string scene = LoadingManager::ActiveSceneName(world());
    const Question* q = MultipleChoiceButtons::QuestionAt(selectedAsset, currentQuestionIndex, *this, scene);
    if (!q) {
        MultipleChoiceButtons::HideAll(choiceButtonHandlers);
        return;
    }
    if (mcQuestion) mcQuestion->text = q->question;
    AnswerFeedback::ShowQuestionPicture(*this, scene, currentQuestionIndex, q->objects, mcImage.get());
    questionVO = AnswerFeedback::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    answer = q->answer;
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    for (auto& button : choiceButtonHandlers)
        if (button) button->SetMC1Image3ImageChoicesGM(this);
    MultipleChoiceButtons::Fill(
        choiceButtonHandlers, shuffled,
        {scene, scene + ": a choice has no text", "", true, scene + ": a choice has no picture"}, *this);
}

void MC1Image3ImageChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, true);
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine MC1Image3ImageChoicesGM::_CheckAnswer(const AudioClip* clip) {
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
        ResetImageChoice();
        AnswerFeedback::Speak(questionVO);
    } else if (!EndPanelShown(world())) {
        FourChoiceRule::Apply(LoadingManager::ActiveSceneName(world()));
        ShowEndPanel();
    }
}

Routine MC1Image3ImageChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetImageChoice();
}

void MC1Image3ImageChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void MC1Image3ImageChoicesGM::ResetImageChoice() {
    MultipleChoiceButtons::ResetImageStyle(choiceButtonHandlers);
}

void MC1Image3ImageChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
