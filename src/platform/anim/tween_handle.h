#pragma once

#include <functional>
#include <memory>

#include "platform/anim/ease.h"

namespace talvo {

struct TweenState;

/// Where a killed tween stops: where it is, or at its end value with its completion callback run.
enum class KillAt { WhereItIs, End };

/// A handle on a running tween (or sequence). Copies refer to the same tween; a default
/// handle refers to none. Every call on a finished or empty handle does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    /// Still running (not complete, not killed, target alive).
    bool IsActive() const;
    /// Stops the tween where it is, or (KillAt::End) jumps to the end value first and runs its
    /// completion callback.
    void Kill(KillAt at = KillAt::WhereItIs);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    /// Called once when the tween reaches its end (not when killed or when its target dies).
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Seconds the tween lasts (without delay).
    float Duration() const;

    const std::shared_ptr<TweenState>& state() const { return state_; }

  private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace talvo
