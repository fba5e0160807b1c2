/*
 * Builds a timeline as one TweenState whose steps carry their start times. The constructor hands
 * that state to Tweens at once, so its clock runs from construction, and the calls that follow add
 * steps to it. `end_` is where the next appended step goes, and `lastStart_` is where a joined one
 * goes.
 */
#include "platform/anim/sequence.h"

#include <algorithm>

#include "platform/anim/tweens.h"

namespace talvo {

Sequence::Sequence(World& world) {
    auto s = std::make_shared<TweenState>();
    s->isSequence = true;
    s->startTime = world.clock().time();
    s->ease = Ease::Linear;
    handle_ = world.System<Tweens>().Add(std::move(s));
}

// An empty handle, or the sequence itself, still adds a step, but one with nothing to run.
void Sequence::Adopt(const TweenHandle& tween, float at) {
    TweenState& seq = *handle_.state();
    TweenState::Step step;
    step.at = at;
    if (tween.state() && tween.state().get() != &seq) {
        tween.state()->inSequence = true;
        step.tween = tween.state();
    }
    seq.steps.push_back(std::move(step));
}

Sequence& Sequence::Append(TweenHandle tween) {
    // Read now: a delay or duration changed later does not move the steps that follow.
    float length = tween.state() ? tween.state()->delay + tween.state()->duration : 0;
    lastStart_ = end_;
    Adopt(tween, end_);
    end_ += length;
    handle_.state()->duration = end_;
    return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
    float length = tween.state() ? tween.state()->delay + tween.state()->duration : 0;
    Adopt(tween, lastStart_);
    // After appending 1 s at 0, joining 2 s starts at 0 and moves the end to 2.
    end_ = std::max(end_, lastStart_ + length);
    handle_.state()->duration = end_;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    handle_.state()->duration = end_;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenState::Step step;
    step.at = end_;
    step.callback = std::move(callback);
    handle_.state()->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    handle_.OnComplete(std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    return end_;
}

}  // namespace talvo
