/*
 * Steps the tweens of a world once per frame and builds the states they run on. Each helper fills
 * a TweenState with two closures, one that reads the start value and one that writes an
 * interpolated value, and hands it to Add. OnPhase then passes the time since each state's start
 * to Advance, which waits out the delay, calls begin once, applies values and completes the tween.
 * A sequence is advanced the same way and steps its own children. Finished states stay listed
 * until the next sweep in OnPhase, so the other methods must test the flag.
 */
#include "platform/anim/tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

// Frame times are sums of deltas: a hair short of the end still counts as the end.
constexpr double kEndSlack = 1e-6;

// Does not clamp t, so an eased fraction outside 0..1 overshoots: from 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Stamps the start with the current clock time and turns a negative length into 0, which completes
// at the first step past the delay.
std::shared_ptr<TweenState> MakeState(Object& target, World& world, float seconds) {
    auto s = std::make_shared<TweenState>();
    s->target = Ref<Object>(&target);
    s->targeted = true;
    s->startTime = world.clock().time();
    s->duration = std::max(0.0f, seconds);
    return s;
}

}  // namespace

TweenHandle Tweens::Add(std::shared_ptr<TweenState> state) {
    running_.push_back(state);
    return TweenHandle(std::move(state));
}

// Only marks states finished, without callbacks, so the list does not change during the loop;
// OnPhase removes them later.
void Tweens::KillTweensOf(const Object& target) {
    for (auto& s : running_)
        if (s->targeted && s->target.get() == &target) TweenHandle(s).Kill();
}

// A sequence counts as one, since its steps are left out.
std::size_t Tweens::ActiveCount() const {
    std::size_t n = 0;
    for (auto& s : running_)
        if (!s->finished && !s->inSequence && s->TargetAlive()) ++n;
    return n;
}

// Answering with the present time asks for a wake at once. A tween whose target died still counts
// here until OnPhase has swept it out.
double Tweens::WakeTime() const {
    for (auto& s : running_)
        if (!s->finished) return world_.clock().time();
    return Component::kNever;
}

void Tweens::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Tweens || running_.empty()) return;
    double now = world_.clock().time();
    // Callbacks may start tweens: step a copy, keep what was added for the next frame.
    stepping_ = running_;
    // The flag is read here, not when copying, because an earlier callback in this loop may have
    // moved a tween into a sequence.
    for (auto& s : stepping_)
        if (!s->inSequence) Advance(*s, now - s->startTime);
    stepping_.clear();
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [](const std::shared_ptr<TweenState>& s) {
                                      return s->finished || s->inSequence || !s->TargetAlive();
                                  }),
                   running_.end());
}

// Here t still includes the delay: with a delay of 0.5, t = 0.8 gives a local time of 0.3. Calling
// it on a finished state changes nothing and returns true.
bool Tweens::Advance(TweenState& s, double t) {
    if (s.finished) return true;
    if (!s.TargetAlive()) {
        s.finished = true;  // the target is gone: end without a word
        return true;
    }
    double local = t - s.delay;
    if (local < 0) return false;
    // Reached only once the delay has passed, so the start value is the one the target has then,
    // not the one it had when the tween was made.
    if (!s.started) {
        s.started = true;
        if (s.begin) s.begin();
    }
    if (s.isSequence) {
        bool all = true;
        // One long frame can cross several steps: at local 1.2, a one-second step at 0 completes
        // and the step at 1 is given 0.2. The finished test stops the loop when a callback kills
        // the sequence.
        for (std::size_t i = 0; i < s.steps.size() && !s.finished; ++i) {
            TweenState::Step& step = s.steps[i];
            if (step.done) continue;
            if (local + kEndSlack < step.at) {
                all = false;
                continue;
            }
            if (step.tween) {
                if (Advance(*step.tween, local - step.at))
                    step.done = true;
                else
                    all = false;
            } else {
                // Marked before the call, so a callback that ends its own sequence with
                // KillAt::End does not run a second time.
                step.done = true;
                if (step.callback) step.callback();
            }
        }
        if (s.finished) return true;
        // The length is tested besides the steps, so an interval at the end is waited out too.
        if (!all || local + kEndSlack < s.duration) return false;
    } else {
        // A zero length goes straight to 1 and avoids the division; otherwise 0.25 s of 0.5 s
        // gives 0.5.
        float linear = s.duration <= 0 || local + kEndSlack >= s.duration
                           ? 1.0f
                           : static_cast<float>(local / s.duration);
        if (s.apply) s.apply(Evaluate(s.ease, linear), linear);
        if (linear < 1) return false;
    }
    // Set before the callback, so a Kill from inside it returns at once and cannot complete the
    // tween twice.
    s.finished = true;
    if (s.onComplete) {
        auto callback = s.onComplete;  // the callback may drop the last handle on this tween
        callback();
    }
    return true;
}

TweenHandle TweenSizeDelta(Node& node, Vec2 to, float seconds, Snapping snapping) {
    auto s = MakeState(node, node.world(), seconds);
    // Shared on the heap because begin and apply are separate closures: what one stores, the other
    // must see.
    auto from = std::make_shared<Vec2>();
    Node* n = &node;
    s->begin = [n, from] { *from = n->rect().sizeDelta; };
    s->apply = [n, from, to, snapping](float e, float) {
        Vec2 v{Lerp(from->x, to.x, e), Lerp(from->y, to.y, e)};
        // Rounds only the written value; the start stays exact, so errors do not build up from
        // frame to frame.
        if (snapping == Snapping::WholeUnits) v = {std::round(v.x), std::round(v.y)};
        n->rect().sizeDelta = v;
    };
    return node.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenAnchorPosX(Node& node, float to, float seconds, Snapping snapping) {
    auto s = MakeState(node, node.world(), seconds);
    auto from = std::make_shared<float>();
    Node* n = &node;
    s->begin = [n, from] { *from = n->rect().anchoredPosition.x; };
    s->apply = [n, from, to, snapping](float e, float) {
        float v = Lerp(*from, to, e);
        // Writes x alone, leaving y free for another tween or for layout code.
        n->rect().anchoredPosition.x = snapping == Snapping::WholeUnits ? std::round(v) : v;
    };
    return node.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenAnchorPos(Node& node, Vec2 to, float seconds, Snapping snapping) {
    auto s = MakeState(node, node.world(), seconds);
    auto from = std::make_shared<Vec2>();
    Node* n = &node;
    s->begin = [n, from] { *from = n->rect().anchoredPosition; };
    s->apply = [n, from, to, snapping](float e, float) {
        Vec2 v{Lerp(from->x, to.x, e), Lerp(from->y, to.y, e)};
        if (snapping == Snapping::WholeUnits) v = {std::round(v.x), std::round(v.y)};
        n->rect().anchoredPosition = v;
    };
    return node.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenScale(Node& node, Vec3 to, float seconds) {
    auto s = MakeState(node, node.world(), seconds);
    auto from = std::make_shared<Vec3>();
    Node* n = &node;
    s->begin = [n, from] { *from = n->rect().localScale; };
    s->apply = [n, from, to](float e, float) {
        n->rect().localScale = {Lerp(from->x, to.x, e), Lerp(from->y, to.y, e), Lerp(from->z, to.z, e)};
    };
    return node.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenScale(Node& node, float to, float seconds) {
    return TweenScale(node, Vec3{to, to, to}, seconds);
}

TweenHandle TweenShakePosition(Node& node, float seconds, Vec3 strength, int vibrato, float randomness,
                               Snapping snapping, ShakeFade fade) {
    auto s = MakeState(node, node.world(), seconds);
    // The turning points, drawn now from the world's random source so runs repeat.
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * std::max(0.0f, seconds)));
    // The largest share a swing can lose: 90 gives 0.5, so reaches fall between half and full; 0
    // cuts nothing.
    float cut = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    Random& random = node.world().random();
    float signX = random.Value() < 0.5f ? 1.0f : -1.0f;
    float signY = random.Value() < 0.5f ? 1.0f : -1.0f;
    auto points = std::make_shared<std::vector<Vec3>>();
    points->push_back({});
    // With a count of 6 and fading on, the swings reach 5/6 down to 1/6 of the strength, on
    // alternating sides. Both axes draw a number each time, so changing the draws shifts later
    // results from the same seed.
    for (int i = 1; i < count; ++i) {
        float decay =
            fade == ShakeFade::Out ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        float rx = 1 - random.Range(0.0f, cut);
        float ry = 1 - random.Range(0.0f, cut);
        float side = (i % 2 == 1) ? 1.0f : -1.0f;
        points->push_back(
            {strength.x * decay * rx * side * signX, strength.y * decay * ry * side * signY, 0});
    }
    points->push_back({});  // back at rest
    auto rest = std::make_shared<Vec3>();
    Node* n = &node;
    s->begin = [n, rest] {
        *rest = Vec3{n->rect().anchoredPosition.x, n->rect().anchoredPosition.y, n->rect().z};
    };
    s->ease = Ease::Linear;
    // Uses the linear fraction, so SetEase has no effect on a shake. With 6 segments, 0.75 gives
    // 4.5: halfway from point 4 to point 5. At 1 the index is held at the last segment, so i + 1
    // stays in range and the node lands on its rest point.
    s->apply = [n, rest, points, snapping](float, float linear) {
        const std::size_t segments = points->size() - 1;
        float at = linear * static_cast<float>(segments);
        std::size_t i = std::min(static_cast<std::size_t>(at), segments - 1);
        float f = linear >= 1 ? 1.0f : at - static_cast<float>(i);
        const Vec3& a = (*points)[i];
        const Vec3& b = (*points)[i + 1];
        Vec2 v{rest->x + Lerp(a.x, b.x, f), rest->y + Lerp(a.y, b.y, f)};
        if (snapping == Snapping::WholeUnits) v = {std::round(v.x), std::round(v.y)};
        n->rect().anchoredPosition = v;
    };
    return node.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenFontSize(Text& text, float to, float seconds) {
    auto s = MakeState(text, text.world(), seconds);
    auto from = std::make_shared<float>();
    Text* t = &text;
    s->begin = [t, from] { *from = t->fontSize; };
    s->apply = [t, from, to](float e, float) { t->fontSize = Lerp(*from, to, e); };
    return text.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenFillAmount(Image& image, float to, float seconds) {
    auto s = MakeState(image, image.world(), seconds);
    auto from = std::make_shared<float>();
    Image* img = &image;
    s->begin = [img, from] { *from = img->fillAmount; };
    // Goes through the setter, unlike the font size and colour tweens, which write the field
    // directly.
    s->apply = [img, from, to](float e, float) { img->SetFillAmount(Lerp(*from, to, e)); };
    return image.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenColor(Image& image, Color to, float seconds) {
    auto s = MakeState(image, image.world(), seconds);
    auto from = std::make_shared<Color>();
    Image* img = &image;
    s->begin = [img, from] { *from = img->color; };
    s->apply = [img, from, to](float e, float) {
        img->color = {Lerp(from->r, to.r, e), Lerp(from->g, to.g, e), Lerp(from->b, to.b, e),
                      Lerp(from->a, to.a, e)};
    };
    return image.world().System<Tweens>().Add(std::move(s));
}

TweenHandle TweenFloat(Object& owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float seconds) {
    // The world is found through the owner, which must be a Node or a Component; for anything else
    // the handle is empty and nothing runs.
    World* world = nullptr;
    if (auto* n = dynamic_cast<Node*>(&owner)) world = &n->world();
    if (auto* c = dynamic_cast<Component*>(&owner)) world = &c->world();
    if (!world) return {};
    auto s = MakeState(owner, *world, seconds);
    auto from = std::make_shared<float>();
    // Without a getter the tween starts from 0; without a setter it still runs its time and
    // completes.
    s->begin = [get, from] { *from = get ? get() : 0; };
    s->apply = [set, from, to](float e, float) {
        if (set) set(Lerp(*from, to, e));
    };
    return world->System<Tweens>().Add(std::move(s));
}

}  // namespace talvo
