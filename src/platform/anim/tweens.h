#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/sequence.h"
#include "platform/anim/tween_handle.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace talvo {

class Node;
class Text;
class Image;

/// One animated value: start, length, ease and how to write it. Made by the helpers below.
struct TweenState {
    Ref<Object> target;
    bool targeted = false;  // false for sequences and intervals: nothing to outlive
    double startTime = 0;   // clock time when it was made (or when its sequence reached it)
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    bool started = false;     // the start value was read
    bool finished = false;    // completed or killed
    bool inSequence = false;  // stepped by its sequence, not by Tweens
    // Reads the start value (at the first step) and writes the value for an eased fraction.
    std::function<void()> begin;
    std::function<void(float eased, float linear)> apply;
    std::function<void()> onComplete;
    // Sequences: the steps and where each starts within the sequence.
    struct Step {
        std::shared_ptr<TweenState> tween;  // null for intervals and callbacks
        float at = 0;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Step> steps;
    bool isSequence = false;

    bool TargetAlive() const { return !targeted || target.get() != nullptr; }
};

/// Runs the tweens of a world in FramePhase::Tweens on the frame clock. A tween made during a
/// frame reads its start value at its first step and reaches its end value on the first frame
/// at which its duration has passed. A tween whose target is freed ends quietly.
class Tweens : public WorldSystem {
  public:
    explicit Tweens(World& world) : world_(world) {}

    /// Starts running a prepared tween.
    TweenHandle Add(std::shared_ptr<TweenState> state);
    /// Kills every tween on this target.
    void KillTweensOf(const Object& target);
    std::size_t ActiveCount() const;

    void OnPhase(FramePhase phase) override;
    /// Every frame while a tween runs.
    double WakeTime() const override;
    World& world() { return world_; }

    /// Advances one tween to local time `t` seconds (after its delay); true when it finished.
    static bool Advance(TweenState& state, double t);

  private:
    World& world_;
    std::vector<std::shared_ptr<TweenState>> running_;
    std::vector<std::shared_ptr<TweenState>> stepping_;
};

/// Whether a tween's values are rounded to whole units as it runs.
enum class Snapping { Off, WholeUnits };
/// Whether a shake shrinks to nothing over its duration.
enum class ShakeFade { Out, None };

/// The node's size (layout units), from where it is to `to`.
TweenHandle TweenSizeDelta(Node& node, Vec2 to, float seconds, Snapping snapping = Snapping::Off);
/// The node's anchored x position.
TweenHandle TweenAnchorPosX(Node& node, float to, float seconds, Snapping snapping = Snapping::Off);
/// The node's anchored position.
TweenHandle TweenAnchorPos(Node& node, Vec2 to, float seconds, Snapping snapping = Snapping::Off);
/// The node's local scale.
TweenHandle TweenScale(Node& node, Vec3 to, float seconds);
TweenHandle TweenScale(Node& node, float to, float seconds);
/// Shakes the node's anchored position around where it is and puts it back at the end:
/// `vibrato` moves per second, each to the other side of the rest point, its reach per axis
/// `strength` cut at random by up to `randomness` / 180 of it, shrinking to nothing over the
/// duration unless `fade` says none.
TweenHandle TweenShakePosition(Node& node, float seconds, Vec3 strength, int vibrato = 10,
                               float randomness = 90, Snapping snapping = Snapping::Off,
                               ShakeFade fade = ShakeFade::Out);
TweenHandle TweenFontSize(Text& text, float to, float seconds);
TweenHandle TweenFillAmount(Image& image, float to, float seconds);
TweenHandle TweenColor(Image& image, Color to, float seconds);
/// Any float through a getter and a setter, alive while `owner` is.
TweenHandle TweenFloat(Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float seconds);

}  // namespace talvo
