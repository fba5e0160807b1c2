#include "activities/multiple_choice/questionnaire_four_choices_gm.h"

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

void QuestionnaireFourChoicesGM::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

namespace {

using Row = SelectionRow<QuestionnaireFourChoicesGM>;

const Row kSelection[] = {
    // One list; only its own flow hands the instruction over.
    {ActivityCategory::English, 54, "english_54", &QuestionnaireFourChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, kAnyFlowIndex, "english_54", &QuestionnaireFourChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> QuestionnaireFourChoicesGM::Selection() {
    return kSelection;
}

void QuestionnaireFourChoicesGM::Rules(const QuestionnaireFourChoicesGM& gm, RuleReport& report) {
    report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
}

void QuestionnaireFourChoicesGM::CategoryAssetSetup() {
    SelectedContent<QuestionnaireFourChoicesGM> chosen = ContentSelection::ChooseItems(
        *this, Selection(), &Holder::mCQuestionnaire_3_ChoicesHolder, selectedAsset, currentQuestionIndex);
    if (chosen.HandsOverInstruction())
        WelcomeHandOver::HandInstruction(chosen.holder->instruction, welcomeManager.get(),
                                         playInstructionOnce);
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
    questionVO =
        WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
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
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, AnswerFeedback::ValueLog::Normalised) ==
                 AnswerFeedback::Verdict::Right;
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine QuestionnaireFourChoicesGM::_CheckAnswer(const AudioClip* clip) {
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

Routine QuestionnaireFourChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(AnswerFeedback::kAfterAnswer);
    ResetButtonStyle();
}

void QuestionnaireFourChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void QuestionnaireFourChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void QuestionnaireFourChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
