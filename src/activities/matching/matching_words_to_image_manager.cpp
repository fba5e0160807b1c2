#include "activities/matching/matching_words_to_image_manager.h"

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

using M = MatchingWordsToImageManager;
const SelectionRow<M> kHolderRows[] = {
    {ActivityCategory::Science, 54, "science_5v2", &M::science_5v2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::English, 1, "eng_1v2", &M::eng_1v2, HolderAt::RepeatCounter, InstructionHandOver::No},
};
const SelectionRow<M, M::Set> kSetRows[] = {
    {ActivityCategory::Science, kAnyFlowIndex, "science_3", &M::science_3, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::English, kAnyFlowIndex, "eng_1", &M::eng_1, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

}  // namespace

std::span<const SelectionRow<M>> MatchingWordsToImageManager::HolderSelection() {
    return kHolderRows;
}

std::span<const SelectionRow<M, M::Set>> MatchingWordsToImageManager::SetSelection() {
    return kSetRows;
}

std::vector<NamedTable> MatchingWordsToImageManager::Tables() {
    NamedTable selection{"selection", {}};
    for (const auto& row : HolderSelection()) selection.rows.push_back(row.Describe());
    for (const auto& row : SetSelection()) selection.rows.push_back(row.Describe());
    return {selection};
}

void MatchingWordsToImageManager::Rules(const MatchingWordsToImageManager& gm, RuleReport& report) {
    report.Board("leftOptions", gm.leftOptions.size());
}

void MatchingWordsToImageManager::Start() {
    ActivityStart start = ActivityStart::Begin(world());
    finButton = start.finButton;
    welcomeManager = start.welcomeManager;
    CategoryAssetSetup();
    AssembleAssets();
}

void MatchingWordsToImageManager::CategoryAssetSetup() {
    selectedAsset = nullptr;
    selectedAssetHolder = nullptr;
    ActivityCategory category = ContentSelection::ReadCategory(world());
    if (category == ActivityCategory::Missing) return;
    if (!ContentSelection::RowFor(HolderSelection(), category,
                                  ContentSelection::ReadKey(world()).flowIndex)) {
        selectedAsset = ContentSelection::Choose(*this, SetSelection()).holder;
        return;
    }
    selectedAssetHolder = ContentSelection::Choose(*this, HolderSelection()).holder;
    if (!selectedAssetHolder) return;
    const auto& sets = selectedAssetHolder->matchingImageToWordsHolder;
    int at = matchingWordsToImageHolderIndex;
    if (at >= 0 && static_cast<std::size_t>(at) < sets.size() && sets[static_cast<std::size_t>(at)])
        selectedAsset = sets[static_cast<std::size_t>(at)];
    else
        MatchingBoard::ReportMissingSet(*this, selectedAssetHolder->id, at, sets.size());
}

void MatchingWordsToImageManager::AssembleAssets() {
    Shuffler::Shuffle(world(), leftOptions);
    Shuffler::Shuffle(world(), rightOptions);
    const Set* set = selectedAsset;
    if (set) {
        if (question) question->text = set->question;
        if (topic) topic->text = set->topic;
        if (const AudioClip* clip = WelcomeHandOver::TakeQuestionClip(set->questionVO, questionManager.get(),
                                                                      welcomeManager.get()))
            questionVO = clip;
    }
    const std::string scene = LoadingManager::ActiveSceneName(world());
    std::size_t pairs = set ? std::min(set->leftColumn.size(), set->rightColumn.size()) : 0;
    if (set && pairs < leftOptions.size())
        MatchingBoard::ReportShortSet(*this, set->id, pairs, leftOptions.size());
    pairsOnBoard_ = 0;
    for (std::size_t i = 0; i < leftOptions.size(); ++i) {
        const ScriptableImageAssets* picture = i < pairs ? set->leftColumn[i] : nullptr;
        if (i < pairs && !picture)
            LogError(scene + ": set " + set->id + " has no picture for pair " + std::to_string(i) +
                     "; its items are hidden");
        MatchingBoard::Show(leftOptions[i], picture != nullptr);
        if (!picture) continue;
        ++pairsOnBoard_;
        MatchingBoard::SetPicture(leftOptions[i], 0, picture->imageAsset);
        LineHandler* connector = MatchingBoard::ConnectorOf(leftOptions[i]);
        if (!connector) continue;
        connector->SetCorrectAnswer(set->rightColumn[i]);
        if (picture->voiceOver.empty())
            LogError(scene + ": picture " + picture->id + " has no voiceOver; its match is silent");
        connector->SetAudioAnswer(picture->voiceOver.empty() ? nullptr : picture->voiceOver[0]);
        connector->SetMatchingWordsToImageManager(this);
    }
    for (std::size_t i = 0; i < rightOptions.size(); ++i) {
        bool shown = set && i < set->rightColumn.size() && (i >= pairs || set->leftColumn[i]);
        MatchingBoard::Show(rightOptions[i], shown);
        if (!shown) continue;
        MatchingBoard::SetLabel(rightOptions[i], 1, set->rightColumn[i]);
        if (LineHandlerEnd* end = MatchingBoard::EndAt(rightOptions[i], 0))
            end->SetCorrectAnswer(set->rightColumn[i]);
    }
}

void MatchingWordsToImageManager::CorrectMatch(const AudioClip* clip) {
    ++correctAnswers;
    StartRoutine(_CorrectMatch(clip));
}

Routine MatchingWordsToImageManager::_CorrectMatch(const AudioClip* clip) {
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
    if (selectedAssetHolder)
        CheckIfPlayerFinishedTheWholeHolder();
    else if (!EndPanel::Shown(world()))
        ShowEndPanel();
}

void MatchingWordsToImageManager::CheckIfPlayerFinishedTheWholeHolder() {
    std::size_t sets = selectedAssetHolder ? selectedAssetHolder->matchingImageToWordsHolder.size() : 0;
    if (HolderWalk::Advance(world(), matchingWordsToImageHolderIndex, sets) == HolderWalk::Step::NextSet)
        ResetWordsToImageActivity();
}

void MatchingWordsToImageManager::ResetWordsToImageActivity() {
    MatchingBoard::ResetConnectors(leftOptions);
    CategoryAssetSetup();
    if (!selectedAsset && selectedAssetHolder) {
        // An empty place in the holder: go on with the next set rather than stall.
        CheckIfPlayerFinishedTheWholeHolder();
        return;
    }
    AssembleAssets();
}

void MatchingWordsToImageManager::ShowEndPanel() {
    EndPanel::Show(world());
}

}  // namespace talvo
