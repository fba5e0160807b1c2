#pragma once

#include <functional>

#include "platform/anim/tween_handle.h"

namespace talvo {

class World;

/// A chain of tweens: appended steps run one after another, joined ones with the step before.
/// Tweens put in a sequence stop running on their own and wait for their turn.
class Sequence {
  public:
    explicit Sequence(World& world);

    Sequence& Append(TweenHandle tween);
    /// Runs with the last appended step.
    Sequence& Join(TweenHandle tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);

    TweenHandle handle() const { return handle_; }
    bool IsActive() const { return handle_.IsActive(); }
    void Kill(KillAt at = KillAt::WhereItIs) { handle_.Kill(at); }
    float Duration() const;

  private:
    void Adopt(const TweenHandle& tween, float at);

    TweenHandle handle_;
    float end_ = 0;
    float lastStart_ = 0;
};

}  // namespace talvo
