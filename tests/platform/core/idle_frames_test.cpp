// Frames in which nothing is due may pass without being run; what is timed still happens on
// the frame it would have had.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/anim/tweens.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "support/test_world.h"

namespace talvo {
namespace {

constexpr double kFrame = TestWorld::kFrame;
// What NextWake gives when nothing at all is scheduled.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Leaves a trace of when its routines resume. Each mark carries the frame number and the clock
// time, so equal marks in two worlds mean equal labels, frames and times.
class Timed : public Component {
  public:
    std::vector<std::string> marks;
    float value = 0;

    Routine Waits() {
        Mark("begin");
        co_await Wait(0.5);
        Mark("half a second");
        co_await NextFrame();
        Mark("a frame on");
        co_await Wait(1.25);
        Mark("end");
    }
    Routine Short() {
        co_await Wait(0.2);
        Mark("done");
    }
    void Mark(const std::string& label) {
        marks.push_back(label + "@" + std::to_string(world().clock().frameCount()) + "/" +
                        std::to_string(world().clock().time()));
    }
};

// Runs `frames` frames, letting those with nothing due pass unrun; returns how many passed so.
int RunSkipping(TestWorld& w, int frames) {
    int skipped = 0;
    for (int done = 0; done < frames;) {
        // The request is capped at the frames still owed, so a skip can't overshoot. When it
        // returns 0 a frame is due and the step below runs it, so each round moves on by at least
        // one frame and the total is exactly `frames`.
        int passed = w->SkipIdleFrames(kFrame, frames - done);
        skipped += passed;
        done += passed;
        if (done < frames) {
            w.Step();
            ++done;
        }
    }
    return skipped;
}

TEST(IdleFrames, TimedWaitsResumeOnTheSameFrameWhetherFramesRunOrPass) {
    TestWorld stepped, skipping;
    Timed& a = stepped->CreateNode("n").AddComponent<Timed>();
    Timed& b = skipping->CreateNode("n").AddComponent<Timed>();
    // Both worlds get past the new component's first frame before the routines start, so the waits
    // begin at the same clock time in each.
    stepped.Step();
    skipping.Step();
    a.StartRoutine(a.Waits());
    b.StartRoutine(b.Waits());
    stepped.Step(150);
    int skipped = RunSkipping(skipping, 150);
    EXPECT_EQ(a.marks.size(), 4u);
    EXPECT_EQ(b.marks, a.marks);
    // Compared exactly, not within a tolerance: passing idle frames has to add up the clock to the
    // same double as running them.
    EXPECT_EQ(skipping->clock().time(), stepped->clock().time());
    EXPECT_EQ(skipping->clock().frameCount(), stepped->clock().frameCount());
    EXPECT_GT(skipped, 120) << "most frames had nothing due";
}

TEST(IdleFrames, WhatKeepsTheWorldAwake) {
    struct Case {
        const char* name;
        std::function<void(TestWorld&, Timed&)> start;
        bool awake;  // the next frame is due right after it starts
    };
    const std::vector<Case> cases = {
        {"nothing", [](TestWorld&, Timed&) {}, false},
        {"a tween",
         [](TestWorld&, Timed& t) {
             TweenFloat(
                 t, [&t] { return t.value; }, [&t](float v) { t.value = v; }, 1, 0.5f);
         },
         true},
        {"input",
         [](TestWorld& w, Timed&) {
             w->System<EventSystem>().PointerDown({5, 5});
         },
         true},
        {"a new component", [](TestWorld& w, Timed&) { w->CreateNode("late").AddComponent<Timed>(); }, true},
        {"a node freed", [](TestWorld& w, Timed& t) { w->Destroy(&t.node()); }, true},
        {"the screen resized",
         [](TestWorld& w, Timed&) {
             w->SetScreenSize({640, 480});
         },
         true},
        {"a routine waiting", [](TestWorld&, Timed& t) { t.StartRoutine(t.Short()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        Timed& timed = w->CreateNode("n").AddComponent<Timed>();
        w.Step(10);
        // Without this a case that expects an awake world could pass because of something left
        // over from the setup.
        ASSERT_EQ(w->NextWake(), kNever) << "settled";
        c.start(w, timed);
        EXPECT_EQ(w->NextWake() <= w.time(), c.awake);
        // An awake world passes no frame and a sleeping one passes all ten. The waiting routine
        // counts as asleep because its 0.2 s wait lasts longer than ten frames.
        EXPECT_EQ(w->SkipIdleFrames(kFrame, 10), c.awake ? 0 : 10);
        // Long enough for the 0.5 s tween and the 0.2 s wait. `timed` must not be used after this:
        // one case frees its node.
        w.Step(60);  // whatever started is over, and the world settles again
        EXPECT_EQ(w->NextWake(), kNever);
    }

    // A waiting routine's wake is its wait's end; scanning wakes for each step of the focus.
    TestWorld w;
    Timed& timed = w->CreateNode("n").AddComponent<Timed>();
    w.Step(10);
    double now = w.time();
    timed.StartRoutine(timed.Waits());
    // No frame has run since StartRoutine, so the routine must already have gone as far as its
    // first Wait.
    EXPECT_DOUBLE_EQ(w->NextWake(), now + 0.5);
    TestWorld scan;
    scan.Step(10);
    FocusSystem& focus = scan->System<FocusSystem>();
    focus.SetScanMode(ScanMode::Scanning);
    EXPECT_NEAR(scan->NextWake(), scan.time() + focus.scanInterval, 1e-6);
}

}  // namespace
}  // namespace talvo
