/*
 * Types into a private field while a session recorder listens, then searches the finished script
 * for anything that would give the text away. Each case gets its own world and recorder, and the
 * field is made private before it is tapped. Presses and keystrokes are handed to the recorder and
 * the event system alike, with a frame stepped between them, so the field really receives what the
 * recorder must hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "script_fixture.h"
#include "scripting/script_runner.h"
#include "scripting/session_recorder.h"

namespace talvo {
namespace {

// Keystrokes reach the recorder as the play loop sends them: a key press (Shift for a
// capital), then its text. Whatever was typed, the script holds one fixed stand-in and no key.
TEST(SessionRecorder, APrivateFieldIsRecordedAsOneFixedStandInAndNoKeys) {
    struct Case {
        InputContentType content;
        std::vector<std::string> typed;
        std::string standIn;
    };
    const Case cases[] = {
        {InputContentType::Standard, {"A", "n", "a", " ", "C", "r", "u", "z"}, SessionRecorder::kPrivateText},
        {InputContentType::Standard, {"B", "o"}, SessionRecorder::kPrivateText},
        {InputContentType::PhoneNumber,
         {"0", "9", "1", "7", " ", "1", "2", "3"},
         SessionRecorder::kPrivateNumber},
        {InputContentType::Standard, {"\xC3\xB1"}, SessionRecorder::kPrivateText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front());
        auto world = MakeFixtureWorld(7);
        SessionRecorder recorder(*world);
        EventSystem& events = world->System<EventSystem>();
        world->scenes().LoadAsync("Menu");
        recorder.Begin(7);
        // The scene loads asynchronously, so a few frames must pass before NameField can be found.
        for (int i = 0; i < 5; ++i) world->Step(ScriptRunner::kFrame);
        Node* node = Named(*world, "NameField");
        ASSERT_NE(node, nullptr);
        InputField* field = node->GetComponent<InputField>();
        field->privacy = InputPrivacy::Private;
        field->contentType = c.content;
        Vec2 at = Canvas::ScreenPointOf(*node);
        recorder.PointerDown(at);
        events.PointerDown(at);
        world->Step(ScriptRunner::kFrame);
        recorder.PointerUp(at);
        events.PointerUp(at);
        world->Step(ScriptRunner::kFrame);
        for (const std::string& typed : c.typed) {
            // Only A to Z count as capitals. In "Ana Cruz" the A and the C come with Shift and the
            // space as its own key; the first byte of a two-byte character lies outside the range.
            bool capital = typed[0] >= 'A' && typed[0] <= 'Z';
            Key key = typed == " " ? Key::Space : Key::Other;
            KeyModifiers modifiers = capital ? KeyModifiers::Shift : KeyModifiers::None;
            recorder.KeyDown(key, modifiers);
            events.KeyDown(key, modifiers);
            recorder.TextInput(typed);
            events.TextInput(typed);
            world->Step(ScriptRunner::kFrame);
        }
        // A key taken back says how long the text was: it is left out too.
        recorder.Backspace();
        events.Backspace();
        world->Step(ScriptRunner::kFrame);
        // Leaving the field is still recorded: it is not typing.
        recorder.KeyDown(Key::Tab, KeyModifiers::None);
        std::string script = recorder.Finish();
        EXPECT_NE(script.find("# a stand-in for what was typed into a private field\ntype name:NameField \"" +
                              c.standIn + "\"\n"),
                  std::string::npos)
            << script;
        // The second search starts one past the first hit, so finding nothing means there is
        // exactly one type line. The check above must come first: with no hit at all, npos + 1
        // wraps to 0 and this would pass too.
        EXPECT_EQ(script.find("\ntype ", script.find("\ntype ") + 1), std::string::npos) << script;
        EXPECT_NE(script.find("\nkey tab\n"), std::string::npos) << script;
        EXPECT_EQ(script.find("key other"), std::string::npos) << script;
        EXPECT_EQ(script.find("key shift"), std::string::npos) << script;
        EXPECT_EQ(script.find("key space"), std::string::npos) << script;
        EXPECT_EQ(script.find("backspace"), std::string::npos) << script;
        // The joined text is looked for in the whole script, so a new case must not use text the
        // script holds anyway, such as part of a node name.
        std::string whole;
        for (const std::string& typed : c.typed) whole += typed;
        EXPECT_EQ(script.find(whole), std::string::npos) << script;
    }
}

}  // namespace
}  // namespace talvo
