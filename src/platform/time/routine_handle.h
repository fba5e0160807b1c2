#pragma once

#include <memory>

#include "platform/time/routine.h"

namespace talvo {

class Component;
class World;

/// A slot for one routine with the overwrite rule: starting a routine under a handle kills
/// the one still running under it first. `co_await handle` waits until it is done.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineHandle&) {}  // a copied component starts with an empty slot
    RoutineHandle& operator=(const RoutineHandle&) { return *this; }

    /// Kills the running routine, if any, then starts `routine` owned by `owner`.
    void Start(Component& owner, Routine routine);
    /// Same, owned by the run (not ended by any object's lifetime).
    void Start(World& world, Routine routine);
    void Kill();
    bool IsRunning() const;

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept { return !target || target->done; }
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

  private:
    std::shared_ptr<RoutineState> state_;
};

}  // namespace talvo
