/*
 * Plays whole flows that pass through a scene the flow controller does not list, and checks the
 * activity number in the welcome header and the repeat counter kept for the scene's name. The
 * fixture builds three small activity scenes whose welcome panel holds just a header text. The
 * tests set up a flow, let it settle and then read the header, because the text belongs to
 * whichever scene is loaded at that moment.
 */
#include <gtest/gtest.h>

#include "activities/kit/welcome_manager.h"
#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"

namespace talvo {
namespace {

// "SlicingFractions" is an activity scene that is not one of the controller's listed names.
constexpr const char* kSlicing = "SlicingFractions";

struct SceneOutsideTheList : ::testing::Test {
    FlowFixture f;

    SceneOutsideTheList() {
        f.AddScenes({"StartScreen", "MathSelectionScreen"});
        for (const char* name : {"Story", "MCQuestionnaireThreeChoices", kSlicing})
            f.AddScene(name, [](World& w, Node& canvas) {
                Node& panel = w.CreateNode("WelcomePanel", &canvas);
                auto& welcome = panel.AddComponent<WelcomeManager>();
                welcome.secondHeaderText = &w.CreateNode("Header", &panel).AddComponent<Text>();
            });
        f.Start("StartScreen");
    }
    std::string Header() {
        return f.world().FindFirstObjectOfType<WelcomeManager>()->SecondHeaderText()->text;
    }
    void Next() {
        f.gm().LoadNextFlow();
        f.Settle();
    }
};

TEST_F(SceneOutsideTheList, ItIsNumberedLikeAnyActivityAndCountsItsAppearancesWithinAFlow) {
    ASSERT_EQ(f.gm().RepeatCounterOf(kSlicing), -1);
    f.gm().SetupSelectedFlow(
        f.MakeFlow("math", 2, {"Story", kSlicing, "MCQuestionnaireThreeChoices", kSlicing}, "Fractions"));
    f.Settle();
    std::vector<std::string> headers{Header()};
    for (int i = 0; i < 3; ++i) {
        Next();
        headers.push_back(Header());
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Fractions", "Activity 1", "Activity 2", "Activity 3"}));
    EXPECT_EQ(f.log().Count("Missing scene name adding in dict"), 1) << "only when it first leaves";
    // The first leaving creates the entry at 0, so the counter still reads 0 during the second
    // appearance. The second leaving, in the next call, raises it to 1 and ends the flow.
    EXPECT_EQ(f.gm().RepeatCounterOf(kSlicing), 0);
    Next();
    EXPECT_EQ(f.gm().RepeatCounterOf(kSlicing), 1);
    EXPECT_EQ(f.ActiveScene(), "MathSelectionScreen");

    // A new flow counts again from 0, like the listed names.
    f.gm().SetupSelectedFlow(f.MakeFlow("math", 2, {kSlicing}, "Fractions"));
    EXPECT_EQ(f.gm().RepeatCounterOf(kSlicing), 0);
    f.Settle();
    EXPECT_EQ(Header(), "Fractions") << "first in its flow";
}

TEST_F(SceneOutsideTheList, AuthoredIntoTheControllersListItIsResetWithoutALogLine) {
    // A listed name has its counter put to 0 when the flow is set up, so the first leaving already
    // raises it to 1 and has no missing entry to log.
    f.gm().scenesInDisctionary.push_back(kSlicing);
    f.gm().SetupSelectedFlow(f.MakeFlow("math", 2, {kSlicing, kSlicing}));
    f.Settle();
    Next();
    EXPECT_EQ(f.gm().RepeatCounterOf(kSlicing), 1);
    EXPECT_EQ(f.log().Count("Missing scene name adding in dict"), 0);
}

}  // namespace
}  // namespace talvo
