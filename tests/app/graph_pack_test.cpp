// The demo pack's tables-and-graphs scene played by a learner script to its end panel.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"

namespace talvo {
namespace {

TEST(GraphPack, ALearnerScriptPlaysTheTablesAndGraphsToTheEndPanel) {
    PackRun run;
    PackRunOptions options;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    Script script;
    ASSERT_TRUE(Script::Load(std::string(TALVO_SOURCE_DIR) + "/tests/app/data/graph.script", script, error))
        << error;
    ScriptHooks hooks;
    run.FillGameHooks(hooks);
    ScriptRunner runner(run.world(), hooks);
    ScriptResult result = runner.Run(script, run.firstScene());
    for (const std::string& f : result.failures) ADD_FAILURE() << f;
    EXPECT_EQ(result.failed, 0);
    EXPECT_GT(result.passed, 45);
}

}  // namespace
}  // namespace talvo
