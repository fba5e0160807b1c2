// The demo pack's tables-and-graphs scene played by a learner script to its end panel.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/world.h"
#include "scripting/script_runner.h"
#include "support/demo_script_run.h"

namespace talvo {
namespace {

TEST(GraphPack, ALearnerScriptPlaysTheTablesAndGraphsToTheEndPanel) {
    ScriptResult result = RunDemoScript("graph.script");
    for (const std::string& f : result.failures) ADD_FAILURE() << f;
    EXPECT_EQ(result.failed, 0);
    EXPECT_GT(result.passed, 45);
}

}  // namespace
}  // namespace talvo
