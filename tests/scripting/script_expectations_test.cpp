/*
 * Runs short scripts in the fixture's scenes and compares the failures they report, word for word,
 * with the expected messages. The table test gives each expectation a run of its own, with hooks
 * that answer for sound and game state from fixed values. The later tests run several commands in
 * a row, where the outcome depends on what came before: log counts, time-outs, reloaded scenes and
 * covered nodes. Since messages are compared in full, a change to their wording, or to the list of
 * expect commands, has to be made here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "script_fixture.h"
#include "scripting/script_runner.h"

namespace talvo {
namespace {

// Sound and game state as a game would report them: music plays a tune, voice is silent.
ScriptHooks FakeGameHooks() {
    ScriptHooks hooks;
    // The error is filled in first, whatever the name, and the return value decides whether it
    // counts. For "voice" the state is left as it came, which reads as silent; an unknown name
    // such as "radio" returns false, and its error ends up in the report.
    hooks.channel = [](const std::string& channel, ChannelState& state, std::string& error) {
        error = "no channel " + channel;
        if (channel == "music") state = {true, {"sounds/tune.ogg"}};
        return channel == "music" || channel == "voice";
    };
    // Works like the channel hook. Values are handed over as text, yet the table expects 0.350 to
    // match "0.35", so numbers are compared by value and not by spelling.
    hooks.state = [](const std::string& key, std::string& value, std::string& error) {
        error = "no key " + key;
        if (key == "category") value = "Science";
        if (key == "volume:music") value = "0.35";
        return key == "category" || key == "volume:music";
    };
    return hooks;
}

// One expectation and the exact report it must give. The line may contain \n to put a step ahead
// of the command under test.
struct ExpectationCase {
    const char* scene;   // where the line runs
    const char* line;    // after a leading `start SCENE`
    const char* report;  // what follows "t.script:2: ", empty when the line passes
};

// Each expectation once holding and once not, with what its failure says.
TEST(ScriptExpectations, EachHoldsOrSaysWhatItExpectedAndFound) {
    // Some limits show only when rows are read together. Fruit2 is hidden, so count finds 2 fruits
    // under Row, while order still accepts all three. Token stands at 560,340, so 555,340 with a
    // tolerance of 5 just passes: the edge is included. A picture may be named by its full path or
    // by the bare file name without folder and extension. A colour of six digits gets FF as its
    // alpha, so FF0000 is reported as FF0000FF.
    const ExpectationCase cases[] = {
        {"Game", "expect count tag:Fruit 2 under name:Row", ""},
        {"Game", "expect count tag:Fruit 1 under name:Row",
         "expected 1 shown tag:Fruit under name:Row, found 2"},
        {"Menu", "expect count tag:Star 0 under name:Title", ""},
        {"Game", "expect order name:Fruit0 name:Fruit1 name:Fruit2", ""},
        {"Game", "expect order name:Fruit1 name:Fruit0",
         "expected order name:Fruit1 name:Fruit0, found name:Fruit0 name:Fruit1"},
        {"Game", "expect order name:Fruit0 name:Box",
         "expected name:Box beside name:Fruit0, found it under path:Canvas"},
        {"Game", "expect at name:Token 560,340", ""},
        {"Game", "expect at name:Token 555,340 5", ""},
        {"Game", "expect at name:Token 500,340 10",
         "expected name:Token at 500,340 (within 10), found it at 560.0,340.0"},
        {"Game", "expect picture name:Fruit0 apple", ""},
        {"Game", "expect picture name:Fruit1 pictures/pear.png", ""},
        {"Game", "expect picture name:Fruit1 apple.png",
         "expected picture apple.png, found pictures/pear.png"},
        {"Game", "expect picture name:Box apple", "expected picture apple, found no picture"},
        {"Game", "expect fill name:Fruit1 0.5", ""},
        {"Game", "expect fill name:Fruit0 0.5", "expected fill 0.5, found 1"},
        {"Game", "expect colour name:Fruit1 FF0000", ""},
        {"Game", "expect colour name:Fruit1 \"#FF000080\"", "expected colour FF000080, found FF0000FF"},
        {"Game", "expect colour name:Fruit0 FF0000", "expected colour FF0000FF, found FFFFFFFF"},
        {"Game", "expect colour name:Fruit0 red", "expected a colour RRGGBB or RRGGBBAA, found red"},
        {"Game", "expect log \"Game started\" 1", ""},
        {"Game", "expect log \"Game started\" 2", "expected 2 log line(s) \"Game started\", found 1"},
        {"Game", "expect no-log \"Game started\"", "expected no log line \"Game started\", found it"},
        {"Game", "expect playing music tune", ""},
        {"Game", "expect playing music", ""},
        {"Game", "expect playing music song",
         "expected music playing song, found it playing sounds/tune.ogg"},
        {"Game", "expect silent voice", ""},
        {"Game", "expect silent music", "expected music silent, found it playing sounds/tune.ogg"},
        {"Game", "expect silent radio", "expected a channel, found no channel radio"},
        {"Game", "expect state category Science", ""},
        {"Game", "expect state volume:music 0.350", ""},
        {"Game", "expect state category Maths", "expected category Maths, found \"Science\""},
        {"Game", "expect state flow-index 2", "expected a state flow-index, found no key flow-index"},
        {"Game", "wait-until scene Game within 0.1", ""},
        {"Game", "wait-until shown name:Fruit2 within 0.5",
         "expected within 0.5s name:Fruit2 shown, found it hidden"},
        {"Game", "wait-until silent music within 0",
         "expected within 0s music silent, found it playing sounds/tune.ogg"},
        {"Menu", "tap name:Title",
         "expected to reach path:Canvas/Title at 960.0,840.0, found nothing to hit there"},
        {"Menu", "tap name:Title --through", ""},
        {"Menu", "tap name:Title --over", "expected tap SEL [--through], found --over"},
        {"Menu", "wait-scene Menu 0.2", ""},
        {"Menu", "wait-scene Menu 0.2 --fresh", ""},  // loaded by the line before
        {"Menu", "wait 0.1\nwait-scene Menu 0.2 --fresh",
         "expected a fresh scene Menu within 0.2s, found Menu not loaded again since the line before began"},
        {"Game", "expect count picture:apple 1", ""},  // the other apple is hidden
        {"Game", "expect shown picture:pictures/pear.png", ""},
        {"Game", "expect hidden picture:pear", "expected picture:pear hidden, found it shown"},
        {"Game", "expect shown picture:plum", "expected a node matching picture:plum, found none"},
        {"Game", "tap picture:", "expected a selector value after \"picture:\", found picture:"},
        {"Menu", "expect running", ""},
        {"Menu", "expect quit", "expected the game to quit, found it running"},
        {"Menu", "expect quit now", "expected expect quit, found 1 argument(s)"},
        {"Menu", "expect line name:StartButton shown",
         "expected a line at path:Canvas/StartButton, found none"},
        // A point where a node is needed.
        {"Game", "expect text 10,10 \"0\"", "expected a node, found the point 10,10"},
        {"Game", "expect count tag:Fruit 2 under 10,10",
         "expected a node to count under, found the point 10,10"},
        {"Menu", "type 10,10 \"x\"", "expected a node, found the point 10,10"},
        {"Menu", "expect line name:StartButton bent",
         "expected idle, drawing, connected, shown or hidden, found bent"},
        {"Menu", "expect sound",
         "expected expect "
         "scene|log|no-log|text|shown|hidden|interactable|not-interactable|busy|not-busy|count|"
         "order|at|on|not-on|line|picture|fill|colour|playing|silent|state|focused|quit|running, found "
         "expect "
         "sound"},
        {"Menu", "expect busy name:StartButton",
         "expected a busy sign at path:Canvas/StartButton, found none"},
    };
    for (const ExpectationCase& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptResult result =
            RunFixtureScript(std::string("start ") + c.scene + "\n" + c.line + "\n", FakeGameHooks());
        // An empty report marks a case that must pass. Otherwise exactly one failure is expected,
        // so the start line and any step ahead of the tested one must succeed.
        if (*c.report) {
            ASSERT_EQ(result.failures.size(), 1u);
            // The failing line is the last of the case's lines.
            std::string lineNumber =
                std::to_string(2 + std::count(c.line, c.line + std::strlen(c.line), '\n'));
            EXPECT_EQ(result.failures[0], "t.script:" + lineNumber + ": " + c.report);
        } else {
            // Comparing with an empty list, rather than checking the size, makes a failed test
            // print the unexpected reports.
            EXPECT_EQ(result.failures, std::vector<std::string>{});
        }
    }
}

// Typing "a", deleting it and typing it again logs "Name: a" twice. With "since", each check sees
// only the one line logged after the check before it; without it, the check counts both. Nothing
// is typed after that, so no-log passes and the last check finds 0.
TEST(ScriptExpectations, LogChecksCountOncePerTapSinceTheLastCheck) {
    ScriptResult result = RunFixtureScript(R"(
        type name:NameField "a"
        expect log "Name: a" 1 since
        key backspace
        type name:NameField "a"
        expect log "Name: a" 1 since
        expect log "Name: a" 2
        expect no-log "Name: a" since
        expect log "Name: a" 1 since
    )");
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0],
              "t.script:9: expected 1 log line(s) \"Name: a\" since the last log check, found 0");
    // Typing and key presses count as passed too: eight commands less the one that fails.
    EXPECT_EQ(result.passed, 7);
}

// The runner is built here directly because its frame count is read after the run. The world is
// declared first, so it outlives the runner that works on it.
TEST(ScriptExpectations, WaitsForAConditionThenGivesUpAtItsTimeOut) {
    auto world = MakeFixtureWorld();
    ScriptRunner runner(*world);
    ScriptResult result = runner.Run(Script::Parse(R"(
        tap "Start"
        wait-until text name:Score "0" within 1
        tap "Back"
        wait-until scene Menu within 2
        wait-until text name:Title "Goodbye" within 1.5
    )",
                                                   "w.script"),
                                     "Menu");
    EXPECT_EQ(result.failures,
              std::vector<std::string>{"w.script:6: expected within 1.5s text \"Goodbye\", found \"Hello\""});
    // The back button's 0.5 s and the 1.5 s time-out were waited out, and no more.
    EXPECT_GT(runner.frames(), 120);
    // At 60 frames a second the two waits make 2 s, or 120 frames. That leaves fewer than 20 for
    // the taps, the scene changes and the conditions that are met early.
    EXPECT_LT(runner.frames(), 140);
}

// Menu has already been in play when Start is tapped, and that earlier load must not satisfy the
// wait. With --fresh a load counts only if it came after the line before the wait, here the tap on
// Back, began.
TEST(ScriptExpectations, AFreshSceneIsOneLoadedAfterTheWaitBegan) {
    ScriptResult result = RunFixtureScript(R"(
        tap "Start"
        wait-scene Game 1
        tap "Back"
        wait-scene Menu 1 --fresh
        expect scene Menu
    )");
    EXPECT_EQ(result.failures, std::vector<std::string>{});
    EXPECT_EQ(result.passed, 5);
}

// The drag leaves Token lying over Box, so a tap aimed at Box meets Token first. With --through
// the tap is sent all the same instead of failing as unreachable, and Token must still be on Box
// afterwards.
TEST(ScriptExpectations, ATapThroughACoverIsTriedAndTheCoverTakesIt) {
    ScriptResult result = RunFixtureScript(R"(
        tap "Start"
        wait-scene Game 1
        drag name:Token name:Box
        tap name:Box --through
        expect on name:Token name:Box
    )");
    EXPECT_EQ(result.failures, std::vector<std::string>{});
    // The covered tap is among the five passes: with --through it succeeds even though Box is not
    // what it hits.
    EXPECT_EQ(result.passed, 5);
}

}  // namespace
}  // namespace talvo
