/*
 * Fills a board of pictures and words from one set and gives both ends of a pair the same word to
 * match on. Start hands over to MatchingWalk, which picks a holder or a single set from the two
 * tables here and then calls back into AssembleAssets. Correct lines return through CorrectMatch
 * to the walk, which compares their count with the pairs on the board. With a holder, the walk
 * assembles the board again for each further set.
 */
#include "activities/matching/matching_words_to_image_manager.h"

#include <algorithm>

#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_board.h"
#include "activities/matching/matching_walk.h"
#include "flow/loading_manager.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

using M = MatchingWordsToImageManager;
// Only flows named here play holders: Science at flow 54 takes science_5v2, while Science at flow
// 3 finds no row and falls through to science_3 below. An any-flow row here would keep its
// category from reaching the set rows that way.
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

// Member pointers through which the walk stores the chosen holder, reads its sets and advances the
// index. It is constexpr because it is passed as a template argument.
constexpr MatchingHolderFields<M> kHolder{&M::selectedAssetHolder, &M::Holder::matchingImageToWordsHolder,
                                          &M::matchingWordsToImageHolderIndex};
using Walk = MatchingWalk<M, kHolder>;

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

void MatchingWordsToImageManager::Start() {
    Walk::Start(*this);
}

void MatchingWordsToImageManager::AssembleAssets() {
    MatchingBoard::Arrange(world(), leftOptions, rightOptions, MatchingBoard::RightColumn::Shuffled);
    const Set* set = selectedAsset;
    if (set) {
        if (question) question->text = set->question;
        if (topic) topic->text = set->topic;
        Walk::TakeQuestionClip(*this, set->questionVO);
    }
    const std::string scene = LoadingManager::ActiveSceneName(world());
    // The shorter column decides: 4 pictures and 3 words make 3 pairs, so a fourth left item is
    // hidden and the shortage reported. Without a set this is 0 and both columns end up hidden.
    std::size_t pairs = set ? std::min(set->leftColumn.size(), set->rightColumn.size()) : 0;
    if (set && pairs < leftOptions.size())
        MatchingBoard::ReportShortSet(*this, set->id, pairs, leftOptions.size());
    // Counted afresh for each set. Only left items with a picture count, so a gap in the data does
    // not leave the set waiting for a match nobody can make.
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
        // The right-hand item with this index receives the same string below.
        connector->SetCorrectAnswer(set->rightColumn[i]);
        if (picture->voiceOver.empty())
            LogError(scene + ": picture " + picture->id + " has no voiceOver; its match is silent");
        connector->SetAudioAnswer(picture->voiceOver.empty() ? nullptr : picture->voiceOver[0]);
        connector->SetMatchingWordsToImageManager(this);
    }
    for (std::size_t i = 0; i < rightOptions.size(); ++i) {
        // Words beyond the last pair stay visible as extra wrong choices: with 3 pictures and 5
        // words, words 3 and 4 have no partner. A word whose picture is null is hidden with it.
        // Testing i >= pairs first also keeps leftColumn[i] within bounds.
        bool shown = set && i < set->rightColumn.size() && (i >= pairs || set->leftColumn[i]);
        MatchingBoard::Show(rightOptions[i], shown);
        if (!shown) continue;
        MatchingBoard::SetLabel(rightOptions[i], 1, set->rightColumn[i]);
        if (LineHandlerEnd* end = MatchingBoard::EndAt(rightOptions[i], 0))
            end->SetCorrectAnswer(set->rightColumn[i]);
    }
}

void MatchingWordsToImageManager::CorrectMatch(const AudioClip* clip) {
    Walk::CorrectMatch(*this, clip);
}

}  // namespace talvo
