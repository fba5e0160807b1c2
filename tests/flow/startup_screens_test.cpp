/*
 * Runs the splash screen, the start screen and the tutorial in small scenes built for each test.
 * The fixture registers the scene builders, and a test loads a scene by name, advances the
 * simulated clock and looks at which nodes are active or which scene came next. The splash is
 * checked for its timing and the order of its logos, the tutorial for what is remembered between
 * two visits to the same scene.
 */
#include <gtest/gtest.h>

#include "flow/application_version.h"
#include "flow/flow_fixture.h"
#include "flow/splash_screen_manager.h"
#include "flow/start_screen_manager.h"
#include "flow/tutorial_script.h"
#include "platform/core/node.h"
#include "platform/ui/text.h"

namespace talvo {
namespace {

class StartupTest : public ::testing::Test {
  protected:
    StartupTest() : f(1234, 0.005) {
        // The builder captures this and reads logos when the scene loads, so a test sets the count
        // after construction but before LoadAsync().
        f.AddScene("SplashScreen", [this](World& w, Node& canvas) {
            auto& splash = w.CreateNode("Splash", &canvas).AddComponent<SplashScreenManager>();
            for (int i = 0; i < logos; ++i) {
                Node& logo = w.CreateNode("Logo" + std::to_string(i), &canvas);
                logo.SetActive(false);
                splash.sponsors.emplace_back(&logo);
            }
        });
        f.AddScene("StartScreen", [](World& w, Node& canvas) {
            w.CreateNode("Start", &canvas).AddComponent<StartScreenManager>();
            Node& version = w.CreateNode("Version", &canvas);
            version.AddComponent<ApplicationVersion>();
            w.CreateNode("Label", &version).AddComponent<Text>();
        });
        f.AddScenes({"CategorySelectionScreen", "Story"});
        f.AddScene("DragToTheBasket", [](World& w, Node& canvas) {
            w.CreateNode("Tutorial", &canvas).AddComponent<TutorialScript>();
        });
    }

    // Seconds from the splash screen's start until "StartScreen" is asked for.
    double SplashSeconds() {
        f.world().scenes().LoadAsync("SplashScreen");
        // This step brings the splash scene up, and the clock is read after it so that loading is
        // not counted.
        f.tw.Step();
        const double started = f.tw.time();
        Ref<Node> canvas = f.world().FindWithTag("GameCanvas");
        int shown = 0;
        // The limit of 10 seconds ends the loop if the splash never moves on; the longest case,
        // three logos, needs 4.25.
        while (f.ActiveScene() == "SplashScreen" && f.tw.time() - started < 10) {
            f.tw.Step();
            // The step may have replaced the scene, and then the logos under the old canvas must
            // not be looked up any more.
            if (f.ActiveScene() != "SplashScreen") break;
            int now = 0;
            for (int i = 0; i < logos; ++i)
                now += canvas->Find("Logo" + std::to_string(i))->activeSelf() ? 1 : 0;
            EXPECT_LE(now, 1);  // one logo at a time
            shown = std::max(shown, now);
        }
        EXPECT_EQ(shown, logos > 0 ? 1 : 0);
        return f.tw.time() - started;
    }

    FlowFixture f;
    int logos = 0;
};

TEST_F(StartupTest, SplashAsksForTheStartScreenAfterHalfASecondAndEachLogo) {
    for (int n : {0, 1, 2, 3}) {
        logos = n;
        // With no logos there is no wait at all. Otherwise it is half a second plus 1.25 for each:
        // 1.75, 3 and 4.25 seconds for one, two and three.
        EXPECT_NEAR(SplashSeconds(), 0.5 * (n > 0) + 1.25 * n, 0.02) << n << " logos";
        EXPECT_EQ(f.ActiveScene(), "StartScreen");
    }
}

TEST_F(StartupTest, SplashShowsTheLogosInOrder) {
    logos = 2;
    f.world().scenes().LoadAsync("SplashScreen");
    f.tw.Step();
    Node* canvas = f.world().FindWithTag("GameCanvas");
    Node* first = canvas->Find("Logo0");
    Node* second = canvas->Find("Logo1");
    // The checks fall at 0.4, 0.6 and 1.85 seconds: before the first logo, which shows from 0.5 to
    // 1.75, then during it, then during the second.
    f.tw.Advance(0.4);
    EXPECT_FALSE(first->activeSelf());
    f.tw.Advance(0.2);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    f.tw.Advance(1.25);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
}

TEST_F(StartupTest, VersionLabelAndStartButtons) {
    f.Start("StartScreen");
    Node* label = f.world().FindWithTag("GameCanvas")->Find("Version/Label");
    EXPECT_EQ(label->GetComponent<Text>()->text, "ver." + Application::Version());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix "ver.0.".
    EXPECT_EQ(label->GetComponent<Text>()->text.rfind("ver.0.", 0), 0u);

    auto* start = f.world().FindFirstObjectOfType<StartScreenManager>();
    start->GoToCategorySelection();
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "CategorySelectionScreen");
    // The manager went away with its scene, so the pointer is dropped and a new one is looked up
    // after the reload.
    start = nullptr;
    f.world().scenes().LoadAsync("StartScreen");
    f.Settle();
    f.world().FindFirstObjectOfType<StartScreenManager>()->ExitGame();
    EXPECT_TRUE(f.world().app().QuitRequested());
}

TEST_F(StartupTest, TutorialShowsOnTheFirstEntryOnly) {
    f.Start("StartScreen");
    // Finds the canvas anew on each call, since every load builds another; a missing tutorial node
    // counts as not showing.
    auto tutorialShowing = [this] {
        Node* tutorial = f.world().FindWithTag("GameCanvas")->Find("Tutorial");
        return tutorial && tutorial->activeSelf();
    };
    f.world().scenes().LoadAsync("DragToTheBasket");
    f.Settle();
    EXPECT_TRUE(tutorialShowing());
    // Going through Story gives the second visit a fresh TutorialScript, so the first showing must
    // be remembered outside the scene.
    f.world().scenes().LoadAsync("Story");
    f.Settle();
    f.world().scenes().LoadAsync("DragToTheBasket");
    f.Settle();
    EXPECT_FALSE(tutorialShowing());
}

TEST_F(StartupTest, TutorialNeverShowsForAnAuthoredName) {
    f.Start("StartScreen");
    // Set before the load, so that even the first visit, which would otherwise show the tutorial,
    // leaves it inactive.
    f.gm().ScenesThatDontNeedTutorial = {"DragToTheBasket"};
    f.world().scenes().LoadAsync("DragToTheBasket");
    f.Settle();
    EXPECT_FALSE(f.world().FindWithTag("GameCanvas")->Find("Tutorial")->activeSelf());
}

}  // namespace
}  // namespace talvo
