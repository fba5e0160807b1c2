#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/log.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/input/key.h"

namespace talvo {

class Node;
class InputField;
class Dropdown;
class Slider;

/// A headless run for tests: seeded random, a fixed frame delta, the log captured, no sound
/// device. Steps frames only when told.
///
/// The pointer helpers go through the real event system: they press at the node's centre on
/// screen, step frames, and release. Each returns false (and does nothing more) when the
/// node cannot be reached, e.g. another graphic covers it or it is inactive.
class TestWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(std::uint32_t seed = 1234, double frameDelta = kFrame);

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    LogCapture& log() { return *log_; }

    /// Runs `frames` frames of the fixed delta.
    void Step(int frames = 1);
    /// Runs whole frames until at least `seconds` more have passed on the clock.
    void Advance(double seconds);
    double time() const { return world_->clock().time(); }
    double frameDelta() const { return frameDelta_; }

    /// The node's centre in screen pixels.
    Vec2 ScreenPoint(const Node& node) const;
    /// Press and release at the node's centre (one frame between). False when the top hit
    /// there is not the node or below it.
    bool Tap(Node& node);
    /// Press and release at a screen point.
    void TapAt(Vec2 screen);
    /// Press at the node's centre, move in `steps` frames to the target, release there.
    bool Drag(Node& node, Vec2 toScreen, int steps = 5);
    bool Drag(Node& node, Node& onto, int steps = 5);
    /// Taps the field to focus it, then types the text through EventSystem::TextInput.
    bool Type(InputField& field, const std::string& text);
    /// Taps the dropdown open and taps the option with this text.
    bool Choose(Dropdown& dropdown, const std::string& option);
    /// Presses the slider at the point of `value` and releases.
    bool Slide(Slider& slider, float value);
    /// A key tapped through the event system (the keyboard focus: down and up in one frame),
    /// then `frames` frames.
    void PressKey(Key key, KeyModifiers modifiers = KeyModifiers::None, int frames = 1);
    /// The key goes down, stays down for `seconds` of frames, goes up; then one more frame.
    void HoldKey(Key key, double seconds);

  private:
    bool Reaches(Node& node, Vec2 screen);

    std::unique_ptr<World> world_;
    std::unique_ptr<LogCapture> log_;
    double frameDelta_;
};

}  // namespace talvo
