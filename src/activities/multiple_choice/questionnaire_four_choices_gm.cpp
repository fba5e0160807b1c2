#include "activities/multiple_choice/questionnaire_four_choices_gm.h"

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

void QuestionnaireFourChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void QuestionnaireFourChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(world(), nullptr, nullptr, [this] { sortAssetsEnglish(); });
}

void QuestionnaireFourChoicesGM::sortAssetsEnglish() {
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    TakeHolder(english_54, "english_54", key.repeatCounter, key.flowIndex == 54);
}

void QuestionnaireFourChoicesGM::TakeHolder(const std::vector<const Holder*>& list, const char* listName,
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

void QuestionnaireFourChoicesGM::AssembleAssets() {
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
        if (button) button->SetQuestionnaireFourChoicesGM(this);
    MultipleChoiceButtons::Fill(choiceButtonHandlers, shuffled,
                                {LoadingManager::ActiveSceneName(world()), "Missing mCChoices Name",
                                 "Missing mCChoices VO", false, ""},
                                *this);
}

void QuestionnaireFourChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, true);
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine QuestionnaireFourChoicesGM::_CheckAnswer(const AudioClip* clip) {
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

Routine QuestionnaireFourChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetButtonStyle();
}

void QuestionnaireFourChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void QuestionnaireFourChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void QuestionnaireFourChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
