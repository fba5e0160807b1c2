#include "activities/multiple_choice/questionnaire_three_choices_gm.h"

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

void QuestionnaireThreeChoicesGM::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

namespace {

using Row = SelectionRow<QuestionnaireThreeChoicesGM>;

const Row kSelection[] = {
    {ActivityCategory::Science, 63, "science_63", &QuestionnaireThreeChoicesGM::science_63,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    // Flow 54 is served by the list named 5.
    {ActivityCategory::Science, 54, "science_5", &QuestionnaireThreeChoicesGM::science_5,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    {ActivityCategory::Science, kAnyFlowIndex, "science_3", &QuestionnaireThreeChoicesGM::science_3,
     HolderAt::RepeatCounter, InstructionHandOver::No},
    {ActivityCategory::English, 64, "english_64", &QuestionnaireThreeChoicesGM::english_64,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, 54, "english_54", &QuestionnaireThreeChoicesGM::english_54,
     HolderAt::RepeatCounter, InstructionHandOver::Yes},
    {ActivityCategory::English, kAnyFlowIndex, "english_44", &QuestionnaireThreeChoicesGM::english_44,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> QuestionnaireThreeChoicesGM::Selection() {
    return kSelection;
}

void QuestionnaireThreeChoicesGM::Rules(const QuestionnaireThreeChoicesGM& gm, RuleReport& report) {
    report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
}

void QuestionnaireThreeChoicesGM::CategoryAssetSetup() {
    SelectedContent<QuestionnaireThreeChoicesGM> chosen = ContentSelection::ChooseItems(
        *this, Selection(), &Holder::mCQuestionnaire_3_ChoicesHolder, selectedAsset, currentQuestionIndex);
    if (chosen.HandsOverInstruction())
        WelcomeHandOver::HandInstruction(chosen.holder->instruction, welcomeManager.get(),
                                         playInstructionOnce);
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
    questionVO =
        WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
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
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, AnswerFeedback::ValueLog::Normalised) ==
                 AnswerFeedback::Verdict::Right;
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine QuestionnaireThreeChoicesGM::_CheckAnswer(const AudioClip* clip) {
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

Routine QuestionnaireThreeChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(AnswerFeedback::kAfterAnswer);
    ResetButtonStyle();
}

void QuestionnaireThreeChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void QuestionnaireThreeChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void QuestionnaireThreeChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
