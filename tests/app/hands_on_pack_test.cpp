// The demo pack's slicing-fractions scene is not one of the flow controller's own activity
// names; the pack lists it on the controller, so that its flow counts it without an error line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "platform/core/world.h"
#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"
#include "support/demo_script_run.h"

namespace talvo {
namespace {

TEST(HandsOnPack, TheControllerCountsTheSlicingSceneWithItsOwnNames) {
    PackRun run;
    PackRunOptions options;
    options.seed = 3;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    run.world().scenes().LoadAsync("SlicingFractions");
    for (int i = 0; i < 10; ++i) run.world().Step(1.0 / 60);
    ASSERT_TRUE(GameManager::instance);
    const std::vector<std::string>& listed = GameManager::instance->scenesInDisctionary;
    const std::vector<std::string> own = GameManager::ActivitySceneNames();
    ASSERT_GE(listed.size(), own.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), listed.begin())) << "the 25 names, in their order, first";
    EXPECT_NE(std::find(listed.begin(), listed.end(), "SlicingFractions"), listed.end());
}

TEST(HandsOnPack, ALearnerScriptExpressesEachSceneOutcome) {
    ScriptResult result = RunDemoScript("hands_on.script");
    EXPECT_EQ(result.failed, 0) << (result.failures.empty() ? "" : result.failures.front());
    EXPECT_GT(result.passed, 70);
}

}  // namespace
}  // namespace talvo
