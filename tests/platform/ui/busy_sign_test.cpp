// A control that takes no taps for a while shows a small wait ring when tapped meanwhile: a
// locked button, or a node whose BusyState says so; a control that takes the tap shows none,
// and the ring goes once it fills or the control takes taps again.

#include "platform/ui/busy_sign.h"

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/busy_state.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

// Busy while `busy` is set, as a matched item waits for the next set.
class Waiting : public Component, public BusyState {
  public:
    bool busy = false;
    bool IsBusy() const override { return busy; }
};

struct Busy : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Sprite ringPicture{"ring.png", 4, 4};

    BusySign& SignOn(Node& node) {
        BusySign& sign = node.AddComponent<BusySign>();
        sign.ringSprite = &ringPicture;
        sign.ringSize = 80;
        return sign;
    }
    static Node* Ring(Node& node) { return node.Find("BusyRing"); }
};

TEST_F(Busy, ALockedButtonShowsTheRingUntilItFillsOrTheButtonTakesTapsAgain) {
    Image& face = ui_scene::AddImage(canvas.node(), "Answer", {0, 0}, {300, 150});
    Button& button = face.node().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    BusySign& sign = SignOn(face.node());
    tw.Step();

    ASSERT_TRUE(tw.Tap(face.node()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(sign.IsShown()) << "a tap that is taken shows no ring";
    EXPECT_EQ(Ring(face.node()), nullptr);

    button.interactable = false;
    ASSERT_TRUE(tw.Tap(face.node()));
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(sign.IsShown());
    Node* ring = Ring(face.node());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeInHierarchy());
    Image* image = ring->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, &ringPicture);
    EXPECT_FALSE(image->raycastTarget) << "the ring takes no taps from the control";
    tw.Advance(sign.seconds * 0.5);
    EXPECT_NEAR(image->fillAmount, 0.5, 0.1);
    tw.Advance(sign.seconds);
    EXPECT_FALSE(sign.IsShown()) << "filled once, it goes";
    EXPECT_FALSE(ring->activeSelf());

    ASSERT_TRUE(tw.Tap(face.node()));
    ASSERT_TRUE(sign.IsShown());
    EXPECT_EQ(Ring(face.node()), ring) << "one ring, shown again";
    button.interactable = true;
    tw.Step();
    EXPECT_FALSE(sign.IsShown()) << "the control takes taps again: no wait to show";
}

TEST_F(Busy, ANodeWhoseStateSaysBusyShowsTheRing) {
    Image& item = ui_scene::AddImage(canvas.node(), "Item", {0, 0}, {200, 200});
    Waiting& waiting = item.node().AddComponent<Waiting>();
    BusySign& sign = SignOn(item.node());
    tw.Step();
    ASSERT_TRUE(tw.Tap(item.node()));
    EXPECT_FALSE(sign.IsShown());
    waiting.busy = true;
    ASSERT_TRUE(tw.Tap(item.node()));
    EXPECT_TRUE(sign.IsShown());
    waiting.busy = false;
    tw.Step();
    EXPECT_FALSE(sign.IsShown());
}

}  // namespace
}  // namespace talvo
