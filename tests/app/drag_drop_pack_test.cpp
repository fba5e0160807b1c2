// The demo pack's drag-and-drop scenes, played by a learner script that checks each outcome
// from outside: things in the basket or back in place, steps on their rows, the word sets of a
// holder, a cancelled drag, the moon's descriptions and next button.

#include <gtest/gtest.h>

#include <string>

#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"

namespace talvo {
namespace {

TEST(DragDropPack, ALearnerScriptExpressesEachSceneOutcome) {
    PackRun run;
    PackRunOptions options;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    Script script;
    ASSERT_TRUE(
        Script::Load(std::string(TALVO_SOURCE_DIR) + "/tests/app/data/drag_drop.script", script, error))
        << error;
    ScriptHooks hooks;
    run.FillGameHooks(hooks);
    ScriptRunner runner(run.world(), hooks);
    ScriptResult result = runner.Run(script, run.firstScene());
    for (auto& f : result.failures) ADD_FAILURE() << f;
    EXPECT_GT(result.passed, 70);
}

}  // namespace
}  // namespace talvo
