#include "activities/multiple_choice/questionnaire_two_choices_gm.h"

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/multiple_choice/multiple_choice_button_handler.h"
#include "activities/multiple_choice/multiple_choice_buttons.h"
#include "content/multiple_choice.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

void QuestionnaireTwoChoicesGM::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

namespace {

using Row = SelectionRow<QuestionnaireTwoChoicesGM>;

const Row kSelection[] = {
    {ActivityCategory::Science, 63, "science_63", &QuestionnaireTwoChoicesGM::science_63,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    {ActivityCategory::Science, kAnyFlowIndex, "science_3", &QuestionnaireTwoChoicesGM::science_3,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    // One English list; only its own flow hands the instruction over.
    {ActivityCategory::English, 54, "english_54", &QuestionnaireTwoChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, kAnyFlowIndex, "english_54", &QuestionnaireTwoChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> QuestionnaireTwoChoicesGM::Selection() {
    return kSelection;
}

void QuestionnaireTwoChoicesGM::Rules(const QuestionnaireTwoChoicesGM& gm, RuleReport& report) {
    report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
}

void QuestionnaireTwoChoicesGM::CategoryAssetSetup() {
    SelectedContent<QuestionnaireTwoChoicesGM> chosen = ContentSelection::ChooseItems(
        *this, Selection(), &Holder::mCQuestionnaire_2_ChoicesHolder, selectedAsset, currentQuestionIndex);
    if (chosen.HandsOverInstruction())
        WelcomeHandOver::HandInstruction(chosen.holder->instruction, welcomeManager.get(),
                                         playInstructionOnce);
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
    questionVO =
        WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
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
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, AnswerFeedback::ValueLog::AsPressed) ==
                 AnswerFeedback::Verdict::Right;
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine QuestionnaireTwoChoicesGM::_CheckAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Right);
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(AnswerFeedback::kAfterAnswer);
    ++currentQuestionIndex;
    if (currentQuestionIndex < static_cast<int>(selectedAsset.size())) {
        AssembleAssets();
        ResetButtonStyle();
        AnswerFeedback::Speak(questionVO);
    } else if (!EndPanel::Shown(world())) {
        ShowEndPanel();
    }
}

Routine QuestionnaireTwoChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(AnswerFeedback::kAfterAnswer);
    ResetButtonStyle();
}

void QuestionnaireTwoChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void QuestionnaireTwoChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void QuestionnaireTwoChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
