#include "activities/multiple_choice/questionnaire_two_choices_gm.h"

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

void QuestionnaireTwoChoicesGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void QuestionnaireTwoChoicesGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), nullptr, [this] { sortAssetsScience(); }, [this] { sortAssetsEnglish(); });
}

void QuestionnaireTwoChoicesGM::sortAssetsScience() {
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    if (key.flowIndex == 63)
        TakeHolder(science_63, "science_63", key.repeatCounter, false);
    else
        TakeHolder(science_3, "science_3", key.repeatCounter, false);
}

void QuestionnaireTwoChoicesGM::sortAssetsEnglish() {
    // One English list; only its own flow hands the instruction over.
    SelectionKey key = MultipleChoiceSelection::Read(*this);
    TakeHolder(english_54, "english_54", key.repeatCounter, key.flowIndex == 54);
}

void QuestionnaireTwoChoicesGM::TakeHolder(const std::vector<const Holder*>& list, const char* listName,
                                           int position, bool handInstruction) {
    const Holder* holder = MultipleChoiceSelection::PickHolder(*this, list, position, listName);
    if (!holder) return;
    selectedAsset = holder->mCQuestionnaire_2_ChoicesHolder;
    MultipleChoiceButtons::CheckNotEmpty(selectedAsset, holder->id, listName, *this,
                                         LoadingManager::ActiveSceneName(world()));
    currentQuestionIndex = 0;
    if (handInstruction)
        AnswerFeedback::HandInstruction(holder->instruction, welcomeManager.get(), playInstructionOnce);
}

void QuestionnaireTwoChoicesGM::AssembleAssets() {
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
        if (button) button->SetQuestionnaireTwoChoicesGM(this);
    std::string scene = LoadingManager::ActiveSceneName(world());
    MultipleChoiceButtons::Fill(
        choiceButtonHandlers, shuffled,
        {scene, scene + ": a choice has no text", scene + ": a choice has no clip", false, ""}, *this);
}

void QuestionnaireTwoChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, false);
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine QuestionnaireTwoChoicesGM::_CheckAnswer(const AudioClip* clip) {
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

Routine QuestionnaireTwoChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(false);
    if (clip) {
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(0.5);
    ResetButtonStyle();
}

void QuestionnaireTwoChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void QuestionnaireTwoChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void QuestionnaireTwoChoicesGM::ShowEndPanel() {
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
