#include "activities/multiple_choice/mc_one_image_two_choices_gm.h"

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
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

void MCOneImageTwoChoicesGM::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

namespace {

using Row = SelectionRow<MCOneImageTwoChoicesGM>;

const Row kSelection[] = {
    {ActivityCategory::Math, 44, "math_44", &MCOneImageTwoChoicesGM::math_44, HolderAt::RepeatCounter,
     InstructionHandOver::Yes},
    {ActivityCategory::Math, kAnyFlowIndex, "math_2", &MCOneImageTwoChoicesGM::math_2,
     HolderAt::RepeatCounter, InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MCOneImageTwoChoicesGM::Selection() {
    return kSelection;
}

void MCOneImageTwoChoicesGM::Rules(const MCOneImageTwoChoicesGM& gm, RuleReport& report) {
    report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
}

void MCOneImageTwoChoicesGM::CategoryAssetSetup() {
    SelectedContent<MCOneImageTwoChoicesGM> chosen = ContentSelection::ChooseItems(
        *this, Selection(), &Holder::mC_1_Image_2_ChoicesHolder, selectedAsset, currentQuestionIndex);
    if (chosen.HandsOverInstruction())
        WelcomeHandOver::HandInstruction(chosen.holder->instruction, welcomeManager.get(),
                                         playInstructionOnce);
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
    MultipleChoiceButtons::ShowQuestionPicture(*this, scene, currentQuestionIndex, q->objects,
                                               questionImage.get());
    questionVO =
        WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    answer = q->answer;
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    for (auto& button : choiceButtonHandlers)
        if (button) button->SetMCOneImageTwoChoicesGM(this);
    MultipleChoiceButtons::Fill(choiceButtonHandlers, shuffled,
                                {scene, "Missing mCChoices Name", "Missing mCChoices VO", false, ""}, *this);
}

void MCOneImageTwoChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, AnswerFeedback::ValueLog::AsPressed) ==
                 AnswerFeedback::Verdict::Right;
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine MCOneImageTwoChoicesGM::_CheckAnswer(const AudioClip* clip) {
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

Routine MCOneImageTwoChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(AnswerFeedback::kAfterAnswer);
    ResetButtonStyle();
}

void MCOneImageTwoChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void MCOneImageTwoChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void MCOneImageTwoChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
