#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace talvo {

struct AudioClip;
class Node;
class World;

/// A learner who taps through the real event system, only where a tap reaches the node, at a
/// fixed frame delta. By keyboard, a tap is Tab until the focus is on the node, then Enter; by
/// one switch, waiting until the scanning focus reaches the node, then any key.
class Learner {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    enum class Input { Pointer, Keyboard, Switch };

    explicit Learner(World& world) : world_(world) {}

    /// How the learner presses from now on (Switch turns scanning on).
    void SetInput(Input input);
    Input input() const { return input_; }

    World& world() { return world_; }
    std::string Scene();
    double seconds() const { return static_cast<double>(frames_) * kFrame; }

    void Step(int frames = 1);
    /// Steps until `done` holds, at most `seconds`; whether it holds.
    bool WaitFor(const std::function<bool()>& done, double seconds);
    bool WaitScene(const std::string& name, double seconds = 5);
    /// Taps the node once the frontmost thing under its centre is the node or inside it (the
    /// loading cover, a panel or a dim layer in front makes it wait).
    bool Tap(Node* node, double patience = 3);
    /// The first active node named `name`.
    Node* Named(const std::string& name);
    /// The card whose title reads `title`, turning the topic screen's pages (by the next-page
    /// button, with the learner's input) until it shows; null when no page has it.
    Node* CardTitled(const std::string& title);

  private:
    bool Press(Node* node, double patience);

    World& world_;
    std::int64_t frames_ = 0;
    Input input_ = Input::Pointer;
};

/// Whether a channel of the sound service has started `clip` (and not yet dropped it).
bool Started(int channel, const AudioClip* clip);

/// Waits for the end panel, checks its jingle, waits until its praise is spoken and its next
/// button wakes, and taps it. Returns "" or what went wrong.
std::string LeaveThroughEndPanel(Learner& learner);

}  // namespace talvo
