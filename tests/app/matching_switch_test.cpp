// A matching flow played by one switch from its topic card: the scanning focus reaches each
// left item and each right item in turn, and any key picks up and drops the line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "platform/core/world.h"
#include "scripting/pack_run.h"

namespace talvo {
namespace {

TEST(MatchingSwitch, AHolderOfTwoSetsIsPlayedByOneSwitch) {
    PackRun run;
    PackRunOptions options;
    options.seed = 4;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    World& w = run.world();
    w.SetScreenSize({1920, 1080});
    Learner learner(w);
    learner.SetInput(Learner::Input::Switch);
    w.scenes().LoadAsync("MathSelectionScreen");
    ASSERT_TRUE(learner.WaitScene("MathSelectionScreen"));
    const ScriptableFlow* flow = run.store().Find<ScriptableFlow>("flows/matching_numbers_groups");
    ASSERT_TRUE(flow);
    ASSERT_TRUE(learner.Tap(learner.CardTitled(flow->title), 30));
    ASSERT_TRUE(learner.WaitScene("MatchingImageToImage"));
    learner.Step(2);
    const ActivityStrategy* strategy = ActivityStrategies::For(w, "MatchingImageToImage");
    ASSERT_TRUE(strategy);
    nlohmann::json design = nlohmann::json::object();
    EXPECT_EQ(strategy->Play(learner, Appearance{flow->id, 0, "MatchingImageToImage", design}), "");
    EXPECT_TRUE(learner.WaitScene("MatchingImageToImage", 5))
        << "the flow's second scene, found " << learner.Scene();
}

}  // namespace
}  // namespace talvo
