#include "activities/matching/image_to_image_gm.h"

#include <algorithm>

#include "activities/kit/activity_start.h"
#include "activities/kit/answer_feedback.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/holder_walk.h"
#include "activities/kit/welcome_hand_over.h"
#include "activities/kit/welcome_manager.h"
#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/matching_board.h"
#include "content/matching.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "services/question_manager.h"
#include "services/shuffler.h"

namespace talvo {

namespace {

using Row = SelectionRow<ImageToImageGM>;
// Flow 2 and every other math flow play math_2; science and english have no row.
const Row kSelection[] = {
    {ActivityCategory::Math, kAnyFlowIndex, "math_2", &ImageToImageGM::math_2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

}  // namespace

std::span<const Row> ImageToImageGM::Selection() {
    return kSelection;
}

void ImageToImageGM::Rules(const ImageToImageGM& gm, RuleReport& report) {
    report.Board("leftOptions", gm.leftOptions.size());
}

void ImageToImageGM::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void ImageToImageGM::CategoryAssetSetup() {
    selectedAsset = nullptr;
    selectedHolder = ContentSelection::Choose(*this, Selection()).holder;
    if (!selectedHolder) return;
    const auto& sets = selectedHolder->matchingImageToImageHolder;
    int at = matchingImageToImageHolderIndex;
    if (at >= 0 && static_cast<std::size_t>(at) < sets.size() && sets[static_cast<std::size_t>(at)])
        selectedAsset = sets[static_cast<std::size_t>(at)];
    else
        MatchingBoard::ReportMissingSet(*this, selectedHolder->id, at, sets.size());
}

void ImageToImageGM::AssembleAssets() {
    Shuffler::Shuffle(world(), leftOptions);
    Shuffler::Shuffle(world(), rightOptions);
    const Set* set = selectedAsset;
    if (set) {
        if (question && !set->instructions.empty()) question->text = set->instructions;
        if (const AudioClip* clip = WelcomeHandOver::TakeQuestionClip(set->questionVO, questionManager.get(),
                                                                      welcomeManager.get()))
            questionVO = clip;
    }
    const std::string scene = LoadingManager::ActiveSceneName(world());
    std::size_t pairs = set ? std::min(set->leftColumn.size(), set->rightColumn.size()) : 0;
    if (set && pairs < leftOptions.size())
        MatchingBoard::ReportShortSet(*this, set->id, pairs, leftOptions.size());
    if (rightOptions.size() < leftOptions.size())
        LogError(scene + ": " + std::to_string(leftOptions.size()) + " left items for " +
                 std::to_string(rightOptions.size()) +
                 " right items; the left items without a partner are hidden");
    pairsOnBoard_ = 0;
    for (std::size_t i = 0; i < leftOptions.size(); ++i) {
        const ScriptableImageAssets* a = i < pairs ? set->leftColumn[i] : nullptr;
        const ScriptableImageAssets* b = i < pairs ? set->rightColumn[i] : nullptr;
        if (i < pairs && (!a || !b))
            LogError(scene + ": set " + set->id + " pair " + std::to_string(i) +
                     " lacks a picture record; its items are hidden");
        bool partner = i < rightOptions.size();
        MatchingBoard::Show(leftOptions[i], a && b && partner);
        if (partner) MatchingBoard::Show(rightOptions[i], a && b);
        if (!a || !b || !partner) continue;
        ++pairsOnBoard_;
        // Each step only when its source is there; a skipped step keeps what the item had.
        if (a->imageAsset) MatchingBoard::SetPicture(leftOptions[i], 0, a->imageAsset);
        if (b->imageAsset) MatchingBoard::SetPicture(rightOptions[i], 0, b->imageAsset);
        if (b->objectName.empty())
            LogError(scene + ": picture " + b->id + " has no objectName; its items keep their earlier key");
        if (a->voiceOver.empty())
            LogError(scene + ": picture " + a->id + " has no voiceOver; its match is silent");
        if (LineHandler* connector = MatchingBoard::ConnectorOf(leftOptions[i])) {
            if (!b->objectName.empty()) connector->SetCorrectAnswer(b->objectName[0]);
            if (!a->voiceOver.empty()) connector->SetAudioAnswer(a->voiceOver[0]);
            connector->SetImageToImageGM(this);
        }
        if (LineHandlerEnd* end = MatchingBoard::EndAt(rightOptions[i], 1))
            if (!b->objectName.empty()) end->SetCorrectAnswer(b->objectName[0]);
    }
}

void ImageToImageGM::CorrectMatch(const AudioClip* clip) {
    ++correctAnswers;
    StartRoutine(_CorrectMatch(clip));
}

Routine ImageToImageGM::_CorrectMatch(const AudioClip* clip) {
    if (clip) {
        co_await Wait(AnswerFeedback::kBeforeClip);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length + AnswerFeedback::kAfterAnswer);
    }
    if (correctAnswers < pairsOnBoard_) co_return;
    // The first routine through here closes the set; a later one finds the count at 0.
    correctAnswers = 0;
    MatchingBoard::HideLines(leftOptions);
    co_await Wait(1.25);
    if (selectedHolder)
        CheckIfPlayerFinishedTheWholeHolder();
    else if (!EndPanel::Shown(world()))
        ShowEndPanel();
}

void ImageToImageGM::CheckIfPlayerFinishedTheWholeHolder() {
    std::size_t sets = selectedHolder ? selectedHolder->matchingImageToImageHolder.size() : 0;
    if (HolderWalk::Advance(world(), matchingImageToImageHolderIndex, sets) == HolderWalk::Step::NextSet)
        ResetWordsToImageActivity();
}

void ImageToImageGM::ResetWordsToImageActivity() {
    MatchingBoard::ResetConnectors(leftOptions);
    CategoryAssetSetup();
    if (!selectedAsset && selectedHolder) {
        // An empty place in the holder: go on with the next set rather than stall.
        CheckIfPlayerFinishedTheWholeHolder();
        return;
    }
    AssembleAssets();
}

void ImageToImageGM::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
