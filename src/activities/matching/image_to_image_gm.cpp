#include "activities/matching/image_to_image_gm.h"

#include <algorithm>

#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/matching_board.h"
#include "activities/multiple_choice/answer_feedback.h"
#include "content/matching.h"
#include "flow/loading_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"
#include "services/activity_frame.h"
#include "services/question_manager.h"
#include "services/shuffler.h"
#include "services/welcome_manager.h"

namespace talvo {

void ImageToImageGM::Start() {
    ActivityStart start = BeginActivity(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void ImageToImageGM::CategoryAssetSetup() {
    talvo::CategoryAssetSetup(
        world(), [this] { sortAssetsMath(); }, nullptr, nullptr);
}

void ImageToImageGM::sortAssetsMath() {
    SelectionKey key = ReadSelectionKey(world());
    selectedAsset = nullptr;
    selectedHolder = PickHolder(world(), math_2, key.repeatCounter, key.sceneName + ": math_2");
    if (!selectedHolder) return;
    selectedAsset =
        PickHolder(world(), selectedHolder->matchingImageToImageHolder, matchingImageToImageHolderIndex,
                   key.sceneName + ": holder " + selectedHolder->id);
}

void ImageToImageGM::AssembleAssets() {
    Shuffler::Shuffle(world(), leftOptions);
    Shuffler::Shuffle(world(), rightOptions);
    const Set* set = selectedAsset;
    if (set) {
        if (question && !set->instructions.empty()) question->text = set->instructions;
        if (const AudioClip* clip = AnswerFeedback::TakeQuestionClip(set->questionVO, questionManager.get(),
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
        co_await Wait(0.25);
        AnswerFeedback::Speak(clip);
        co_await Wait(clip->length + 0.5);
    }
    if (correctAnswers < pairsOnBoard_) co_return;
    // The first routine through here closes the set; a later one finds the count at 0.
    correctAnswers = 0;
    MatchingBoard::HideLines(leftOptions);
    co_await Wait(1.25);
    if (selectedHolder)
        CheckIfPlayerFinishedTheWholeHolder();
    else if (!EndPanelShown(world()))
        ShowEndPanel();
}

void ImageToImageGM::CheckIfPlayerFinishedTheWholeHolder() {
    ++matchingImageToImageHolderIndex;
    if (selectedHolder && matchingImageToImageHolderIndex <
                              static_cast<int>(selectedHolder->matchingImageToImageHolder.size())) {
        ResetWordsToImageActivity();
        return;
    }
    if (!EndPanelShown(world())) ShowEndPanel();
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
    talvo::ShowEndPanel(world());
}

}  // namespace talvo
