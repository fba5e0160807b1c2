/*
 * Drives GameManager through whole flows in a world of plain scenes and checks where each step
 * lands and what it counts. A flow enters through SetupSelectedFlow, directly or by way of a
 * CardHandler; LoadNextFlow then moves one scene at a time until the flow ends at the selection
 * screen of its category. Scene changes take several frames, so a test settles before it reads the
 * active scene, while counters and selection can be read at once.
 */
#include "flow/game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flow/card_handler.h"
#include "flow/flow_fixture.h"
#include "platform/core/node.h"

namespace talvo {
namespace {

// The last three are where finished flows of the categories "math", "science" and "english" return
// to; CategorySelectionScreen takes those of any other category.
const std::vector<std::string> kScreens = {"StartScreen", "CategorySelectionScreen", "MathSelectionScreen",
                                           "ScienceSelectionScreen", "EnglishSelectionScreen"};

// Every test starts on ScienceSelectionScreen with the services running and no flow selected.
class GameManagerTest : public ::testing::Test {
  protected:
    GameManagerTest() {
        f.AddScenes(kScreens);
        f.AddScenes({"MCQuestionnaireThreeChoices", "Story", "Unlisted", "Friction"});
        f.Start("ScienceSelectionScreen");
    }

    // What an activity in the active scene reads as its repeat counter.
    int Counter() { return std::max(0, f.gm().RepeatCounterOf(LoadingManager::ActiveSceneName(f.world()))); }

    // One press of "next", followed by the wait for the scene it leads to.
    void Next() {
        f.gm().LoadNextFlow();
        f.Settle();
    }

    FlowFixture f;
};

TEST_F(GameManagerTest, RepeatCountersRiseWithEachAppearanceAndResetWithANewCard) {
    // One scene three times with another in between, so a counter kept per name can be told from
    // the position in the flow.
    const ScriptableFlow* flow = f.MakeFlow("science", 44,
                                            {"MCQuestionnaireThreeChoices", "Story",
                                             "MCQuestionnaireThreeChoices", "MCQuestionnaireThreeChoices"});
    Node& card = f.world().CreateNode("Card");
    // The card passes its flow on to GameManager, which loads the first scene without a further
    // call.
    card.AddComponent<CardHandler>().SetScriptableFlow(flow);
    f.Settle();

    std::vector<std::pair<std::string, int>> seen;
    // The state is read before each step, so the fourth Next leaves the last scene and goes to the
    // topic screen.
    for (int i = 0; i < 4; ++i) {
        seen.emplace_back(f.ActiveScene(), Counter());
        EXPECT_EQ(f.gm().CurrentFloxIndex(), i);
        Next();
    }
    std::vector<std::pair<std::string, int>> expected = {{"MCQuestionnaireThreeChoices", 0},
                                                         {"Story", 0},
                                                         {"MCQuestionnaireThreeChoices", 1},
                                                         {"MCQuestionnaireThreeChoices", 2}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(f.ActiveScene(), "ScienceSelectionScreen");
    // A counter goes up when its scene is left: the three appearances read 0, 1 and 2, and after
    // the last one it stands at 3.
    EXPECT_EQ(f.gm().RepeatingScenesDict().at("MCQuestionnaireThreeChoices"), 3);
    EXPECT_EQ(f.gm().SelectedFlow(), flow);  // the flow stays selected past its end
    // One past the last position, which is 3.
    EXPECT_EQ(f.gm().CurrentFloxIndex(), 4);

    // Starting the same flow again sets the counters back, here from 3 to 0, so its first scene
    // reads as a first appearance.
    f.gm().SetupSelectedFlow(flow);
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "MCQuestionnaireThreeChoices");
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(f.gm().RepeatingScenesDict().at("Story"), 0);
}

TEST_F(GameManagerTest, EachSceneOfTheFlowHintsTheNextOneToBeReadAhead) {
    std::vector<std::string> hinted;
    // Stands in for the real reading ahead and only notes the names asked for.
    f.world().scenes().SetPrefetcher([&hinted](const std::string& name) { hinted.push_back(name); });
    f.gm().SetupSelectedFlow(f.MakeFlow("science", 44, {"Story", "MCQuestionnaireThreeChoices", "Story"}));
    f.Settle();
    // Arriving at position 0 hints position 1 and nothing further ahead.
    EXPECT_EQ(hinted, (std::vector<std::string>{"MCQuestionnaireThreeChoices"}));
    Next();
    Next();
    EXPECT_EQ(f.ActiveScene(), "Story");
    Next();
    EXPECT_EQ(f.ActiveScene(), "ScienceSelectionScreen");
    EXPECT_EQ(hinted, (std::vector<std::string>{"MCQuestionnaireThreeChoices", "Story"}))
        << "the last scene and the topic screen after it hint nothing";
}

// There is no settling between the setup and the checks: the counter is added by the setup call
// itself, not by the scene's arrival. The public name list grows along with the dictionary, from
// 24 to 25.
TEST_F(GameManagerTest, FrictionGetsItsCounterAtTheFirstSetup) {
    EXPECT_EQ(f.gm().RepeatingScenesDict().size(), 24u);
    EXPECT_EQ(f.gm().RepeatingScenesDict().count("Friction"), 0u);
    f.gm().SetupSelectedFlow(f.MakeFlow("science", 2, {"Friction"}));
    EXPECT_EQ(f.gm().RepeatingScenesDict().size(), 25u);
    EXPECT_EQ(f.gm().RepeatingScenesDict().at("Friction"), 0);
    EXPECT_EQ(f.gm().scenesInDisctionary.size(), 25u);
}

// Two appearances are needed to see both halves: the first departure logs the missing name and
// enters it at 0, the second finds it and raises it to 1.
TEST_F(GameManagerTest, LeavingAnUnlistedSceneAddsItsCounter) {
    f.gm().SetupSelectedFlow(f.MakeFlow("science", 2, {"Unlisted", "Unlisted", "Story"}));
    f.Settle();
    Next();
    EXPECT_TRUE(f.log().HasError("Missing scene name adding in dict"));
    EXPECT_EQ(f.gm().RepeatCounterOf("Unlisted"), 0);
    // Cleared so that the next check speaks of the second departure alone.
    f.log().Clear();
    Next();
    EXPECT_FALSE(f.log().HasError("Missing scene name adding in dict"));
    EXPECT_EQ(f.gm().RepeatCounterOf("Unlisted"), 1);
    EXPECT_EQ(f.ActiveScene(), "Story");
}

TEST_F(GameManagerTest, CategoryIsTakenUnchangedAndAnUnknownOneReturnsToCategorySelection) {
    // "Math" with a capital is not the "math" that leads to MathSelectionScreen.
    f.gm().SetupSelectedFlow(f.MakeFlow("Math", 44, {"Story"}));
    f.Settle();
    EXPECT_EQ(f.gm().SelectedCategory(), "Math");
    Next();
    EXPECT_EQ(f.ActiveScene(), "CategorySelectionScreen");
}

// Index and category are taken separately: an index that is not above zero leaves the old one,
// while the category is replaced even by an empty string.
TEST_F(GameManagerTest, FlowIndexOfZeroKeepsThePreviousOne) {
    f.gm().SetupSelectedFlow(f.MakeFlow("", 0, {"Story"}));
    EXPECT_TRUE(f.log().HasError("Missing game category - SetupSelectedFlowINDEX"));
    EXPECT_TRUE(f.log().HasError("Missing game category - SetupSelectedFlow"));
    EXPECT_EQ(f.gm().SelectedCategoryIndex(), 0);
    EXPECT_EQ(f.gm().SelectedCategory(), "");

    f.gm().SetupSelectedFlow(f.MakeFlow("english", 54, {"Story"}));
    // -3 is refused like 0, so 54 stays from the flow before, yet the category moves on from
    // "english" to "math".
    f.gm().SetupSelectedFlow(f.MakeFlow("math", -3, {"Story"}));
    EXPECT_EQ(f.gm().SelectedCategoryIndex(), 54);
    EXPECT_EQ(f.gm().SelectedCategory(), "math");
}

TEST_F(GameManagerTest, NextWithoutAFlowOnlyLogs) {
    Next();
    EXPECT_TRUE(f.log().HasError("You are in DEBUG mode or NO SCREEN FLOW"));
    EXPECT_EQ(f.ActiveScene(), "ScienceSelectionScreen");
}

// Covers the two ways to have no scene at the current position: a flow that has run out and one
// that was empty from the start.
TEST_F(GameManagerTest, NextAfterTheEndAndAFlowWithoutScenesGoHomeWithoutReadingPastTheList) {
    f.gm().SetupSelectedFlow(f.MakeFlow("math", 2, {"Story"}));
    f.Settle();
    Next();
    ASSERT_EQ(f.ActiveScene(), "MathSelectionScreen");
    f.log().Clear();
    Next();  // the flow is already over
    // The flow's only scene is at position 0. Being asked again at position 1 logs once, loads the
    // home screen again and leaves the position where it is.
    EXPECT_EQ(f.log().Count("The flow has no scene at position 1"), 1);
    EXPECT_EQ(f.ActiveScene(), "MathSelectionScreen");
    EXPECT_EQ(f.gm().CurrentFloxIndex(), 1);

    f.tw.world().scenes().LoadAsync("StartScreen");
    f.Settle();
    // An empty flow goes to its category's screen during setup, without waiting for a Next.
    f.gm().SetupSelectedFlow(f.MakeFlow("english", 2, {}, "Empty"));
    f.Settle();
    EXPECT_TRUE(f.log().HasError("Flow 'Empty' has no scene names"));
    EXPECT_EQ(f.ActiveScene(), "EnglishSelectionScreen");
    Next();
    EXPECT_EQ(f.ActiveScene(), "EnglishSelectionScreen");
}

// No scene of this name is registered in the fixture; the counter depends on the name alone.
TEST_F(GameManagerTest, ForcedCounterRises) {
    f.gm().ForceAddRepeatingSceneDict("MCOneImageThreeChoices");
    f.gm().ForceAddRepeatingSceneDict("MCOneImageThreeChoices");
    EXPECT_EQ(f.gm().RepeatCounterOf("MCOneImageThreeChoices"), 2);
}

// Asking is what uses up the tutorial: the first call for a name answers true and remembers it, so
// a caller must keep the answer instead of asking twice. Names in ScenesThatDontNeedTutorial
// answer false from the start.
TEST_F(GameManagerTest, TutorialIsNeededOncePerSceneName) {
    f.gm().ScenesThatDontNeedTutorial = {"Story"};
    EXPECT_FALSE(f.gm().NeedTutorial("Story"));
    EXPECT_TRUE(f.gm().NeedTutorial("Friction"));
    EXPECT_FALSE(f.gm().NeedTutorial("Friction"));
    EXPECT_TRUE(f.gm().NeedTutorial("friction"));  // names compare exactly
}

TEST_F(GameManagerTest, ASecondControllerRemovesItsOwnComponentAndTheFirstSurvivesSceneChanges) {
    GameManager* first = GameManager::instance.get();
    f.world().Instantiate("Prefabs/Managers/GameManager");
    // The duplicate has removed its component by the end of this step.
    f.tw.Step();
    EXPECT_EQ(GameManager::instance.get(), first);
    std::vector<Node*> tagged = f.world().FindAllWithTag("GameManager");
    ASSERT_EQ(tagged.size(), 2u);  // the second object stays, without its controller
    int controllers = 0;
    for (Node* n : tagged) controllers += n->GetComponent<GameManager>() ? 1 : 0;
    EXPECT_EQ(controllers, 1);

    // A value set before the scene change shows that the same object, with its state, is still
    // there after it.
    f.gm().SetSelectedCategory("english");
    f.world().scenes().LoadAsync("Story");
    f.Settle();
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(f.gm().SelectedCategory(), "english");
    EXPECT_TRUE(f.world().app().KeepScreenAwake());
}

// A card with a null record reports it and leaves the selection as it was, instead of starting an
// empty flow.
TEST_F(GameManagerTest, CardWithoutAFlowLogs) {
    Node& card = f.world().CreateNode("Card");
    card.AddComponent<CardHandler>().SetScriptableFlow(nullptr);
    EXPECT_TRUE(f.log().HasError("CardHandler missing ScriptableFlow"));
    EXPECT_EQ(f.gm().SelectedFlow(), nullptr);
}

}  // namespace
}  // namespace talvo
