// The demo pack's drag-and-drop scenes, played by a learner script that checks each outcome
// from outside: things in the basket or back in place, steps on their rows, the word sets of a
// holder, a cancelled drag, the moon's descriptions and next button.

#include <gtest/gtest.h>

#include <string>

#include "scripting/script_runner.h"
#include "support/demo_script_run.h"

namespace talvo {
namespace {

TEST(DragDropPack, ALearnerScriptExpressesEachSceneOutcome) {
    ScriptResult result = RunDemoScript("drag_drop.script");
    for (auto& f : result.failures) ADD_FAILURE() << f;
    EXPECT_GT(result.passed, 70);
}

}  // namespace
}  // namespace talvo
