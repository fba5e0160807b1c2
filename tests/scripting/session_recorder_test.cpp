/*
 * Tests that a recorded play session turns into a script which, when run, leads to the same end. A
 * small driver plays the part of a person at the window, passing each input to the recorder and
 * then to the event system, and stepping frames between inputs. Most tests play a session, take
 * the script text, look for the lines that matter, and run it on a second world. Frame counts are
 * compared too, so both sides must step by the same fixed frame.
 */
#include "scripting/session_recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/app/log.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "script_fixture.h"
#include "scripting/script_runner.h"

namespace talvo {
namespace {

// A learner at the window: events reach the recorder and then the event system, between
// frames of the fixed delta, as the play loop does it.
class Learner {
  public:
    // The recorder and the event system both belong to the given world, which must therefore
    // outlive this object.
    explicit Learner(World& world) : world_(world), recorder_(world), events_(world.System<EventSystem>()) {}

    SessionRecorder& recorder() { return recorder_; }
    // The recorder is told after each step, once per frame, so it can turn the frames between
    // inputs into waits and holds. The step is the runner's own frame length, which lets a replay
    // match frame for frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world_.Step(ScriptRunner::kFrame);
            recorder_.FrameStepped();
        }
    }
    // The recorder comes first, here and in the other inputs, so it sees the scene as it stands
    // before the event can change it, for example before a click leads to a scene load.
    void Down(Vec2 p) {
        recorder_.PointerDown(p);
        events_.PointerDown(p);
    }
    void Move(Vec2 p) {
        recorder_.PointerMove(p);
        events_.PointerMove(p);
    }
    void Up(Vec2 p) {
        recorder_.PointerUp(p);
        events_.PointerUp(p);
    }
    void Cancel() {
        recorder_.PointerCancel();
        events_.PointerCancel();
    }
    void Text(const std::string& t) {
        recorder_.TextInput(t);
        events_.TextInput(t);
    }
    // The type is written with its namespace because inside the class this method hides the name
    // Key.
    void Key(talvo::Key key) {
        recorder_.KeyDown(key, KeyModifiers::None);
        events_.KeyDown(key, KeyModifiers::None);
    }
    void Backspace() {
        recorder_.Backspace();
        events_.Backspace();
    }
    // Presses off the centre of a node and holds for a few frames.
    void Tap(const std::string& name, Vec2 offset, int hold) {
        // The offset must stay within the node, or the press lands on something else. A failed
        // ASSERT here leaves only this helper; the calling test goes on.
        Node* node = Named(world_, name);
        ASSERT_NE(node, nullptr) << name;
        Vec2 p = Canvas::ScreenPointOf(*node) + offset;
        Down(p);
        Frames(hold);
        Up(p);
    }

  private:
    World& world_;
    SessionRecorder recorder_;
    EventSystem& events_;
};

// The whole path in one session: typing with corrections, a slider drag, a scene change, a
// cancelled drag and a delayed action. The replay must match it in frame count, last scene and
// every log line.
TEST(SessionRecorder, ARecordedSessionReplaysToTheSameEnd) {
    auto played = MakeFixtureWorld(99);
    LogCapture playedLog(played->log());
    Learner learner(*played);
    played->scenes().LoadAsync("Menu");
    // Recording starts before the first frame is stepped, so no frame goes uncounted.
    learner.recorder().Begin(99);
    learner.Frames(1);

    learner.Frames(37);
    learner.Tap("NameField", {120, 10}, 4);
    learner.Frames(9);
    learner.Text("B");
    learner.Frames(2);
    learner.Text("o");
    learner.Frames(2);
    // A slip taken back while typing, and one taken back once the typing was written.
    learner.Text("x");
    learner.Frames(1);
    learner.Backspace();
    learner.Frames(2);
    // The field ends as "Bo": "Box" loses its x, then "Bob" loses its b after the key press.
    learner.Text("b");
    learner.Frames(1);
    learner.Key(Key::Other);
    learner.Frames(1);
    learner.Backspace();
    learner.Frames(20);
    // Drag the slider's handle most of the way, pressing a little off its centre.
    Node* handle = Named(*played, "Handle");
    ASSERT_NE(handle, nullptr);
    Vec2 from = Canvas::ScreenPointOf(*handle) + Vec2{6, -4};
    learner.Down(from);
    learner.Frames(2);
    // Eight moves of 70 bring the pointer 560 to the right, one frame each; the release is at the
    // last of these points.
    for (int i = 1; i <= 8; ++i) {
        learner.Move(from + Vec2{70.f * i, 3});
        learner.Frames(1);
    }
    learner.Up(from + Vec2{560, 3});
    learner.Frames(15);
    learner.Tap("StartButton", {-100, 30}, 7);
    learner.Frames(45);
    // A drag of the token that the window's focus loss ends.
    Node* token = Named(*played, "Token");
    ASSERT_NE(token, nullptr);
    Vec2 at = Canvas::ScreenPointOf(*token);
    learner.Down(at);
    learner.Frames(1);
    learner.Move(at + Vec2{200, 0});
    learner.Frames(3);
    // Cancelling instead of releasing makes the token return to where it was pressed.
    learner.Cancel();
    learner.Frames(5);
    learner.Tap("Back", {0, 0}, 3);
    // Twelve frames are about 0.2 s, less than the half second the Back button waits, so the
    // session ends while Game is still active.
    learner.Frames(12);
    ASSERT_EQ(played->activeScene().name(), "Game");
    std::string script = learner.recorder().Finish();

    EXPECT_NE(script.find("seed 99\n"), std::string::npos) << script;
    EXPECT_NE(script.find("tap \"Start\"\n"), std::string::npos) << script;
    // The slip stays in the typed text and its backspace is written as a key, so the replay goes
    // through the same field values and logs the same lines.
    EXPECT_NE(script.find("type name:NameField \"Box\"\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey backspace\n"), std::string::npos) << script;
    // The slider takes its value from the press point: the drag keeps the learner's points.
    EXPECT_NE(script.find("drag 4"), std::string::npos) << script;
    EXPECT_NE(script.find("drag-cancel name:Token "), std::string::npos) << script;
    EXPECT_NE(script.find("expect scene Game\n"), std::string::npos) << script;

    // Another seed is used on purpose: the script's own "seed 99" line has to set it.
    auto replayed = MakeFixtureWorld(1);
    LogCapture replayedLog(replayed->log());
    ScriptRunner runner(*replayed);
    ScriptResult result = runner.Run(Script::Parse(script, "recorded.script"), "Menu");
    for (auto& f : result.failures) ADD_FAILURE() << f << "\n" << script;
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(replayed->clock().frameCount(), played->clock().frameCount());
    EXPECT_EQ(replayed->activeScene().name(), "Game");
    std::vector<std::string> a, b;
    for (auto& l : playedLog.Lines()) a.push_back(l.text);
    for (auto& l : replayedLog.Lines()) b.push_back(l.text);
    EXPECT_EQ(a, b);
    // The slider and the field had the same values when the menu was left.
    bool sawVolume = false;
    // Equal logs alone would also pass if both lacked this line. The rfind at position 0 tests for
    // a line that starts with "Volume 0.".
    for (auto& line : a)
        sawVolume =
            sawVolume || (line.rfind("Volume 0.", 0) == 0 && line.find("name Bo") != std::string::npos);
    EXPECT_TRUE(sawVolume);
}

TEST(SessionRecorder, NamesAndLabelsWithSpacesQuotesAndLineBreaksReplay) {
    auto played = MakeFixtureWorld(5);
    Learner learner(*played);
    played->scenes().LoadAsync("My Scene");
    learner.recorder().Begin(5, "My Scene");
    learner.Frames(1);
    // Finish gives the script up to this moment and recording goes on, so the second call below
    // also holds the tap. The early text ends with a check of the scene active then.
    std::string early = learner.recorder().Finish();
    learner.Tap("Broken", {0, 0}, 3);
    learner.Frames(12);
    ASSERT_EQ(played->activeScene().name(), "Game");
    std::string script = learner.recorder().Finish();
    EXPECT_NE(script.find("start \"My Scene\"\n"), std::string::npos) << script;
    EXPECT_NE(script.find("tap \"Two\\nlines \\\"here\\\"\"\n"), std::string::npos) << script;
    EXPECT_NE(early.find("expect scene \"My Scene\"\n"), std::string::npos) << early;

    auto replayed = MakeFixtureWorld(1);
    ScriptRunner runner(*replayed);
    // "Menu" is only the default here; the start line in the script takes the replay to "My
    // Scene".
    ScriptResult result = runner.Run(Script::Parse(script, "rec.script"), "Menu");
    for (auto& f : result.failures) ADD_FAILURE() << f << "\n" << script;
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(replayed->activeScene().name(), "Game");
}

// A name with a line break stays one word on one line, and a quit by the game ends the
// recording with a check of it, which the replay meets.
TEST(SessionRecorder, ANameWithALineBreakIsQuotedAndAQuitIsTheRecordingsEnd) {
    auto played = MakeFixtureWorld(5);
    Learner learner(*played);
    played->scenes().LoadAsync("My Scene");
    learner.recorder().Begin(5, "My Scene");
    learner.Frames(1);
    learner.Tap("Leave\nnow", {0, 0}, 3);
    learner.Frames(20);
    ASSERT_TRUE(played->app().QuitRequested());
    std::string script = learner.recorder().Finish();
    EXPECT_NE(script.find("\ntap name:\"Leave\\nnow\"\n"), std::string::npos) << script;
    // 31 is the length of this last line with the line break on each side, so nothing may follow
    // the quit check.
    EXPECT_EQ(script.substr(script.size() - 31), "\nwait-until quit within 1.0333\n") << script;

    auto replayed = MakeFixtureWorld(1);
    ScriptRunner runner(*replayed);
    ScriptResult result = runner.Run(Script::Parse(script, "rec.script"), "Menu");
    for (auto& f : result.failures) ADD_FAILURE() << f << "\n" << script;
    EXPECT_TRUE(replayed->app().QuitRequested());
}

// A long press is kept as a hold of the same length, which the replay plays as long.
TEST(SessionRecorder, ALongPressIsRecordedAsAHold) {
    auto played = MakeFixtureWorld(5);
    Learner learner(*played);
    played->scenes().LoadAsync("Menu");
    learner.recorder().Begin(5);
    learner.Frames(2);
    // 30 frames of 1/60 s make the 0.5 in the hold line. With the 2 before and the 10 after, the
    // replay has 42 frames to match.
    learner.Tap("StartButton", {0, 0}, 30);
    learner.Frames(10);
    std::string script = learner.recorder().Finish();
    EXPECT_NE(script.find("\nhold \"Start\" 0.5\n"), std::string::npos) << script;
    auto replayed = MakeFixtureWorld(1);
    ScriptRunner runner(*replayed);
    ScriptResult result = runner.Run(Script::Parse(script, "rec.script"), "Menu");
    for (auto& f : result.failures) ADD_FAILURE() << f << "\n" << script;
    EXPECT_EQ(runner.frames(), played->clock().frameCount());
}

// Written as it goes: what a killed session had done is in the file, and Close ends it.
TEST(SessionRecorder, AnOpenRecordingIsOnDiskLineByLine) {
    auto played = MakeFixtureWorld(5);
    Learner learner(*played);
    played->scenes().LoadAsync("Menu");
    learner.recorder().Begin(5);
    // The process id keeps test processes running at the same time from writing to the same file.
    std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_talvo_open_recording.script";
    std::string error;
    // Opened after Begin, yet the file must still hold the header and the seed line that came
    // first.
    ASSERT_TRUE(learner.recorder().Open(path, error)) << error;
    learner.Frames(3);
    learner.Tap("StartButton", {0, 0}, 2);
    // Opens the file anew each time, so it sees only what has really been written out, not what a
    // stream still holds back.
    auto read = [&] {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The tap is on disk as soon as the button is released, before another frame is stepped. Three
    // frames went by before the press, and the wait covers two of them: 2/60 is 0.0333.
    EXPECT_EQ(read(),
              "# a learner's session, recorded by talvo play; replay it with talvo run\nseed 5\nwait 0.0333\n"
              "tap \"Start\"\n");
    learner.Frames(10);
    ASSERT_TRUE(learner.recorder().Close(error)) << error;
    std::string closed = read();
    // Closing adds the final scene check; 19 is its length with both line breaks.
    EXPECT_EQ(closed.substr(closed.size() - 19), "\nexpect scene Game\n") << closed;
    EXPECT_FALSE(learner.recorder().Open("/nonexistent-folder/x.script", error));
    EXPECT_EQ(error, "cannot write /nonexistent-folder/x.script");
    std::remove(path.c_str());
}

// Each text goes through Quote, which puts it in quotes, and through Word, and both must parse
// back to the same single word. The texts are chosen to break a careless writer: a trailing
// backslash could escape the closing quote, a leading # could start a comment, and a bare carriage
// return at the end of a line would be dropped.
TEST(Script, QuotedWordsReadBackAsWritten) {
    const std::string texts[] = {"plain",      "two words",       "line\nbreak", "tab\there", "back\\slash\\",
                                 "\"quoted\"", "# not a comment", "cr\r",        ""};
    for (const std::string& text : texts) {
        Script script = Script::Parse("tap " + Script::Quote(text) + " " + Script::Word(text) + "\n", "q");
        ASSERT_EQ(script.lines.size(), 1u) << text;
        ASSERT_EQ(script.lines[0].args.size(), 2u) << text;
        EXPECT_EQ(script.lines[0].args[0].text, text);
        EXPECT_EQ(script.lines[0].args[1].text, text);
        EXPECT_TRUE(script.lines[0].error.empty());
    }
}

}  // namespace
}  // namespace talvo
