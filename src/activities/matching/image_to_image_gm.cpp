/*
 * Sets up a matching board with pictures on both sides and leaves the progress through the
 * holder's sets to MatchingWalk. AssembleAssets puts the selected set on the board: it hides items
 * without a complete pair and gives both ends of a pair the same key. A correct line comes back
 * through CorrectMatch, which passes it to the walk.
 */
#include "activities/matching/image_to_image_gm.h"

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

using Row = SelectionRow<ImageToImageGM>;
// Flow 2 and every other math flow play math_2; science and english have no row.
const Row kSelection[] = {
    {ActivityCategory::Math, kAnyFlowIndex, "math_2", &ImageToImageGM::math_2, HolderAt::RepeatCounter,
     InstructionHandOver::No},
};

// Member pointers tell the walk where this manager keeps its holder, sets and index. They are
// constexpr because the walk takes them as a template argument.
constexpr MatchingHolderFields<ImageToImageGM> kHolder{
    &ImageToImageGM::selectedHolder, &MatchingImageToImageHolder::matchingImageToImageHolder,
    &ImageToImageGM::matchingImageToImageHolderIndex};
using Walk = MatchingWalk<ImageToImageGM, kHolder>;

}  // namespace

// The span refers to a static table, so it stays valid after the call.
std::span<const Row> ImageToImageGM::Selection() {
    return kSelection;
}

void ImageToImageGM::Start() {
    Walk::Start(*this);
}

void ImageToImageGM::AssembleAssets() {
    MatchingBoard::Arrange(world(), leftOptions, rightOptions, MatchingBoard::RightColumn::Shuffled);
    const Set* set = selectedAsset;
    if (set) {
        if (question && !set->instructions.empty()) question->text = set->instructions;
        Walk::TakeQuestionClip(*this, set->questionVO);
    }
    const std::string scene = LoadingManager::ActiveSceneName(world());
    // The shorter column sets the limit: 3 left and 5 right pictures make 3 pairs, and with 4 left
    // items the shortage is reported and the fourth is hidden. Without a set there are 0 pairs.
    std::size_t pairs = set ? std::min(set->leftColumn.size(), set->rightColumn.size()) : 0;
    if (set && pairs < leftOptions.size())
        MatchingBoard::ReportShortSet(*this, set->id, pairs, leftOptions.size());
    if (rightOptions.size() < leftOptions.size())
        MatchingBoard::ReportUnpartnered(*this, leftOptions.size(), rightOptions.size());
    // Starts from zero for every assembled set and counts only pairs that are shown complete.
    pairsOnBoard_ = 0;
    for (std::size_t i = 0; i < leftOptions.size(); ++i) {
        // Past the last pair both pointers stay null, so the same test that catches a missing
        // record also hides surplus items.
        const ScriptableImageAssets* a = i < pairs ? set->leftColumn[i] : nullptr;
        const ScriptableImageAssets* b = i < pairs ? set->rightColumn[i] : nullptr;
        if (i < pairs && (!a || !b))
            LogError(scene + ": set " + set->id + " pair " + std::to_string(i) +
                     " lacks a picture record; its items are hidden");
        bool partner = i < rightOptions.size();
        // A left item needs a right partner as well as both pictures; otherwise the learner would
        // see an item with nothing to connect to.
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
        // The left connector and the right end both get the right picture's first name, which is
        // what makes them a pair. The clip for the match comes from the left picture.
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
    Walk::CorrectMatch(*this, clip);
}

}  // namespace talvo
