/*
 * Runs the content rules on records and components and reads back the warning paths they add.
 * Complete content must add no path, while content with gaps must add an exact list in an exact
 * order. A Warnings object passed to several Rules calls gathers their paths in call order, so the
 * order of the calls is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation_world.h"
#include "support/rule_paths.h"

namespace talvo::presentation_test {
namespace {

using Warnings = RulePaths;

TEST(PresentationRules, StoriesAndStepsWarnOfWhatTheLearnerWouldMiss) {
    PresentationWorld m;
    Warnings full;
    ScriptableStoryItem::Rules(*m.Story("Told", "Text.", m.Clip(1)), full);
    ScriptableStepByStepItems::Rules(*m.Steps("whole", {m.Asset("One", m.Clip(1))}), full);
    EXPECT_TRUE(full.paths.empty());

    Warnings gaps;
    ScriptableStoryItem::Rules(*m.Story("", "", nullptr, WithPicture::No), gaps);
    ScriptableStepByStepItems::Rules(*m.Steps("none", {}), gaps);
    ScriptableStepByStepItems::Rules(
        *m.Steps("gaps", {m.Asset("One", m.Clip(1)), m.Asset("Two", nullptr, WithPicture::No)}), gaps);
    // The last sequence lacks both clip and picture at position 1, and its path stands here twice;
    // position 0 has both and adds none.
    EXPECT_EQ(gaps.paths, (std::vector<std::string>{"/title", "/text", "/voiceOver", "/scriptableImageAssets",
                                                    "/scriptableImageAssets/1", "/scriptableImageAssets/1"}));
}

TEST(PresentationRules, TheDotsNeedTheirTemplateAndTwoPicturesAndTheCardsDeclareTheirBoard) {
    PresentationWorld m;
    Node& node = m.w->CreateNode("Activity");
    auto& steps = node.AddComponent<StepByStepManager>();
    Warnings bare;
    StepByStepManager::Rules(steps, bare);
    EXPECT_EQ(bare.paths, (std::vector<std::string>{"/progressDots", "/progressSprites"}));
    steps.progressDots = &m.w->CreateNode("Dot");
    steps.progressDotsParent = &node;
    steps.progressSprites = {m.Picture("current"), m.Picture("other")};
    Warnings ready;
    StepByStepManager::Rules(steps, ready);
    EXPECT_TRUE(ready.paths.empty());

    auto& cards = node.AddComponent<FlashingCardsGM>();
    cards.flashCardsButtonHandlers.resize(4);
    Warnings board;
    FlashingCardsGM::Rules(cards, board);
    EXPECT_EQ(board.boardField, "flashCardsButtonHandlers");
    // The four entries are default-made by resize, so the 4 comes from the list's length.
    EXPECT_EQ(board.buttons, 4u);
}

}  // namespace
}  // namespace talvo::presentation_test
