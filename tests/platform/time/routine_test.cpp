/*
 * Checks on which frame coroutine routines begin, resume and end in a world the test steps by
 * hand. Stepper holds the routine bodies and appends to its marks as they run; a test starts one
 * through StartRoutine or a RoutineHandle, moves the world on with Step (frames) or Advance
 * (seconds), then compares the marks with exact frame numbers. Early endings are shown by later
 * marks staying away or by the world's routine count being back at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/routine_handle.h"
#include "support/test_world.h"

namespace talvo {
namespace {

/// Writes "label@time" at each step so tests can read when a routine ran.
class Stepper : public Component {
  public:
    std::vector<std::string> marks;
    RoutineHandle handle;

    // The label is taken by value because a coroutine keeps its parameters in its own frame: a
    // reference to the caller's temporary would dangle by the time the body reads it after a wait.
    Routine Waits(std::string label, double first, double second) {
        Mark(label + ".begin");
        co_await Wait(first);
        Mark(label + ".mid");
        co_await Wait(second);
        Mark(label + ".end");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            Mark("frame");
            co_await NextFrame();
        }
    }
    // The handle is read when the body reaches this await, so what is awaited is whatever it holds
    // at that point; the other Stepper must still exist then.
    Routine AwaitOther(Stepper* other) {
        co_await other->handle;
        Mark("after-other");
    }
    Routine WithStep(std::string label) {
        Mark(label + ".before");
        co_await Subroutine(Waits(label + ".step", 0.25, 0.5));
        Mark(label + ".after");
    }
    // The stamp is the clock's frame count, not seconds, which lets tests compare whole strings
    // exactly.
    void Mark(const std::string& label) {
        marks.push_back(label + "@" + std::to_string(world().clock().frameCount()));
    }
};

// Members are initialized in declaration order, and node needs w as s needs node, so the order
// must stay.
struct Fixture {
    TestWorld w;
    Node& node = w->CreateNode("n");
    Stepper& s = node.AddComponent<Stepper>();
};

TEST(Routine, RunsAtOnceToItsFirstWaitAndResumesOnTheFrameTheWaitIsReached) {
    // At 60 frames a second, 0.25 s is reached at frame 15, 0.5 s more at frame 45.
    Fixture f;
    f.s.StartRoutine(f.s.Waits("a", 0.25, 0.5));
    EXPECT_EQ(f.s.marks, (std::vector<std::string>{"a.begin@0"}));
    f.w.Step(14);
    EXPECT_EQ(f.s.marks.size(), 1u);
    f.w.Step(1);
    EXPECT_EQ(f.s.marks.back(), "a.mid@15");
    f.w.Step(30);
    EXPECT_EQ(f.s.marks.back(), "a.end@45");
    EXPECT_EQ(f.w->routines().Count(), 0u);
}

TEST(Routine, NextFrameAndZeroWaitsResumeOnTheFollowingFrame) {
    Fixture f;
    f.s.StartRoutine(f.s.Frames());
    // The third NextFrame resumes on frame 3, where the loop ends without a mark; the next routine
    // therefore begins at frame 3.
    f.w.Step(3);
    EXPECT_EQ(f.s.marks, (std::vector<std::string>{"frame@0", "frame@1", "frame@2"}));
    f.s.marks.clear();
    f.s.StartRoutine(f.s.Waits("z", 0, 0));
    f.w.Step();
    f.w.Step();
    EXPECT_EQ(f.s.marks, (std::vector<std::string>{"z.begin@3", "z.mid@4", "z.end@5"}));
}

TEST(Routine, EndsWithItsComponentOrWhenItsNodeTurnsInactive) {
    struct Case {
        const char* what;
        void (*cut)(Fixture&);
    };
    const Case cases[] = {
        {"node destroyed", [](Fixture& f) { f.w->Destroy(&f.node); }},
        {"component removed", [](Fixture& f) { f.w->Destroy(&f.s); }},
        {"node inactive", [](Fixture& f) { f.node.SetActive(false); }},
        {"stop all", [](Fixture& f) { f.s.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.s.StartRoutine(f.s.Waits("a", 0.1, 0.1));
        f.w.Step();
        c.cut(f);
        // No step runs between the cut and this check, so the routine has to be gone at once, not
        // on the next frame.
        EXPECT_EQ(f.w->routines().Count(), 0u) << c.what;
        if (f.node.activeSelf() == false) {
            f.node.SetActive(true);
            // Twenty steps go past frames 6 and 12, where the two 0.1 s waits would have ended, so
            // a routine that was only paused would add marks here.
            f.w.Step(20);
            EXPECT_EQ(f.s.marks.size(), 1u) << c.what << ": no resume after re-activation";
        }
    }
}

TEST(Routine, StartingOnAnInactiveNodeIsRefusedWithAnError) {
    Fixture f;
    f.node.SetActive(false);
    f.s.StartRoutine(f.s.Waits("a", 0.1, 0.1));
    f.s.handle.Start(f.s, f.s.Waits("b", 0.1, 0.1));
    // Empty marks show that neither body ran even up to its first wait; the two errors below are
    // one for each way of starting.
    EXPECT_TRUE(f.s.marks.empty());
    EXPECT_FALSE(f.s.handle.IsRunning());
    EXPECT_EQ(f.w.log().Count("Routine couldn't be started because the node 'n' is inactive"), 2);
}

TEST(RoutineHandle, StartKillsTheRunningRoutineFirst) {
    Fixture f;
    f.s.handle.Start(f.s, f.s.Waits("first", 0.5, 0.5));
    // The first routine would mark its middle on frame 30. Replaced on frame 10 it never does, and
    // the second counts from its own start: 10 + 30 = 40, then 70.
    f.w.Step(10);
    f.s.handle.Start(f.s, f.s.Waits("second", 0.5, 0.5));
    EXPECT_TRUE(f.s.handle.IsRunning());
    f.w.Advance(2);
    EXPECT_EQ(f.s.marks, (std::vector<std::string>{"first.begin@0", "second.begin@10", "second.mid@40",
                                                   "second.end@70"}));
    EXPECT_FALSE(f.s.handle.IsRunning());
}

TEST(RoutineHandle, KillEndsItAndAwaitingItResumesAfterItIsDone) {
    Fixture f;
    Node& other = f.w->CreateNode("other");
    auto& waiter = other.AddComponent<Stepper>();
    f.s.handle.Start(f.s, f.s.Waits("a", 0.1, 0.1));
    waiter.StartRoutine(waiter.AwaitOther(&f.s));
    f.w.Advance(0.5);
    EXPECT_EQ(waiter.marks, (std::vector<std::string>{"after-other@12"}))
        << "resumed in the step that ended a";

    f.s.handle.Start(f.s, f.s.Waits("b", 1, 1));
    f.s.handle.Kill();
    EXPECT_FALSE(f.s.handle.IsRunning());
    // Left alone, b would end after 2 s, so 3 s are enough to show that the kill held.
    f.w.Advance(3);
    EXPECT_EQ(f.s.marks.back(), "b.begin@30");
}

// A routine awaiting another goes on in the frame that one ends, wherever the two stand in the
// start order, so a shared step (a subroutine) keeps the timing it had written inline.
TEST(Routine, AnAwaitingRoutineGoesOnInTheFrameTheAwaitedOneEnds) {
    Fixture f;
    f.s.StartRoutine(f.s.WithStep("s"));
    f.w.Step(45);
    EXPECT_EQ(f.s.marks, (std::vector<std::string>{"s.before@0", "s.step.begin@0", "s.step.mid@15",
                                                   "s.step.end@45", "s.after@45"}));
    EXPECT_EQ(f.w->routines().Count(), 0u);

    // Waiting on a handle whose routine started later.
    Node& other = f.w->CreateNode("other");
    auto& waiter = other.AddComponent<Stepper>();
    waiter.StartRoutine(waiter.AwaitOther(&f.s));  // nothing to wait for yet: goes on at once
    waiter.marks.clear();
    // Here the awaited routine starts before its waiter, the reverse of WithStep and its
    // subroutine. Begun on frame 45, its two waits of 6 frames end it on 57.
    f.s.handle.Start(f.s, f.s.Waits("late", 0.1, 0.1));
    waiter.StartRoutine(waiter.AwaitOther(&f.s));
    f.s.marks.clear();
    f.w.Advance(0.5);
    EXPECT_EQ(f.s.marks.back(), "late.end@57");
    EXPECT_EQ(waiter.marks, (std::vector<std::string>{"after-other@57"}));
}

TEST(Routine, KillingARoutineEndsTheSubroutineItAwaits) {
    Fixture f;
    f.s.handle.Start(f.s, f.s.WithStep("k"));
    // Frame 20 lies between the step's middle (15) and its end (45), so the kill lands while the
    // outer routine is awaiting the inner one.
    f.w.Step(20);
    f.s.handle.Kill();
    f.w.Step(60);
    EXPECT_EQ(f.s.marks, (std::vector<std::string>{"k.before@0", "k.step.begin@0", "k.step.mid@15"}));
    EXPECT_EQ(f.w->routines().Count(), 0u);
}

TEST(Routine, UnboundRoutinesOutliveSceneChanges) {
    TestWorld w;
    w->scenes().Register("A", [](World&) {});
    Node& holder = w->CreateNode("holder");
    auto& s = holder.AddComponent<Stepper>();
    // The routine's body writes into s, so the node carrying s has to survive the scene change as
    // well.
    w->DontDestroyOnLoad(&holder);
    RoutineHandle run;
    // Started on the world rather than on a component, so the routine is not tied to a node's
    // life.
    run.Start(w.world(), s.Waits("u", 0.1, 0.1));
    w->scenes().LoadAsync("A");
    w.Advance(0.5);
    EXPECT_EQ(s.marks.back(), "u.end@12");
}

}  // namespace
}  // namespace talvo
