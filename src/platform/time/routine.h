#pragma once

#include <coroutine>
#include <memory>
#include <utility>

namespace talvo {

class RoutineScheduler;
class RoutineHandle;
struct RoutineState;

/// A timed routine: a C++20 coroutine stepped by the frame loop.
///
/// Write routines as member functions or free functions taking parameters by value (a
/// coroutine frame does not keep a lambda's captures or a `const&` argument alive).
class Routine {
  public:
    struct promise_type {
        RoutineState* state = nullptr;  // set when the routine is started

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

/// What a suspended routine waits for.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// What `co_await Subroutine(routine)` suspends on. It holds the bare frame (the awaitable
/// stays trivial: g++ 12 mishandles awaitable temporaries that own a frame).
struct SubroutineStep {
    Routine::Handle frame;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Runs `routine` as a step of the awaiting one: it starts at once, owned by the same owner,
/// and the awaiting routine goes on in the frame it ends (as if its body stood inline); killing
/// the awaiting routine ends it too.
inline SubroutineStep Subroutine(Routine routine) {
    return {routine.Release()};
}

/// Resumes on the first frame at which `seconds` have passed on the frame clock.
inline WaitSeconds Wait(double seconds) {
    return WaitSeconds{seconds};
}
/// Resumes on the next frame.
inline WaitNextFrame NextFrame() {
    return {};
}

/// Bookkeeping of one running routine, shared by the scheduler, the owner and handles.
struct RoutineState {
    Routine::Handle coroutine;
    RoutineScheduler* scheduler = nullptr;
    class RoutineOwner* owner = nullptr;     // null for routines owned by the run
    double wakeTime = 0;                     // resume once the clock reaches it
    std::uint64_t notBeforeFrame = 0;        // never resume in the frame that suspended it
    std::shared_ptr<RoutineState> awaiting;  // a routine this one waits to finish
    bool ownsAwaited = false;                // it is this one's Subroutine: it ends with this one
    bool done = false;
    bool running = false;

    ~RoutineState();
};

}  // namespace talvo
