/*
 * Drives the friction activity with simulated swipes and keys, and checks where the box and strip
 * are, which arrow and mark show, and whether the sound plays. The sign of boxX given to the
 * Friction constructor decides the starting side of everything in the scene. Swipe sends a press,
 * a move and a release, and RunUntil then steps the world to a moment measured from a given time.
 * Tests about timing read the clock right after Swipe and count from there, with the box due at
 * 0.5 s and the strip at 0.75 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "activities/hands_on/friction_box.h"
#include "activities/hands_on/friction_gm.h"
#include "hands_on_world.h"
#include "platform/input/focusable.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"

namespace talvo::hands_on_test {
namespace {

/// The friction scene on a 1920 x 1080 screen: a wide box (so a press at 0.3 to 0.7 of the
/// width lands on it on either side), the strip with its two marks, two arrows.
struct Friction {
    HandsOnWorld h;
    Ref<FrictionGM> gm;
    Ref<FrictionBox> box;
    Ref<Node> strip;
    Ref<AudioSource> sound;
    const AudioClip* swipe = nullptr;

    // A positive boxX starts the scene on the right, with the strip at -130, and a negative one on
    // the left, with the strip at 130. With 0 no arrow or mark is shown and the strip takes 130,
    // since boxX > 0 is false.
    explicit Friction(float boxX) {
        swipe = h.Clip(0.4);
        h.Load("Friction", [&, boxX](Node& canvas) {
            // At x = 215 the box spans about 425 to 1925 on the screen, at -215 about -5 to 1495.
            // Presses at 0.3 (576) and 0.7 (1344) therefore hit it from both sides.
            Image& boxImage = h.AddImage(canvas, "Box", {boxX, 0}, {1500, 300});
            Image& stripImage = h.AddImage(canvas, "Strip", {boxX > 0 ? -130.0f : 130.0f, -300}, {1200, 80});
            stripImage.raycastTarget = false;
            // MarkShown finds the marks by index, so the right one has to stay child 0 and the
            // left one child 1.
            h.AddImage(stripImage.node(), "MarkRight", {0, 0}, {50, 50}).node().SetActive(boxX > 0);
            h.AddImage(stripImage.node(), "MarkLeft", {0, 0}, {50, 50}).node().SetActive(boxX < 0);
            Node& right = h.w->CreateNode("ArrowRight", &canvas);
            Node& left = h.w->CreateNode("ArrowLeft", &canvas);
            right.SetActive(boxX > 0);
            left.SetActive(boxX < 0);
            Node& managerNode = h.w->CreateNode("Activity", &canvas);
            auto& source = managerNode.AddComponent<AudioSource>();
            source.clip = swipe;
            auto& manager = managerNode.AddComponent<FrictionGM>();
            manager.mainBoxRect = &boxImage.node();
            manager.frictionRect = &stripImage.node();
            manager.arrowRight = &right;
            manager.arrowLeft = &left;
            auto& frictionBox = boxImage.node().AddComponent<FrictionBox>();
            frictionBox.frictionGM = &manager;
            // Measured in shares of the screen width, like the swipe points: 0.5 to 0.45 covers
            // 0.05 and is too short, while 0.7 to 0.3 covers 0.4 and counts.
            frictionBox.minDistance = 0.1f;
            boxImage.node().AddComponent<Focusable>();
            gm = &manager;
            box = &frictionBox;
            strip = &stripImage.node();
            sound = &source;
        });
    }

    /// Presses at `from` and releases at `to` (shares of the screen width) across the box.
    void Swipe(float from, float to) {
        // A step follows each event, so press, move and release fall in separate frames. The move
        // goes to the halfway point, 960 for a swipe from 0.7 to 0.3, and y = 540 is the middle of
        // the screen, where the box lies.
        EventSystem& events = h.w->System<EventSystem>();
        const float y = 540;
        events.PointerDown({from * 1920, y});
        h.w.Step();
        events.PointerMove({(from + to) * 0.5f * 1920, y});
        h.w.Step();
        events.PointerUp({to * 1920, y});
        h.w.Step();
    }
    float BoxX() const { return box->node().rect().anchoredPosition.x; }
    float StripX() const { return strip->rect().anchoredPosition.x; }
    bool Sounds() { return !h.SoundingOn(*sound).empty(); }
    bool Shown(const char* name) { return h.canvas->Find(name)->activeSelf(); }
    bool MarkShown(int i) { return strip->Child(i)->activeSelf(); }
    /// Steps until `seconds` have passed since `from`, checking every position is a whole unit.
    void RunUntil(double from, double seconds) {
        // The small margin keeps rounding in the summed clock from adding a step once the time is
        // reached. As `from` stays fixed, a call for 0.4 after one for 0.25 runs only the
        // remaining 0.15 s.
        while (h.w.time() - from < seconds - 1e-9) {
            h.w.Step();
            EXPECT_EQ(BoxX(), std::round(BoxX()));
            EXPECT_EQ(StripX(), std::round(StripX()));
        }
    }
};

TEST(Friction, ASwipeAcrossTheBoxPushesItToTheOtherSideWhileTheStripSlidesAway) {
    const struct {
        float boxX, from, to;
        bool moves;
    } cases[] = {
        {215, 0.7f, 0.3f, true},    // box right, swipe left
        {-215, 0.3f, 0.7f, true},   // box left, swipe right
        {-215, 0.7f, 0.3f, false},  // box left, swipe left: already there
        {215, 0.3f, 0.7f, false},   // box right, swipe right
        {215, 0.5f, 0.45f, false},  // shorter than minDistance
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.boxX << " " << c.from << " -> " << c.to);
        Friction f(c.boxX);
        const bool toLeft = c.from > c.to;
        f.Swipe(c.from, c.to);
        const double t0 = f.h.w.time();  // the release started the slides
        EXPECT_EQ(f.Sounds(), c.moves);
        EXPECT_EQ(f.gm->IsMoving(), c.moves);
        // A swipe that moves the box ends on the side it points to; otherwise the starting side
        // stays. For -215 with 0.3 to 0.7, toLeft is false, so the box ends at 215 and the strip
        // at -130.
        const bool endsLeft = c.moves ? toLeft : c.boxX < 0;
        // Arrows and marks are checked before any more time runs: they change when the slide
        // starts, not when the box arrives.
        EXPECT_EQ(f.Shown("ArrowLeft"), endsLeft);
        EXPECT_EQ(f.Shown("ArrowRight"), !endsLeft);
        EXPECT_EQ(f.MarkShown(1), endsLeft);
        EXPECT_EQ(f.MarkShown(0), !endsLeft);
        if (!c.moves) {
            // One second is longer than either slide, so a late start would show up too.
            f.h.w.Advance(1);
            EXPECT_EQ(f.BoxX(), c.boxX);
            continue;
        }
        f.RunUntil(t0, 0.25);
        EXPECT_GT(std::fabs(f.BoxX()), 0.0f);
        EXPECT_LT(std::fabs(f.BoxX()), 215.0f) << "still on its way at 0.25 s";
        // The checks at 0.4 and 0.5 s bracket the box's arrival, and those at 0.5 and 0.75 s the
        // strip's.
        f.RunUntil(t0, 0.4);
        EXPECT_NE(f.BoxX(), endsLeft ? -215 : 215);
        f.RunUntil(t0, 0.5);
        EXPECT_EQ(f.BoxX(), endsLeft ? -215 : 215);
        EXPECT_NE(f.StripX(), endsLeft ? 130 : -130) << "the strip takes longer";
        f.RunUntil(t0, 0.75);
        EXPECT_EQ(f.StripX(), endsLeft ? 130 : -130);
        EXPECT_FALSE(f.gm->IsMoving());
    }
}

TEST(Friction, EverySwipeWritesBothPointsAndAShortOneKeepsThem) {
    Friction f(215);
    f.Swipe(0.5f, 0.45f);
    // The entry holds the start and the end as shares of the width, with three spaces between
    // them, and is written even though the swipe is too short to move anything.
    EXPECT_TRUE(f.h.w.log().Has("0.5   0.45"));
    EXPECT_FLOAT_EQ(f.box->startPoint.x, 0.5f) << "a short swipe leaves the points as they were";
    f.Swipe(0.7f, 0.3f);
    EXPECT_TRUE(f.h.w.log().Has("0.7   0.3"));
    // A swipe that counts has its points cleared to zero afterwards, unlike the short one.
    EXPECT_EQ(f.box->startPoint.x, 0.0f);
    EXPECT_EQ(f.box->endPoint.x, 0.0f);
}

TEST(Friction, ASwipeDuringASlideStartsOverFromWhereThePiecesAre) {
    Friction f(215);
    f.Swipe(0.7f, 0.3f);
    f.h.w.Advance(0.3);
    const float boxThen = f.BoxX();
    const float stripThen = f.StripX();
    // The box's present place decides which swipes count. Below 0 it is on the left, so a left
    // swipe is ignored and a right one turns it round, even in mid slide.
    ASSERT_LT(boxThen, 0.0f) << "past the middle: on the left now";
    ASSERT_LT(stripThen, 130.0f);

    f.Swipe(0.7f, 0.3f);  // towards the side it is already on: nothing changes course
    // With the 0.3 s before the second swipe this passes 0.5 s, so the first slide has ended if it
    // was left alone.
    f.h.w.Advance(0.3);
    EXPECT_EQ(f.BoxX(), -215);

    Friction g(215);
    g.Swipe(0.7f, 0.3f);
    g.h.w.Advance(0.3);
    ASSERT_LT(g.BoxX(), 0.0f);
    // The first swipe's clip may still be playing after 0.3 s. Stopping it means that a sound
    // heard later comes from the second swipe.
    g.sound->Stop();
    g.Swipe(0.3f, 0.7f);
    const double t0 = g.h.w.time();
    const float from = g.BoxX();
    EXPECT_TRUE(g.Sounds());
    EXPECT_TRUE(g.Shown("ArrowRight"));
    EXPECT_TRUE(g.MarkShown(0));
    EXPECT_GT(from, -215.0f) << "turned back from where it was, without jumping";
    EXPECT_LT(from, 0.0f);
    g.h.w.Step();
    EXPECT_GT(g.BoxX(), from);
    // Time counts anew from the turn: the box has to be back within 0.5 s of it and the strip
    // within 0.75 s.
    g.RunUntil(t0, 0.5);
    EXPECT_EQ(g.BoxX(), 215);
    g.RunUntil(t0, 0.75);
    EXPECT_EQ(g.StripX(), -130);
}

TEST(Friction, MoveBoxChangesSidesWithoutTheSound) {
    // MoveBox takes no direction and sends the box to the opposite side. At 0 there is no opposite
    // side and the box stays, so the strip and arrow checks are skipped for that case.
    const struct { float boxX, endX; } cases[] = {{-215, 215}, {215, -215}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxX);
        Friction f(c.boxX);
        f.gm->MoveBox();
        EXPECT_FALSE(f.Sounds());
        f.h.w.Advance(1);
        EXPECT_EQ(f.BoxX(), c.endX);
        if (c.endX != 0) {
            EXPECT_EQ(f.StripX(), c.endX > 0 ? -130 : 130);
            EXPECT_EQ(f.Shown("ArrowRight"), c.endX > 0);
        }
    }
}

TEST(Friction, WithTheFocusOnTheBoxTheArrowsPushItAndEnterSendsItAcross) {
    Friction f(-215);
    f.h.w->System<FocusSystem>().SetFocus(&f.box->node());
    f.h.w.PressKey(Key::Left);
    EXPECT_FALSE(f.gm->IsMoving()) << "already on the left";
    EXPECT_EQ(f.h.w->System<FocusSystem>().focused(), &f.box->node()) << "the box keeps the arrow";
    f.h.w.PressKey(Key::Right);
    EXPECT_TRUE(f.Sounds());
    f.h.w.Advance(1);
    EXPECT_EQ(f.BoxX(), 215);
    // Enter has no direction either: it sends the box across from wherever it rests, here from 215
    // to -215. The full second before it lets both slides finish first.
    f.h.w.PressKey(Key::Enter);
    f.h.w.Advance(1);
    EXPECT_EQ(f.BoxX(), -215);
    EXPECT_TRUE(f.Shown("ArrowLeft"));
}

}  // namespace
}  // namespace talvo::hands_on_test
