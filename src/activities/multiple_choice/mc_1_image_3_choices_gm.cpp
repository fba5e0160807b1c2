#include "activities/multiple_choice/mc_1_image_3_choices_gm.h"

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/content_selection.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/multiple_choice/four_choice_rule.h"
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

void MC1Image3ChoicesGM::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

namespace {

using Row = SelectionRow<MC1Image3ChoicesGM>;

const Row kSelection[] = {
    // Every appearance in flow 44 plays the first holder.
    {ActivityCategory::Math, 44, "math_44", &MC1Image3ChoicesGM::math_44, HolderAt::First,
     InstructionHandOver::No},
    // Flow 23 is served by the list named 2.
    {ActivityCategory::Math, 23, "math_2", &MC1Image3ChoicesGM::math_2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::Math, kAnyFlowIndex, "math_14", &MC1Image3ChoicesGM::math_14, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::English, kAnyFlowIndex, "eng_1", &MC1Image3ChoicesGM::eng_1, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

}  // namespace

std::span<const Row> MC1Image3ChoicesGM::Selection() {
    return kSelection;
}

std::vector<NamedTable> MC1Image3ChoicesGM::Tables() {
    return {FourChoiceRule::Describe()};
}

void MC1Image3ChoicesGM::Rules(const MC1Image3ChoicesGM& gm, RuleReport& report) {
    report.Board("choiceButtonHandlers", gm.choiceButtonHandlers.size());
}

void MC1Image3ChoicesGM::CategoryAssetSetup() {
    ContentSelection::ChooseItems(*this, Selection(), &Holder::mC_1_Image_3_ChoicesHolder, selectedAsset,
                                  currentQuestionIndex);
}

void MC1Image3ChoicesGM::AssembleAssets() {
    std::string scene = LoadingManager::ActiveSceneName(world());
    const Question* q = MultipleChoiceButtons::QuestionAt(selectedAsset, currentQuestionIndex, *this, scene);
    if (!q) {
        MultipleChoiceButtons::HideAll(choiceButtonHandlers);
        return;
    }
    if (mcQuestion) mcQuestion->text = q->question;
    MultipleChoiceButtons::ShowQuestionPicture(*this, scene, currentQuestionIndex, q->objects, mcImage.get());
    questionVO =
        WelcomeHandOver::TakeQuestionClip(q->questionVO, questionManager.get(), welcomeManager.get());
    answer = q->answer;
    std::vector<const ScriptableMCChoice*> shuffled = q->scriptableMCChoice;
    Shuffler::Shuffle(world(), shuffled);
    for (auto& button : choiceButtonHandlers)
        if (button) button->SetMC1Image3ChoicesGM(this);
    MultipleChoiceButtons::Fill(choiceButtonHandlers, shuffled,
                                {scene, scene + ": a choice has no text", "", false, ""}, *this);
}

void MC1Image3ChoicesGM::CheckAnswer(std::string buttonValue, const AudioClip* audioClip) {
    bool right = AnswerFeedback::Judge(*this, buttonValue, answer, AnswerFeedback::ValueLog::Normalised) ==
                 AnswerFeedback::Verdict::Right;
    MakeButtonsUniteractable();
    StartRoutine(right ? _CheckAnswer(audioClip) : _WrongAnswer(audioClip));
}

Routine MC1Image3ChoicesGM::_CheckAnswer(const AudioClip* clip) {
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
        FourChoiceRule::Apply(LoadingManager::ActiveSceneName(world()));
        ShowEndPanel();
    }
}

Routine MC1Image3ChoicesGM::_WrongAnswer(const AudioClip* clip) {
    AnswerFeedback::PlayEffect(AnswerFeedback::Verdict::Wrong);
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length);
    }
    co_await Wait(AnswerFeedback::kAfterAnswer);
    ResetButtonStyle();
}

void MC1Image3ChoicesGM::MakeButtonsUniteractable() {
    MultipleChoiceButtons::MakeUninteractable(choiceButtonHandlers);
}

void MC1Image3ChoicesGM::ResetButtonStyle() {
    MultipleChoiceButtons::ResetStyle(choiceButtonHandlers);
}

void MC1Image3ChoicesGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
