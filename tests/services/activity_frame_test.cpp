/*
 * Tests the helpers that activity scenes share, from opening to end panel. The fixture builds a
 * small game with two plain scenes, one activity scene and an end panel template, and each test
 * brings the flow or scene into the state its helper reads. BeginActivity, ReadSelectionKey and
 * PickHolder cover finding the scene's parts and its content, CategoryAssetSetup picks a callback
 * by subject, and ShowEndPanelOnce closes the activity. Most cases also check what happens when
 * something is absent.
 */
#include "services/activity_frame.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "services/welcome_manager.h"

namespace talvo {
namespace {

// PickHolder is checked by address alone, so the holders can stay empty.
struct Holder : Record {
    std::vector<int> items;
};

class ActivityFrameTest : public ::testing::Test {
  protected:
    // Scenes and the template are registered before Start. The panel gets a position of (12, 34)
    // so that a later test can tell whether its layout survives being placed under the canvas.
    ActivityFrameTest() {
        f.AddScenes({"StartScreen", "MathSelectionScreen"});
        f.AddScene("MCQuestionnaireThreeChoices", [](World& w, Node& canvas) {
            w.CreateNode("Fin", &canvas).SetTag("Fin");
            w.CreateNode("Welcome", &canvas).AddComponent<WelcomeManager>();
        });
        auto panel = f.world().MakeDetachedNode("CongratulatoryPanel");
        panel->SetTag("CongratulatoryPanel");
        panel->rect().anchoredPosition = {12, 34};
        f.world().AddTemplate("Prefabs/CongratulatoryPanel", std::move(panel));
        f.Start("StartScreen");
    }

    FlowFixture f;
};

TEST_F(ActivityFrameTest, StartFindsAndHidesFinAndFindsTheWelcomePanel) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    ActivityStart found = BeginActivity(f.world());
    ASSERT_TRUE(found.finButton);
    EXPECT_FALSE(found.finButton->activeSelf());
    ASSERT_TRUE(found.welcomeManager);
    EXPECT_EQ(found.welcomeManager->node().name(), "Welcome");

    // StartScreen was added without a Fin or a WelcomeManager, so both results must come back
    // empty, with nothing left over from the activity scene.
    f.world().scenes().LoadAsync("StartScreen");
    f.Settle();
    ActivityStart none = BeginActivity(f.world());
    EXPECT_FALSE(none.finButton);
    EXPECT_FALSE(none.welcomeManager);
}

TEST_F(ActivityFrameTest, CategoryDispatchComparesExactly) {
    struct Case {
        std::string category;
        std::string called;
        bool logged;
    };
    // An empty called means that no callback ran. "Math" is refused for its capital letter alone,
    // and the empty category is logged as missing just like an unknown one.
    for (const Case& c :
         {Case{"math", "math", false}, Case{"science", "science", false}, Case{"english", "english", false},
          Case{"Math", "", true}, Case{"", "", true}, Case{"art", "", true}}) {
        f.log().Clear();
        f.gm().SetSelectedCategory(c.category);
        std::string called;
        CategoryAssetSetup(
            f.world(), [&] { called = "math"; }, [&] { called = "science"; }, [&] { called = "english"; });
        EXPECT_EQ(called, c.called) << c.category;
        EXPECT_EQ(f.log().Has("Missing category"), c.logged) << c.category;
    }
    // A manager without English content: nothing happens and nothing is logged.
    f.log().Clear();
    // The category is valid but its callback is null, which is different from an unknown category:
    // the call must be skipped without a log line. The math callback fails the test if it is run
    // by mistake.
    f.gm().SetSelectedCategory("english");
    CategoryAssetSetup(
        f.world(), [] { FAIL(); }, nullptr, nullptr);
    EXPECT_TRUE(f.log().Lines().empty());
}

TEST_F(ActivityFrameTest, SelectionKeyFollowsTheFlowAndPickingNeverReadsPastTheList) {
    // The same scene stands twice in the flow, so its name cannot tell the two visits apart. After
    // LoadNextFlow the second visit reads as repeat counter 1.
    f.gm().SetupSelectedFlow(
        f.MakeFlow("math", 44, {"MCQuestionnaireThreeChoices", "MCQuestionnaireThreeChoices"}));
    f.Settle();
    f.gm().LoadNextFlow();
    f.Settle();
    SelectionKey key = ReadSelectionKey(f.world());
    EXPECT_EQ(key.sceneName, "MCQuestionnaireThreeChoices");
    EXPECT_EQ(key.flowIndex, 44);
    EXPECT_EQ(key.repeatCounter, 1);
    EXPECT_TRUE(key.hasCounter);

    Holder first, second;
    std::vector<const Holder*> math_44 = {&first, &second};
    EXPECT_EQ(PickHolder(f.world(), math_44, key.repeatCounter, "math_44"), &second);
    // Two holders have the indexes 0 and 1, so 2 is the first index past the end. The result is
    // null, and the error names the list, the index and the size.
    EXPECT_EQ(PickHolder(f.world(), math_44, 2, "math_44"), nullptr);
    EXPECT_TRUE(f.log().HasError("math_44 has no content holder at 2 (it holds 2)"));
    std::vector<const Holder*> empty;
    EXPECT_EQ(PickHolder(f.world(), empty, 0, "eng_2"), nullptr);
    EXPECT_EQ(PickHolder(f.world(), math_44, -1, "math_44"), nullptr);

    f.world().scenes().LoadAsync("StartScreen");
    f.Settle();
    SelectionKey screen = ReadSelectionKey(f.world());
    EXPECT_FALSE(screen.hasCounter);
    // The counter reads 0 here although there is none, so hasCounter has to be looked at before
    // the number is trusted as a position.
    EXPECT_EQ(screen.repeatCounter, 0);
}

TEST_F(ActivityFrameTest, FirstElementRuleFallsBackOnEmptyLists) {
    // An empty list gives the element type's default value: an empty string for text and null for
    // a clip pointer.
    EXPECT_EQ(FirstOr(std::vector<std::string>{"cat", "dog"}), "cat");
    EXPECT_EQ(FirstOr(std::vector<std::string>{}), "");
    EXPECT_EQ(FirstOr(std::vector<const AudioClip*>{}), nullptr);
}

TEST_F(ActivityFrameTest, OneEndPanelUnderTheGameCanvas) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    EXPECT_FALSE(EndPanelShown(f.world()));
    EXPECT_TRUE(ShowEndPanelOnce(f.world()));
    // The second call returns false and adds nothing, so the search by tag below still finds a
    // single panel.
    EXPECT_FALSE(ShowEndPanelOnce(f.world()));  // a second routine reaching the end
    std::vector<Node*> panels = f.world().FindAllWithTag("CongratulatoryPanel");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->parent(), f.world().FindWithTag("GameCanvas"));
    EXPECT_EQ(panels[0]->rect().anchoredPosition, (Vec2{12, 34}));  // the authored layout, inside the canvas
    EXPECT_TRUE(EndPanelShown(f.world()));
}

TEST_F(ActivityFrameTest, FormatFixerTurnsEscapePairsIntoTabsAndLineBreaks) {
    // In C++ source "a\\nb" is the four characters a, backslash, n, b; the middle two become one
    // line break.
    EXPECT_EQ(stringFormatFixer("a\\nb"), "a\nb");
    EXPECT_EQ(stringFormatFixer("\\tone\\n\\ttwo"), "\tone\n\ttwo");
    // A backslash followed by b is neither of the two pairs and stays as it is.
    EXPECT_EQ(stringFormatFixer("plain text, a\\b"), "plain text, a\\b");
    // The input is two backslashes and an n. The first backslash is kept, and the second pairs
    // with the n, giving a backslash and then a line break.
    EXPECT_EQ(stringFormatFixer("\\\\n"), "\\\n");
}

}  // namespace
}  // namespace talvo
