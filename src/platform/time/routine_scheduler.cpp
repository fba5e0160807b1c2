#include "platform/time/routine_scheduler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/app/log.h"
#include "platform/time/routine_handle.h"
#include "platform/time/routine_owner.h"

namespace talvo {

namespace {
// Float sums of frame deltas drift by a few ulps; a wait counts as reached within this margin.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void Routine::promise_type::unhandled_exception() {
    std::abort();
}

RoutineState::~RoutineState() {
    if (coroutine) coroutine.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState* state = h.promise().state;
    const Clock& clock = state->scheduler->clock();
    state->wakeTime = clock.time() + seconds;
    // Even a zero wait gives up the rest of this frame. Wait(0.5) at time 1.0 in frame 10 sets
    // wakeTime 1.5 and frame 11, and both must be reached.
    state->notBeforeFrame = clock.frameCount() + 1;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineState* state = h.promise().state;
    const Clock& clock = state->scheduler->clock();
    state->wakeTime = clock.time();
    state->notBeforeFrame = clock.frameCount() + 1;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
    RoutineState* state = h.promise().state;
    // Shared ownership keeps the target's `done` readable after its handle is reset; a killed
    // target releases the waiter just as a finished one does.
    state->awaiting = target;
    state->notBeforeFrame = state->scheduler->clock().frameCount() + 1;
}

bool SubroutineStep::await_suspend(Routine::Handle h) const {
    RoutineState* state = h.promise().state;
    std::shared_ptr<RoutineState> step = state->scheduler->Start(Routine(frame), state->owner);
    if (step->done) return false;  // it never suspended: go on at once
    state->awaiting = std::move(step);
    state->ownsAwaited = true;
    state->notBeforeFrame = state->scheduler->clock().frameCount() + 1;
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    // Frames are freed here while their owners still exist.
    for (auto& state : active_) {
        state->done = true;
        if (state->coroutine) {
            state->coroutine.destroy();
            // Cleared so that ~RoutineState, which may run later through a handle, does not
            // destroy the frame twice.
            state->coroutine = {};
        }
    }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Routine routine, RoutineOwner* owner) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.Release();
    state->scheduler = this;
    state->owner = owner;
    if (!state->coroutine) {
        state->done = true;
        return state;
    }
    state->coroutine.promise().state = state.get();
    if (owner) owner->routines_.push_back(state);
    active_.push_back(state);
    // A routine runs at once up to its first wait, as a call would.
    Resume(state);
    return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->awaiting.reset();
    state->ownsAwaited = false;
    state->running = true;
    state->coroutine.resume();
    state->running = false;
    if (state->done || state->coroutine.done()) {
        bool ended = !state->done;  // ran to its end rather than killed
        Finish(*state);
        if (ended) ResumeAwaitersOf(*state);
    }
}

void RoutineScheduler::ResumeAwaitersOf(const RoutineState& finished) {
    // Those waiting for it go on in this frame, wherever they stand in the start order.
    const std::uint64_t frame = clock_.frameCount();
    std::vector<std::shared_ptr<RoutineState>> waiting;
    for (const auto& state : active_)
        if (state->awaiting.get() == &finished && !state->done && !state->running &&
            frame >= state->notBeforeFrame)
            waiting.push_back(state);
    for (const auto& state : waiting)
        if (!state->done && state->awaiting.get() == &finished) Resume(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.done = true;
    if (state.coroutine) {
        auto frame = state.coroutine;
        state.coroutine = {};
        frame.destroy();
    }
    if (state.owner) {
        auto& list = state.owner->routines_;
        std::erase_if(list, [&](const std::shared_ptr<RoutineState>& s) { return s.get() == &state; });
        state.owner = nullptr;
    }
}

void RoutineScheduler::Kill(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done) return;
    state->done = true;
    if (state->ownsAwaited) Kill(state->awaiting);
    // A routine that kills itself is freed when it next suspends (Resume sees `done`).
    if (!state->running) Finish(*state);
}

void RoutineScheduler::Step() {
    const double now = clock_.time() + kTimeEpsilon;
    const std::uint64_t frame = clock_.frameCount();
    // Routines started while stepping are appended and not due before the next frame.
    const std::size_t count = active_.size();
    bool anyDone = false;
    // Indices stay valid when a resumed routine's Start makes `active_` reallocate; entries are
    // erased only after the loop.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = active_[i].get();
        if (state->done) {
            anyDone = true;
            continue;
        }
        if (frame < state->notBeforeFrame) continue;
        // A waiter listed after its target can resume in the very frame the target ends; one
        // listed before it resumes on the next step.
        if (state->awaiting ? !state->awaiting->done : now < state->wakeTime) continue;
        std::shared_ptr<RoutineState> keep = active_[i];  // the routine may kill or start others
        Resume(keep);
        anyDone = anyDone || keep->done;
    }
    if (anyDone) std::erase_if(active_, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

double RoutineScheduler::WakeTime() const {
    double wake = std::numeric_limits<double>::infinity();
    // Routines awaiting another are left out, since their wakeTime was not set by that wait.
    for (const auto& state : active_)
        if (!state->done && !state->awaiting) wake = std::min(wake, state->wakeTime);
    return wake;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(active_.begin(), active_.end(), [](const auto& s) { return !s->done; }));
}

void RoutineHandle::Kill() {
    if (state_ && state_->scheduler) state_->scheduler->Kill(state_);
    state_.reset();
}

bool RoutineHandle::IsRunning() const {
    return state_ && !state_->done;
}

}  // namespace talvo
