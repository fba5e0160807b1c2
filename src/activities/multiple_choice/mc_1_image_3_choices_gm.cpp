#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"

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

void MC1Image3ChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void MC1Image3ChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), [this] { sortAssetsMath(); }, nullptr, [this] { sortAssetsEnglish(); });
}

void MC1Image3ChoicesGM::sortAssetsMath() {
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    if (key.flowIndex == 44)
        TakeHolder(math_44, "math_44", 0);  // every appearance in flow 44 plays the first holder
    else if (key.flowIndex == 23)
        TakeHolder(math_2, "math_2", key.repeatCounter);  // flow 23 is served by the list named 2
    else
        TakeHolder(math_14, "math_14", key.repeatCounter);
}

void MC1Image3ChoicesGM::sortAssetsEnglish() {
    TakeHolder(eng_1, "eng_1", MultipleChoiceSelection::Read(*this).repeatCounter);
}

void MC1Image3ChoicesGM::TakeHolder(const std::vector<const Holder*>& list, const char* listName,
                                    int position) {
    const Holder* holder = MultipleChoiceSelection::PickHolder(*this, list, position, listName);
    if (!holder) return;
    selectedAsset = holder->mC_1_Image_3_ChoicesHolder;
    MultipleChoiceButtons::CheckNotEmpty(selectedAsset, holder->id, listName, *this,
                                         LoadingManager::ActiveSceneName(world()));
    currentQuestionIndex = 0;
}

void MC1Image3ChoicesGM::AssembleAssets() {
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
        if (button) button->SetMC1Image3ChoicesGM(this);
    MultipleChoiceButtons::Fill(choiceButtonHandlers, shuffled,
                                {scene, scene + ": a choice has no text", "", false, ""}, *this);
}

void MC1Image3ChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, true);
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine MC1Image3ChoicesGM::_CheckAnswer(const AudioClip* clip) {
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
        FourChoiceRule::Apply(LoadingManager::ActiveSceneName(world()));
        ShowEndPanel();
    }
}

Routine MC1Image3ChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetButtonStyle();
}

void MC1Image3ChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void MC1Image3ChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void MC1Image3ChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
