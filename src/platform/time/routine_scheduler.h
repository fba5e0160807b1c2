#pragma once

#include <memory>
#include <vector>

#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace talvo {

class Log;
class RoutineOwner;

/// Steps every suspended routine whose wait is over, once per frame, in start order.
class RoutineScheduler {
  public:
    /// `log` is the run's log (routines report through their owners; the scheduler says nothing).
    RoutineScheduler(Clock& clock, Log& /*log*/) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    /// Starts `routine` (owned by `owner`, or by the run when null) and runs it to its first
    /// suspension. Returns its state, already done if it never suspended.
    std::shared_ptr<RoutineState> Start(Routine routine, RoutineOwner* owner);
    /// Ends a routine; its frame is freed at once, or as soon as it suspends if it is running.
    void Kill(const std::shared_ptr<RoutineState>& state);
    /// Resumes every routine that is due at the current frame.
    void Step();
    /// Number of routines not yet done.
    std::size_t Count() const;
    /// The earliest clock time at which a waiting routine resumes (one waiting for another
    /// resumes after it ends, in a frame that is stepped anyway); infinity when none waits.
    double WakeTime() const;

    const Clock& clock() const { return clock_; }

  private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(RoutineState& state);
    void ResumeAwaitersOf(const RoutineState& finished);

    Clock& clock_;
    std::vector<std::shared_ptr<RoutineState>> active_;
};

}  // namespace talvo
