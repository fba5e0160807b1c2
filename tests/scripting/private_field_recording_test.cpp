/*
 * Types into a private input field while a session recorder listens, then checks that the finished
 * script holds a filler of equal length and none of the typed text. Each input goes to the
 * recorder first and then to the event system with the same value, followed by a step, so the
 * recorder sees every event before the world reacts to it.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/input/event_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "script_fixture.h"
#include "scripting/script_runner.h"
#include "scripting/session_recorder.h"

namespace talvo {
namespace {

TEST(SessionRecorder, TextTypedIntoAPrivateFieldIsRecordedAsAStandInOfTheSameLength) {
    for (InputContentType content : {InputContentType::Standard, InputContentType::PhoneNumber}) {
        auto world = MakeFixtureWorld(7);
        SessionRecorder recorder(*world);
        EventSystem& events = world->System<EventSystem>();
        world->scenes().LoadAsync("Menu");
        recorder.Begin(7);
        // Loading is asynchronous, so a few frames must pass before the field can be found.
        for (int i = 0; i < 5; ++i) world->Step(ScriptRunner::kFrame);
        Node* node = Named(*world, "NameField");
        ASSERT_NE(node, nullptr);
        InputField* field = node->GetComponent<InputField>();
        // The field is marked private before the press that focuses it, so all the typing falls
        // under the mark.
        field->privacy = InputPrivacy::Private;
        field->contentType = content;
        Vec2 at = Canvas::ScreenPointOf(*node);
        recorder.PointerDown(at);
        events.PointerDown(at);
        world->Step(ScriptRunner::kFrame);
        recorder.PointerUp(at);
        events.PointerUp(at);
        world->Step(ScriptRunner::kFrame);
        for (const char* typed : {"09", "17 ", "\xC3\xB1"}) {  // the last is one letter, two bytes
            recorder.TextInput(typed);
            events.TextInput(typed);
            world->Step(ScriptRunner::kFrame);
        }
        std::string script = recorder.Finish();
        // Length counts characters, not bytes: 2 + 3 + 1 makes six, though the last takes two
        // bytes. A phone field gets digits as filler.
        const std::string standIn = content == InputContentType::Standard ? "xxxxxx" : "000000";
        EXPECT_NE(script.find("# a stand-in for what was typed into a private field\ntype name:NameField \"" +
                              standIn + "\"\n"),
                  std::string::npos)
            << script;
        EXPECT_EQ(script.find("0917"), std::string::npos) << script;
        EXPECT_EQ(script.find("\xC3\xB1"), std::string::npos) << script;
    }
}

}  // namespace
}  // namespace talvo
