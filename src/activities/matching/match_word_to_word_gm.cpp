/*
 * Fills the word-to-word board from the selected set and hands correct matches on to the shared
 * walk. Start and CorrectMatch delegate to MatchingWalk, a friend of the class and so able to
 * reach the private AssembleAssets. That method orders the columns, then writes the words, key and
 * clip of pair i onto the items at index i. When a line is released, LineHandler compares its key
 * with the one on the LineHandlerEnd and, on a match, returns its clip through CorrectMatch.
 */
#include "activities/matching/match_word_to_word_gm.h"

#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_board.h"
#include "activities/matching/matching_walk.h"
#include "flow/loading_manager.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

using Row = SelectionRow<MatchWordToWordGM>;
// Each row ties a category and flow index to the list that holds its sets: English at index 2
// names eng_2, and the kAnyFlowIndex row names eng_1.
const Row kSelection[] = {
    {ActivityCategory::English, 2, "eng_2", &MatchWordToWordGM::eng_2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
    {ActivityCategory::English, kAnyFlowIndex, "eng_1", &MatchWordToWordGM::eng_1, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

using Walk = MatchingWalk<MatchWordToWordGM>;

}  // namespace

std::span<const Row> MatchWordToWordGM::Selection() {
    return kSelection;
}

void MatchWordToWordGM::Start() {
    Walk::Start(*this);
}

void MatchWordToWordGM::AssembleAssets() {
    const Set* set = selectedAsset;
    if (set) {
        if (question) question->text = set->question;
        if (topic) topic->text = set->topic;
        Walk::TakeQuestionClip(*this, set->questionVO);
    }
    // Runs before the loop because pair i goes to whichever items stand at index i afterwards. The
    // order decides where a pair appears; the key ties its two ends together.
    MatchingBoard::Arrange(world(), leftOptions, rightOptions, MatchingBoard::RightColumn::Reversed);

    const std::string scene = LoadingManager::ActiveSceneName(world());
    const auto* pairs = set ? &set->scriptableMatchingWordsToWordsPairs : nullptr;
    // Without a set the count is 0, so the loop hides every left item and no pair is counted.
    std::size_t count = pairs ? pairs->size() : 0;
    if (set && count < leftOptions.size())
        MatchingBoard::ReportShortSet(*this, set->id, count, leftOptions.size());
    if (rightOptions.size() < leftOptions.size())
        MatchingBoard::ReportUnpartnered(*this, leftOptions.size(), rightOptions.size());
    // Counted afresh for each set, since this is the number of matches that completes it. With
    // four whole pairs, four left items and three right items it ends at 3, and the fourth left
    // item is hidden.
    pairsOnBoard_ = 0;
    for (std::size_t i = 0; i < leftOptions.size(); ++i) {
        const ScriptableMatchingWordsToWordsPair* pair = i < count ? (*pairs)[i] : nullptr;
        bool whole = pair && !pair->wordLeftColumn.empty() && !pair->wordRightColumn.empty();
        // Testing i < count first also guarantees that set is not null when its id is read.
        if (i < count && !whole)
            LogError(scene + ": set " + set->id + " pair " + std::to_string(i) +
                     (pair ? " lacks its left or right word" : " is not set") + "; its items are hidden");
        bool partner = i < rightOptions.size();
        MatchingBoard::Show(leftOptions[i], whole && partner);
        if (partner) MatchingBoard::Show(rightOptions[i], whole);
        if (!whole || !partner) continue;
        ++pairsOnBoard_;
        // The left word is the key on both ends, so two pairs with the same left word accept each
        // other's right item.
        const std::string& key = pair->wordLeftColumn[0];
        MatchingBoard::SetLabel(leftOptions[i], 0, key);
        if (LineHandler* connector = MatchingBoard::ConnectorOf(leftOptions[i])) {
            connector->SetCorrectAnswer(key);
            if (pair->voiceOver.empty())
                LogError(scene + ": pair " + pair->id + " has no voiceOver; its match is silent");
            // An empty list sets null explicitly, so the connector cannot keep the clip of an
            // earlier set.
            connector->SetAudioAnswer(pair->voiceOver.empty() ? nullptr : pair->voiceOver[0]);
            connector->SetMatchWordToWordGM(this);
        }
        MatchingBoard::SetLabel(rightOptions[i], 1, pair->wordRightColumn[0]);
        if (LineHandlerEnd* end = MatchingBoard::EndAt(rightOptions[i], 0)) end->SetCorrectAnswer(key);
    }
}

// Reached from LineHandler::TellManager when the active scene is "MatchingWordsToWords"; the clip
// is null for a pair without a voice-over.
void MatchWordToWordGM::CorrectMatch(const AudioClip* clip) {
    Walk::CorrectMatch(*this, clip);
}

}  // namespace talvo
