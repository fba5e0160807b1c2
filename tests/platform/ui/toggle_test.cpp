/*
 * Drives a checkbox made of a box image and a tick image through taps and direct calls, checking
 * its state, the tick's visibility and the announced changes together. The fixture builds a new
 * scene for each test, and its listener adds the state to `seen` at each announcement, so an empty
 * list means nothing was announced.
 */
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

struct ToggleTest : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Image& box = ui_scene::AddImage(canvas.node(), "Box", {0, 0}, {120, 120});
    Image& tick = ui_scene::AddImage(box.node(), "Tick", {0, 0}, {100, 100});
    Toggle& toggle = box.node().AddComponent<Toggle>();
    std::vector<bool> seen;

    ToggleTest() {
        // The tick lies over the middle of the box, so it must take no pointer or it could be hit
        // in the box's place.
        tick.raycastTarget = false;
        toggle.graphic = &tick;
        toggle.onValueChanged.AddListener([this] { seen.push_back(toggle.isOn); });
    }
};

TEST_F(ToggleTest, EachClickFlipsItOnceAndTheTickFollows) {
    tw.Step();
    EXPECT_FALSE(tick.enabled()) << "off as authored";
    ASSERT_TRUE(tw.Tap(box.node()));
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(tick.enabled());
    ASSERT_TRUE(tw.Tap(box.node()));
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(tick.enabled());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingTheSameStateOrANotInteractableBoxChangesNothing) {
    toggle.isOn = true;
    tw.Step();
    EXPECT_TRUE(tick.enabled()) << "an authored tick shows from the start";
    toggle.SetIsOn(true);
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(tick.enabled());
    EXPECT_TRUE(seen.empty());

    toggle.interactable = false;
    // The tap's result is not checked; what counts is that neither it nor a direct press changes
    // the state.
    tw.Tap(box.node());
    toggle.Press();
    EXPECT_FALSE(toggle.isOn);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace talvo
