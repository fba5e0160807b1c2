/*
 * Follows LoadingManager's cover through scene changes: when it blocks input, how its alpha falls
 * and what happens when a scene cannot be loaded. The tests call LoadScene and then either step
 * frame by frame to watch the fade or settle to see the result. The remaining tests check that one
 * loader, and one of each other service, is left however scenes and copies come and go.
 */
#include "flow/loading_manager.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace talvo {
namespace {

// Only CategorySelectionScreen has something to press, a button whose listener raises `clicks`, so
// a tap that gets through the cover can be counted.
class LoadingManagerTest : public ::testing::Test {
  protected:
    // Frames of 5 ms, so that each 0.02 s step of the cover is seen close to its time.
    LoadingManagerTest() : f(1234, 0.005) {
        f.AddScenes({"StartScreen", "Story"});
        f.AddScene("CategorySelectionScreen", [this](World&, Node& canvas) {
            Button& button = AddButton(canvas, "Math", {0, 0}, {400, 200});
            button.onClick.AddListener([this] { ++clicks; });
        });
        f.Start("StartScreen");
    }

    // Goes through the current loader, so it may be used only after Start has brought the services
    // up.
    CanvasGroup& cover() { return *f.loader().canvasGroup; }

    FlowFixture f;
    int clicks = 0;
};

TEST_F(LoadingManagerTest, CoverIsOpaqueWhenTheSceneArrivesAndClearsInTenStepsBlockingInputUntilThen) {
    // An idle cover is the starting point; a fade left over from Start would spoil the times
    // measured below.
    ASSERT_EQ(cover().alpha, 0);
    ASSERT_FALSE(cover().blocksRaycasts);

    f.loader().LoadScene("CategorySelectionScreen");
    EXPECT_TRUE(cover().blocksRaycasts);  // at once, before the scene has loaded
    while (f.ActiveScene() != "CategorySelectionScreen") {
        EXPECT_TRUE(cover().blocksRaycasts);
        f.tw.Step();
    }
    const double loadedAt = f.tw.time();

    // The frame the scene arrives the cover went to 1 and took its first step down; then one
    // step every 0.02 s, input blocked while it shows.
    std::vector<float> alphas = {cover().alpha};
    // A time is kept for each change of alpha, not for each frame, so that the gaps between the
    // steps can be measured.
    std::vector<double> times = {f.tw.time()};
    // The limit of 0.5 s is well beyond the expected 0.2 s, so a cover that never clears ends in a
    // failed check and not in an endless loop.
    while (f.tw.time() - loadedAt < 0.5) {
        f.tw.Step();
        if (cover().alpha != alphas.back()) {
            alphas.push_back(cover().alpha);
            times.push_back(f.tw.time());
        }
        if (cover().alpha > 0) {
            ASSERT_TRUE(cover().blocksRaycasts) << "at alpha " << cover().alpha;
        }
        // Reaching zero is not the end: input is released one wait after the last alpha step, so
        // the loop goes on until both have happened.
        if (cover().alpha <= 0 && !cover().blocksRaycasts) break;
    }
    const double clearedAt = f.tw.time();
    ASSERT_EQ(alphas.size(), 10u);
    // Runs from 0.9 for i = 0 down to 0 for i = 9; the full 1 is never seen after a step, as the
    // first decrease falls in the frame of arrival.
    for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], 0.9f - 0.1f * i, 1e-5) << i;
    // A change is seen only at the end of a 5 ms frame, so a gap may be off by one frame; the
    // tolerance is that plus a little for rounding.
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.02, 0.0051) << i;
    EXPECT_EQ(alphas.back(), 0);
    EXPECT_FALSE(cover().blocksRaycasts);
    EXPECT_NEAR(clearedAt - loadedAt, 0.2, 0.03);  // ten waits of 0.02, the first step at once
    EXPECT_EQ(f.loader().RunningFades(), 0);
}

TEST_F(LoadingManagerTest, TapsDuringTheFadeDoNotReachTheSceneAndDoAfterwards) {
    f.loader().LoadScene("CategorySelectionScreen");
    while (f.ActiveScene() != "CategorySelectionScreen") f.tw.Step();
    // Root 0 is the Services node and root 1 the GameCanvas, as FlowFixture::AddScene creates
    // them.
    Node* button = f.world().activeScene().Roots()[1]->Find("Math");
    ASSERT_NE(button, nullptr);
    // The scene and its button are there already, so only the cover can keep the tap away. The
    // count of 1 at the end confirms that this tap was not merely delayed.
    EXPECT_FALSE(f.tw.Tap(*button));
    f.Settle();
    EXPECT_TRUE(f.tw.Tap(*button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoadingManagerTest, UnknownSceneEndsTheFadeAndLetsInputThrough) {
    f.loader().LoadScene("Nowhere");
    // Half the time a normal fade takes after arrival, so the cover must have been dropped at
    // once, not faded out step by step.
    f.tw.Advance(0.1);
    EXPECT_TRUE(f.log().HasError("Scene 'Nowhere' couldn't be loaded because it is not in the pack"));
    EXPECT_EQ(f.loader().RunningFades(), 0);
    EXPECT_FALSE(cover().blocksRaycasts);
    EXPECT_EQ(cover().alpha, 0);
    EXPECT_EQ(f.ActiveScene(), "StartScreen");
}

TEST_F(LoadingManagerTest, LoadsByBuildIndex) {
    // LoadScene also takes a position in the build list, which the fixture fills in the order the
    // scenes were added.
    f.loader().LoadScene(f.world().scenes().BuildIndexOf("Story"));
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "Story");
    EXPECT_EQ(f.loader().GetActiveSceneName(), "Story");
    EXPECT_EQ(cover().alpha, 0);
}

TEST_F(LoadingManagerTest, ASecondLoaderRemovesItsComponentAndTheFirstKeepsLoading) {
    LoadingManager* first = LoadingManager::instance.get();
    Node* second = f.world().Instantiate("Prefabs/Managers/LoadingManager");
    ASSERT_NE(second, nullptr);
    f.tw.Step();
    EXPECT_EQ(second->GetComponent<LoadingManager>(), nullptr);
    EXPECT_EQ(LoadingManager::instance.get(), first);
    // The spare node outlives its loader component. Destroying it as well shows that its removal
    // leaves `instance` and the first cover untouched.
    f.world().Destroy(second);
    f.loader().LoadScene("Story");
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "Story");
    EXPECT_EQ(cover().alpha, 0);
    EXPECT_FALSE(cover().blocksRaycasts);
}

// Each scene carries its own SingletonManager, so every arrival is an occasion to create the
// services again. The count is taken after the direct start and once more after two loads, the
// second of them back to the first scene.
TEST_F(LoadingManagerTest, EveryServiceOnceWhetherTheSceneIsStartedDirectlyOrReached) {
    for (const char* tag : {"GameManager", "AudioManager", "LoadingManager"})
        EXPECT_EQ(f.world().FindAllWithTag(tag).size(), 1u) << tag;
    ASSERT_TRUE(GameManager::instance);
    ASSERT_TRUE(AudioManager::instance);
    f.loader().LoadScene("Story");
    f.Settle();
    f.loader().LoadScene("StartScreen");
    f.Settle();
    for (const char* tag : {"GameManager", "AudioManager", "LoadingManager"})
        EXPECT_EQ(f.world().FindAllWithTag(tag).size(), 1u) << tag;
}

}  // namespace
}  // namespace talvo
