#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/rule_report.h"
#include "presentation_world.h"

namespace talvo::presentation_test {
namespace {

/// Collects the paths that a type's rules warn about, and the board it declares.
struct Warnings : RuleReport {
    std::vector<std::string> paths;
    std::string boardField;
    std::size_t buttons = 0;
    void Warning(const std::string& path, const std::string&, const std::string&) override {
        paths.push_back(path);
    }
    void Error(const std::string& path, const std::string&, const std::string&) override {
        paths.push_back("error " + path);
    }
    std::string Quote(const std::string& text) const override { return "\"" + text + "\""; }
    bool HasScene(const std::string&) const override { return true; }
    bool Answers(const std::string&, const std::string&, AnswerRule) const override { return true; }
    void Board(const std::string& field, std::size_t count) override {
        boardField = field;
        buttons = count;
    }
};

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
    EXPECT_EQ(board.buttons, 4u);
}

}  // namespace
}  // namespace talvo::presentation_test
