// The demo pack's wrong moves, played by a learner script: in every family that judges a move
// the child sees the shaking cross (and a refused step the "Try again" tray), and the keyboard
// focus goes on to the next thing to do after a drop and after an answer.

#include <gtest/gtest.h>

#include "scripting/script_runner.h"
#include "support/demo_script_run.h"

namespace talvo {
namespace {

TEST(WrongMoves, ALearnerScriptSeesTheCueOfEveryWrongMoveAndWhereTheFocusGoes) {
    ScriptResult result = RunDemoScript("wrong_moves.script");
    for (auto& f : result.failures) ADD_FAILURE() << f;
    EXPECT_GT(result.passed, 100);
}

// A tap the game does not take shows the small wait ring, in every family that locks its
// controls while feedback plays; where none is locked the tap is taken.
TEST(BusySigns, ALearnerScriptSeesTheWaitRingWhereATapIsNotTaken) {
    ScriptResult result = RunDemoScript("busy_signs.script");
    for (auto& f : result.failures) ADD_FAILURE() << f;
    EXPECT_GT(result.passed, 90);
}

}  // namespace
}  // namespace talvo
