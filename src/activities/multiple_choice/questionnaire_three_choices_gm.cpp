#include "activities/multiple_choice/questionnaire_three_choices_gm.h"

#include "activities/multiple_choice/answer_feedback.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "activities/multiple_choice/multiple_choice_selection.h"
#include "content/multiple_choice.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "services/activity_frame.h"
#include "services/question_manager.h"
#include "services/shuffler.h"
#include "services/welcome_manager.h"

namespace talvo {

void QuestionnaireThreeChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void QuestionnaireThreeChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), nullptr, [this] { sortAssetsScience(); }, [this] { sortAssetsEnglish(); });
}

void QuestionnaireThreeChoicesGM::sortAssetsScience() {
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    if (key.flowIndex == 63)
        TakeHolder(science_63, "science_63", key.repeatCounter, false);
    else if (key.flowIndex == 54)
        TakeHolder(science_5, "science_5", key.repeatCounter,
                   false);  // flow 54 is served by the list named 5
    else
        TakeHolder(science_3, "science_3", key.repeatCounter, false);
}

void QuestionnaireThreeChoicesGM::sortAssetsEnglish() {
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    if (key.flowIndex == 64)
        TakeHolder(english_64, "english_64", key.repeatCounter, true);
    else if (key.flowIndex == 54)
        TakeHolder(english_54, "english_54", key.repeatCounter, true);
    else
        TakeHolder(english_44, "english_44", key.repeatCounter, false);
}

void QuestionnaireThreeChoicesGM::TakeHolder(const std::vector<const Holder*>& list, const char* listName,
                                             int position, bool handInstruction) {
    const Holder* holder = MultipleChoiceSelection::PickHolder(*this, list, position, listName);
    if (!holder) return;
    selectedAsset = holder->mCQuestionnaire_3_ChoicesHolder;
    MultipleChoiceButtons::CheckNotEmpty(selectedAsset, holder->id, listName, *this,
                                         LoadingManager::ActiveSceneName(world()));
    currentQuestionIndex = 0;
    if (handInstruction)
        AnswerFeedback::HandInstruction(holder->instruction, welcomeManager.get(), playInstructionOnce);
}

void QuestionnaireThreeChoicesGM::AssembleAssets() {
    const Question* q = MultipleChoiceButtons::QuestionAt(selectedAsset, currentQuestionIndex, *this,
                                                          LoadingManager::ActiveSceneName(world()));
    if (!q) {
        MultipleChoiceButtons::HideAll(choiceButtonHandlers);
        return;
    }
    if (instruction) instruction->text = q->instructions;
    if (question) question->text = q->question;
    questionVO = AnswerFeedback::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    answer = q->answer;
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    for (auto& button : choiceButtonHandlers)
        if (button) button->SetQuestionnaireThreeChoicesGM(this);
    MultipleChoiceButtons::Fill(choiceButtonHandlers, shuffled,
                                {LoadingManager::ActiveSceneName(world()), "Missing mCChoices Name",
                                 "Missing mCChoices VO", false, ""},
                                *this);
}

void QuestionnaireThreeChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, true);
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine QuestionnaireThreeChoicesGM::_CheckAnswer(const AudioClip* clip) {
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

Routine QuestionnaireThreeChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetButtonStyle();
}

void QuestionnaireThreeChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void QuestionnaireThreeChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void QuestionnaireThreeChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
