// A button that wants a 1.5 s hold: a tap does nothing, a hold fires once, the ring shows how
// far the hold is, and a key (Enter, Space, Escape) is held the same way.

#include "platform/ui/hold_button.h"

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/cancel_button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

struct Hold : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Image& face = ui_scene::AddImage(canvas.node(), "Quit", {0, 0}, {150, 150});
    HoldButton& button = face.node().AddComponent<HoldButton>();
    Image& ring = ui_scene::AddImage(face.node(), "Ring", {0, 0}, {200, 200});
    int fired = 0;

    void SetUp() override {
        ring.raycastTarget = false;
        button.ring = &ring;
        button.onHold.AddListener([this] { ++fired; });
        tw.Step();
    }
    Vec2 Centre() { return Canvas::ScreenPointOf(face.node()); }
    void AddNeighbour() {
        ui_scene::AddImage(canvas.node(), "Other", {400, 0}, {150, 150}).node().AddComponent<Button>();
        tw.Step();
    }
};

TEST_F(Hold, ATapOrAShortHoldDoesNothingAndAFullHoldFiresOnce) {
    EXPECT_FALSE(ring.node().activeSelf());
    ASSERT_TRUE(tw.Tap(face.node()));
    tw.Advance(2);
    EXPECT_EQ(fired, 0);

    auto& events = tw->System<EventSystem>();
    events.PointerDown(Centre());
    tw.Advance(1.0);
    EXPECT_TRUE(ring.node().activeSelf());
    EXPECT_NEAR(ring.fillAmount, 1.0 / 1.5, 0.05);
    events.PointerUp(Centre());
    tw.Step();
    EXPECT_FALSE(ring.node().activeSelf());
    tw.Advance(1);
    EXPECT_EQ(fired, 0);

    events.PointerDown(Centre());
    tw.Advance(1.6);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(ring.node().activeSelf());
    tw.Advance(2);  // still held: once is all
    events.PointerUp(Centre());
    tw.Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(Hold, AKeyIsHeldAsAFingerIsAndMovingAwayEndsIt) {
    AddNeighbour();
    FocusSystem& focus = tw->System<FocusSystem>();
    auto& events = tw->System<EventSystem>();
    focus.SetFocus(&face.node());
    tw.PressKey(Key::Enter);  // one press, down and up: nothing, however long one waits
    tw.Advance(2);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(ring.node().activeSelf());

    events.KeyDown(Key::Enter);
    tw.Advance(1.0);
    EXPECT_TRUE(ring.node().activeSelf());
    EXPECT_NEAR(ring.fillAmount, 1.0 / 1.5, 0.05);
    events.KeyUp(Key::Enter);  // let go early: the ring empties
    tw.Step();
    EXPECT_FALSE(ring.node().activeSelf());
    tw.Advance(1);
    EXPECT_EQ(fired, 0);

    events.KeyDown(Key::Enter);
    tw.Advance(0.5);
    tw.PressKey(Key::Tab);  // the focus leaves while the key is down: the hold ends
    tw.Advance(1.5);
    events.KeyUp(Key::Enter);
    tw.Step();
    EXPECT_EQ(fired, 0);

    focus.SetFocus(&face.node());
    tw.HoldKey(Key::Space, 1.6);
    EXPECT_EQ(fired, 1);
}

TEST_F(Hold, EscapeThroughItsCancelButtonAsksForTheSameHold) {
    AddNeighbour();
    face.node().AddComponent<CancelButton>();
    FocusSystem& focus = tw->System<FocusSystem>();
    focus.SetFocus(canvas.node().Find("Other"));
    tw.PressKey(Key::Escape);
    tw.Advance(2);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(focus.focused(), &face.node());  // the ring shows where Escape went
    tw.HoldKey(Key::Escape, 1.0);
    tw.Advance(1);
    EXPECT_EQ(fired, 0);
    tw.HoldKey(Key::Escape, 1.6);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace talvo
