/*
 * Tests the script language and the runner that plays it. Parsing tests look at the words, line
 * numbers and errors of a parsed script; runner tests play short scripts on a fixture world and
 * compare the counts of passed and failed lines, and often the exact failure text. Each command
 * counts as one pass or one failure, and a failed line does not stop the run. Many expected
 * messages hold screen points that follow from the layout in the fixture, so the two have to
 * change together.
 */
#include "scripting/script.h"

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "script_fixture.h"
#include "scripting/script_runner.h"

namespace talvo {
namespace {

// The comment and the blank line yield no entry but still count for numbering, so the first
// command is number 3. A # inside quotes is text, while one after the closing quote starts a
// comment.
TEST(Script, ReadsWordsQuotesAndComments) {
    Script s = Script::Parse(
        "# a comment\n"
        "\n"
        "tap \"Start # now\"  # trailing\n"
        "type name:Field \"say \\\"hi\\\" \\\\ ok\"\n"
        "  wait   1.5\r\n"
        "expect text \"unclosed\n",
        "s");
    ASSERT_EQ(s.lines.size(), 4u);
    EXPECT_EQ(s.lines[0].number, 3);
    EXPECT_EQ(s.lines[0].command, "tap");
    ASSERT_EQ(s.lines[0].args.size(), 1u);
    EXPECT_EQ(s.lines[0].args[0].text, "Start # now");
    EXPECT_TRUE(s.lines[0].args[0].quoted);
    EXPECT_EQ(s.lines[1].args[0].text, "name:Field");
    EXPECT_FALSE(s.lines[1].args[0].quoted);
    EXPECT_EQ(s.lines[1].args[1].text, "say \"hi\" \\ ok");
    EXPECT_EQ(s.lines[2].command, "wait");
    // The carriage return before the line break is not part of the last word.
    EXPECT_EQ(s.lines[2].args[0].text, "1.5");
    EXPECT_EQ(s.lines[3].number, 6);
    // A line with an unclosed quote is kept, with its error set, so the runner can report it at
    // its own number instead of losing it.
    EXPECT_FALSE(s.lines[3].error.empty());
    EXPECT_EQ(Script::Quote("a\"b\\"), "\"a\\\"b\\\\\"");
}

// One long run through both scenes and back. Log checks only look forward, so the last "Name: An"
// has to be a line logged after "Name: Ana", not the one written midway through the typing. Blue
// gives "Colour 2" because options count from 0. The Back button waits half a second, so the scene
// is still Game after 0.4 s and Menu arrives within the next 0.2 s.
TEST(ScriptRunner, PlaysTheLearnersActionsThroughTheEventSystem) {
    auto world = MakeFixtureWorld();
    ScriptRunner runner(*world);
    ScriptResult result = runner.Run(Script::Parse(R"(
        expect scene Menu
        expect text name:Title "Hello"
        expect text "Start" "Start"
        expect shown "Hello"
        expect hidden tag:Hint
        expect count tag:Star 2
        expect count "Locked" 1
        expect interactable "Start"
        expect not-interactable "Locked"
        type name:NameField "Ana"
        expect log "Name: A"
        expect log "Name: Ana"
        expect text name:NameField "Ana"
        key backspace
        expect text name:NameField "An"
        key enter
        expect log "Name: An"
        choose name:Colour "Blue"
        expect log "Colour 2"
        slide name:Volume 0.25
        tap "Start"
        expect log "Start pressed"
        wait-scene Game 1
        expect log "Game started"
        expect text name:Score "0"
        tap path:Canvas/Back
        wait 0.4
        expect scene Game
        wait-scene Menu 0.2
        expect no-log "nothing like this"
    )",
                                                   "ok.script"),
                                     "Menu");
    for (auto& f : result.failures) ADD_FAILURE() << f;
    EXPECT_EQ(result.failed, 0);
    // The script has 30 commands, and actions and waits count as passes just as checks do. Adding
    // or removing a line changes this number.
    EXPECT_EQ(result.passed, 30);
    EXPECT_EQ(world->activeScene().name(), "Menu");
}

// The handle starts at a quarter of the track and is dragged to a bare point: x 1460 is the
// track's centre 960 plus half its width of 1000, and y 640 is 540 plus the offset of 100.
TEST(ScriptRunner, SlidersAndPointsMoveWidgets) {
    auto world = MakeFixtureWorld();
    ScriptRunner runner(*world);
    ScriptResult result = runner.Run(Script::Parse("slide name:Volume 0.25\n"
                                                   "drag name:Handle 1460,640\n",
                                                   "s"),
                                     "Menu");
    EXPECT_EQ(result.failed, 0) << (result.failures.empty() ? "" : result.failures[0]);
    Node* volume = nullptr;
    world->ForEachLiveNode([&](Node& n) {
        if (n.name() == "Volume") volume = &n;
        // Returning true ends the walk once the slider's node is found.
        return volume != nullptr;
    });
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->GetComponent<Slider>()->value, 1.0f);  // dragged to the right end
}

struct FailureCase {
    const char* line;
    const char* report;  // what follows "t.script:2: "
};

// Each case pins the whole message, so a change of wording in the runner shows up here. The points
// come from the fixture: the title's offset of 300 above the centre at 540 gives 960,840, and the
// start button's offset of -100 gives 960,440.
TEST(ScriptRunner, EveryKindOfFailureNamesItsLineAndTheRunGoesOn) {
    // Number cases sit outside the accepted range or form: 4294967296 is one more than the largest
    // 32-bit unsigned value, 1.5 is not whole, and nan must be refused although number parsers
    // commonly accept it. The wait for Game runs out because nothing in that script loads it.
    const FailureCase cases[] = {
        {"tap \"Nope\"", "expected a node matching \"Nope\", found none"},
        {"tap name:Hint", "expected name:Hint shown, found it hidden (path:Canvas/Hint)"},
        {"tap 10", "expected a selector (\"TEXT\", name:, path:, tag:, type:, picture: or X,Y), found 10"},
        {"tap type:Button#9", "expected a node matching type:Button#9, found none"},
        {"tap", "expected tap SEL [--through], found 0 argument(s)"},
        {"expect scene Game", "expected scene Game, found Menu"},
        {"expect log \"Start pressed\"", "expected a log line \"Start pressed\", found last \"Name: x\""},
        {"expect no-log \"Name: x\"", "expected no log line \"Name: x\", found it"},
        {"expect text name:Title \"Bye\"", "expected text \"Bye\", found \"Hello\""},
        {"expect shown tag:Hint", "expected tag:Hint shown, found it hidden"},
        {"expect hidden \"Hello\"", "expected \"Hello\" hidden, found it shown"},
        {"expect interactable \"Locked\"", "expected \"Locked\" interactable, found it not interactable"},
        {"expect not-interactable name:StartButton",
         "expected name:StartButton not-interactable, found it interactable"},
        {"expect interactable name:Title", "expected a widget at path:Canvas/Title, found none"},
        {"expect count tag:Star 3", "expected 3 shown tag:Star, found 2"},
        {"expect playing music", "expected the game's sound channels, found none"},
        {"expect on name:Title name:StartButton",
         "expected name:Title on name:StartButton, found its centre at 960.0,840.0 and the place at "
         "960.0,440.0"},
        {"expect not-on name:Label name:StartButton",
         "expected name:Label not-on name:StartButton, found its centre at 960.0,440.0 and the place at "
         "960.0,440.0"},
        {"drag name:Title 0,0",
         "expected to reach path:Canvas/Title at 960.0,840.0, found nothing to hit there"},
        {"choose name:Colour \"Pink\"", "expected an option \"Pink\", found \"Red\", \"Green\", \"Blue\""},
        {"type name:Title \"x\"", "expected an input field at path:Canvas/Title, found none"},
        {"slide name:Title 3", "expected a slider at path:Canvas/Title, found none"},
        {"wait soon", "expected seconds, a number from 0 to 600, found soon"},
        {"wait 1e7", "expected seconds, a number from 0 to 600, found 1e7"},
        {"wait 1e9", "expected seconds, a number from 0 to 600, found 1e9"},
        {"wait -1", "expected seconds, a number from 0 to 600, found -1"},
        {"wait-scene Game 1e30", "expected seconds, a number from 0 to 600, found 1e30"},
        {"seed 1e30", "expected a seed, a whole number from 0 to 4294967295, found 1e30"},
        {"seed 4294967296", "expected a seed, a whole number from 0 to 4294967295, found 4294967296"},
        {"seed 1.5", "expected a seed, a whole number from 0 to 4294967295, found 1.5"},
        {"expect count tag:Star 1e30", "expected a count, a whole number from 0 to 1000000, found 1e30"},
        {"slide name:Volume 1e30", "expected a number from -1000000 to 1000000, found 1e30"},
        {"slide name:Volume nan", "expected a number from -1000000 to 1000000, found nan"},
        {"wait-scene Game 0.5", "expected scene Game within 0.5s, found Menu"},
        {"start Nowhere", "expected a scene named Nowhere, found no such scene"},
        {"card flows/one", "expected a game to start flows in, found none"},
        {"shot out.png", "expected a picture to take, found no renderer"},
        {"jump", "expected a command, found jump"},
        {"tap \"Start", "expected a closing quote, found the end of the line"},
    };
    // RunFixtureScript builds a new world for each case, so no case sees the log, text or scene
    // left by another.
    for (const FailureCase& c : cases) {
        // Names the script line in any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.line);
        // Line 1 types so the no-log case has a line to find; line 3 shows the run went on.
        ScriptResult result =
            RunFixtureScript(std::string("type name:NameField \"x\"\n") + c.line + "\nexpect scene Menu\n");
        EXPECT_EQ(result.passed, 2);
        EXPECT_EQ(result.failed, 1);
        ASSERT_EQ(result.failures.size(), 1u);
        EXPECT_EQ(result.failures[0], std::string("t.script:2: ") + c.report);
    }
}

TEST(ScriptRunner, TapsOnlyWhatTheLearnerCouldReach) {
    // The title's text takes no pointer: a learner's tap there reaches nothing.
    ScriptResult result = RunFixtureScript("tap name:Title\n");
    // The title has no image behind it that could take the tap instead, so the runner must report
    // the miss rather than click the node directly.
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0],
              "t.script:1: expected to reach path:Canvas/Title at 960.0,840.0, found nothing to hit there");
}

// The token starts at 560,340 (960 - 400, 540 - 200) and the box at 1360,340. The cancelled drag
// must bring the token back to its start, the completed one must leave it on the box, and the last
// check shows that the box itself did not move.
TEST(ScriptRunner, DragsMoveThingsAndPlacesAreChecked) {
    ScriptResult result = RunFixtureScript(R"(
        tap "Start"
        wait-scene Game 1
        expect not-on name:Token name:Box
        drag-cancel name:Token name:Box
        expect not-on name:Token name:Box
        expect on name:Token 560,340
        drag name:Token name:Box
        expect on name:Token name:Box
        expect on name:Box 1360,340
    )");
    for (auto& f : result.failures) ADD_FAILURE() << f;
    // All nine lines pass, the tap, the wait and both drags included.
    EXPECT_EQ(result.passed, 9);
}

// Typing "ab" logs "Name: a" and then "Name: ab". Matching the second moves the search past both,
// so the earlier line can no longer be found, and the report speaks of no new line rather than
// quoting the last one.
TEST(ScriptRunner, LogChecksMoveForwardThroughTheLog) {
    ScriptResult result = RunFixtureScript(
        "type name:NameField \"ab\"\n"
        "expect log \"Name: ab\"\n"
        "expect log \"Name: a\"\n");  // written before the line matched above
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0], "t.script:3: expected a log line \"Name: a\", found no new line");
}

// Hooks let the host answer commands that the runner cannot serve alone. A false return means
// failure and its error text ends the report; on a true return the error is ignored, as the good
// card and the music channel show by setting one and still passing.
TEST(ScriptRunner, HooksServeCardsChannelsAndShots) {
    std::vector<std::string> asked;
    ScriptHooks hooks;
    hooks.card = [&](const std::string& id, std::string& error) {
        asked.push_back("card " + id);
        error = "no such flow";
        return id == "flows/good";
    };
    // Returning false means there is no such channel, while true with playing unset means a known
    // but silent one. Voice and radio therefore fail with different messages.
    hooks.channel = [&](const std::string& channel, ChannelState& state, std::string& error) {
        state.playing = channel == "music";
        error = "no channel " + channel;
        return channel == "music" || channel == "voice";
    };
    hooks.shot = [&](const std::string& path, std::string&) {
        asked.push_back("shot " + path);
        return true;
    };
    ScriptResult result = RunFixtureScript(
        "card flows/good\ncard flows/bad\nexpect playing music\nexpect playing voice\nexpect playing "
        "radio\nshot a.png\n",
        hooks);
    // The good card, the music check and the shot pass; the other three lines fail.
    EXPECT_EQ(result.passed, 3);
    EXPECT_EQ(result.failures,
              (std::vector<std::string>{"t.script:2: expected a flow flows/bad, found no such flow",
                                        "t.script:4: expected voice playing, found it silent",
                                        "t.script:5: expected a channel, found no channel radio"}));
    // The refused card is in the list too: the hook was asked, and the run went on to the shot.
    EXPECT_EQ(asked, (std::vector<std::string>{"card flows/good", "card flows/bad", "shot a.png"}));
}

// These lines take effect before anything is stepped, so "start Game" replaces the "Menu" given to
// Run, and a single frame is enough to reach the check.
TEST(ScriptRunner, LeadingSeedAndStartComeBeforeTheFirstFrame) {
    auto world = MakeFixtureWorld();
    ScriptRunner runner(*world);
    ScriptResult result = runner.Run(Script::Parse("seed 42\nstart Game\nexpect scene Game\n", "s"), "Menu");
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(result.passed, 3);
    EXPECT_EQ(runner.frames(), 1);  // the menu was never built
    Random same(42);
    // The next draw equals the first draw of a generator seeded with 42. This holds only if the
    // script's seed replaced the fixture's own and nothing has drawn from it since.
    EXPECT_EQ(world->random().Range(0, 1 << 30), same.Range(0, 1 << 30));
}

// Once the game quits nothing more is played: each later line says so, a check of the quit holds.
TEST(ScriptRunner, AfterTheGameQuitsOnlyAQuitCheckPasses) {
    auto world = MakeFixtureWorld();
    ScriptRunner runner(*world);
    ScriptResult result = runner.Run(Script::Parse(R"(start "My Scene"
expect running
tap name:"Leave\nnow"
wait 2
expect quit
tap "Two\nlines \"here\""
expect running
wait-until quit within 1
)",
                                                   "q.script"),
                                     "Menu");
    EXPECT_EQ(result.failures, (std::vector<std::string>{
                                   "q.script:4: expected the game running for wait, found it quit at line 3",
                                   "q.script:6: expected the game running for tap, found it quit at line 3",
                                   "q.script:7: expected the game running, found it quit at line 3"}));
    EXPECT_EQ(result.passed, 5);
    EXPECT_LT(runner.frames(), 10);  // the two seconds' wait was not played
    EXPECT_EQ(world->activeScene().name(), "My Scene");
}

// --fresh counts a load the line before set off: `card` loads its scene before the wait begins.
TEST(ScriptRunner, AFreshSceneWaitSeesTheLoadACardDid) {
    auto world = MakeFixtureWorld();
    ScriptHooks hooks;
    World* w = world.get();
    // The hook only asks for the load and returns; the scene itself arrives while the following
    // wait runs.
    hooks.card = [w](const std::string&, std::string&) {
        w->scenes().LoadAsync("Game");
        return true;
    };
    ScriptRunner runner(*world, hooks);
    ScriptResult result = runner.Run(Script::Parse(R"(start Game
wait 0.1
card flows/again
wait-scene Game 1 --fresh
wait-scene Game 0.1 --fresh
)",
                                                   "f.script"),
                                     "Menu");
    // The first fresh wait uses up the reload made by the card. The second begins after it, and
    // with nothing loading Game again it runs out, although Game is the active scene.
    EXPECT_EQ(result.failures,
              (std::vector<std::string>{"f.script:5: expected a fresh scene Game within 0.1s, "
                                        "found Game not loaded again since the line before began"}));
}

// A quote inside a word quotes the rest of it, so a name or path with spaces is one word.
TEST(Script, AQuoteInsideAWordQuotesTheRestOfIt) {
    Script script = Script::Parse("tap name:\"Start\\nButton\" path:A/\"B C\"/D x\"y\n", "w");
    ASSERT_EQ(script.lines.size(), 1u);
    const auto& args = script.lines[0].args;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].text, "name:Start\nButton");
    // Only a word that begins with a quote is marked as quoted, so this one still reads as a name:
    // selector.
    EXPECT_FALSE(args[0].quoted);
    EXPECT_EQ(args[1].text, "path:A/B C/D");
    // The error holds just what was expected; the runner puts it into "expected a closing quote,
    // found the end of the line".
    EXPECT_EQ(script.lines[0].error, "a closing quote");
}

}  // namespace
}  // namespace talvo
