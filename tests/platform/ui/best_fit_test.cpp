// Labels that shrink to fit: measured with the demo pack's font, drawn smaller when too long,
// never below their minimum, and reported by the check when not even that fits.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/node.h"
#include "platform/core/rule_report.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

const std::string kFonts = std::string(TALVO_SOURCE_DIR) + "/content/demo/fonts";

// Collects warnings and errors alike in one string, so an empty string means that neither was
// reported.
struct Notes : RuleReport {
    std::string said;
    void Warning(const std::string& path, const std::string& expected, const std::string& found) override {
        said += path + ": " + expected + ", " + found + "\n";
    }
    void Error(const std::string& path, const std::string& expected, const std::string& found) override {
        Warning(path, expected, found);
    }
    std::string Quote(const std::string& text) const override { return '"' + text + '"'; }
    bool HasScene(const std::string&) const override { return true; }
    bool Answers(const std::string&, const std::string&, AnswerRule) const override { return true; }
};

struct BestFit : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Text* label = nullptr;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use the
        // label while it is still null.
        ASSERT_TRUE(tw->System<TextMetrics>().LoadFontFolder(kFonts));
        Node& n = tw->CreateNode("Praise", &canvas.node());
        n.rect().sizeDelta = {1240, 230};
        label = &n.AddComponent<Text>();
        label->fontSize = 100;
        label->bold = true;
        label->bestFit = true;
        label->minFontSize = 56;
    }
    // Steps once so that changes to the label take effect, then returns the size of the first text
    // in the draw list. The fixture has a single label, so that is the one found; 0 means no text
    // was drawn and fails the size checks.
    float Drawn() {
        tw.Step();
        for (const DrawCommand& c : BuildDrawList(tw.world()).commands)
            if (c.kind == DrawCommand::Kind::Text) return c.fontSize;
        return 0;
    }
};

TEST_F(BestFit, ShortTextKeepsItsSizeLongTextShrinksButNotBelowTheMinimum) {
    label->text = "Great job!";
    EXPECT_FLOAT_EQ(Drawn(), 100);
    label->text = "Hooray, you finished every question today!";
    float smaller = Drawn();
    EXPECT_LT(smaller, 100);
    EXPECT_GE(smaller, 56);
    // At the size drawn it fits the box, one step larger it does not.
    TextMetrics& m = tw->System<TextMetrics>();
    constexpr bool kBold = true;  // as the label draws
    Vec2 at = m.Measure(label->text, smaller, 1240, kBold);
    EXPECT_LE(at.y, 230.5f);
    EXPECT_GT(m.Measure(label->text, smaller + 1, 1240, kBold).y, 230.5f);
    label->bestFit = false;
    EXPECT_FLOAT_EQ(Drawn(), 100);
}

TEST_F(BestFit, TheCheckWarnsOnlyWhenNotEvenTheMinimumFits) {
    Notes fits;
    label->text = "Wonderful work!";
    Text::Rules(*label, fits);
    EXPECT_EQ(fits.said, "");
    Notes tooLong;
    // The spaces let the text wrap between the three words, yet it must still be too much for the
    // box at 56.
    label->text = std::string(30, 'W') + " " + std::string(30, 'W') + " " + std::string(30, 'W');
    Text::Rules(*label, tooLong);
    // Only parts of the message are matched: the field it names, then the minimum size and the box
    // it was tried in.
    EXPECT_NE(tooLong.said.find("/text: a text that fits its label"), std::string::npos) << tooLong.said;
    EXPECT_NE(tooLong.said.find("at size 56 in a 1240 x 230 label"), std::string::npos) << tooLong.said;
}

// A label without best fit is checked at its one size; a stretched one inside a sized parent
// at the parent's size; one stretched over the screen only when played.
TEST_F(BestFit, TheCheckMeasuresLabelsWithoutBestFitAndStretchedOnes) {
    const std::string longWords = "Hippopotamus rhinoceros crocodile";
    label->text = longWords;
    label->bestFit = false;
    label->fontSize = 160;
    Notes oneSize;
    Text::Rules(*label, oneSize);
    EXPECT_NE(oneSize.said.find("at size 160 in a 1240 x 230 label"), std::string::npos) << oneSize.said;

    Node& card = tw->CreateNode("Card", &label->node());
    card.rect().anchorMin = {0, 0};
    card.rect().anchorMax = {1, 1};
    card.rect().sizeDelta = {-40, -30};
    Text& word = card.AddComponent<Text>();
    word.fontSize = 160;
    word.text = longWords;
    Notes stretched;
    Text::Rules(word, stretched);
    EXPECT_NE(stretched.said.find("in a 1200 x 200 label"), std::string::npos) << stretched.said;

    label->node().rect().anchorMin = {0, 0};
    label->node().rect().anchorMax = {1, 1};
    Notes played;
    Text::Rules(word, played);
    EXPECT_EQ(played.said, "") << "sized by the screen: not known to the check";
}

}  // namespace
}  // namespace talvo
