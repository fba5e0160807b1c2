/*
 * Steers one tween through the state that every copy of a handle shares; Tweens::Advance does the
 * actual stepping, and the finished flag set here ends it for handle and stepper alike.
 */
#include "platform/anim/tween_handle.h"

#include "platform/anim/tweens.h"

namespace talvo {

namespace {

// Recurses because the steps of a sequence have states of their own, whose handles would otherwise
// still read as active.
void MarkFinished(TweenState& s) {
    s.finished = true;
    for (auto& step : s.steps)
        if (step.tween) MarkFinished(*step.tween);
}

}  // namespace

bool TweenHandle::IsActive() const {
    return state_ && !state_->finished && state_->TargetAlive();
}

void TweenHandle::Kill(KillAt at) {
    if (!state_ || state_->finished) return;
    if (at == KillAt::End) {
        // Runs to the end (every step of a sequence in order) and then calls the callback.
        Tweens::Advance(*state_, 1e9);
    }
    MarkFinished(*state_);
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (state_) state_->delay = seconds < 0 ? 0 : seconds;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

float TweenHandle::Duration() const {
    return state_ ? state_->duration : 0;
}

}  // namespace talvo
