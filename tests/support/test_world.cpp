/*
 * Drives a world frame by frame and feeds it pointer, key and text events as a player would. Time
 * moves only through Step and Advance, so input helpers step frames between and after their events
 * for widgets to react. Helpers aimed at a widget first check through a hit test that it is on top
 * at that point, and Type and Choose are built on Tap and Drag.
 */
#include "support/test_world.h"

#include "platform/layer/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"

namespace talvo {

// Seed 0 is replaced by 1. The log capture refers to the world's log, so the world is made first
// and destroyed last.
TestWorld::TestWorld(std::uint32_t seed, double frameDelta)
    : world_(std::make_unique<World>(WorldOptions{seed == 0 ? 1u : seed, false})),
      log_(std::make_unique<LogCapture>(world_->log())),
      frameDelta_(frameDelta) {
    RegisterPlatformTypes(world_->types());
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(frameDelta_);
}

void TestWorld::Advance(double seconds) {
    // Summed frame times can fall a hair short: 30 frames of 1/60 may give just under 0.5, and
    // without the slack Advance(0.5) could run a 31st.
    double end = time() + seconds - 1e-9;
    while (time() < end) world_->Step(frameDelta_);
}

Vec2 TestWorld::ScreenPoint(const Node& node) const {
    return Canvas::ScreenPointOf(node);
}

bool TestWorld::Reaches(Node& node, Vec2 screen) {
    if (!node.activeInHierarchy()) return false;
    Node* top = world_->System<EventSystem>().HitTest(screen);
    // A hit on a descendant counts, since it is part of the widget.
    return top && node.IsAncestorOf(top);
}

void TestWorld::TapAt(Vec2 screen) {
    EventSystem& events = world_->System<EventSystem>();
    events.PointerDown(screen);
    Step();
    events.PointerUp(screen);
    Step();
}

void TestWorld::PressKey(Key key, KeyModifiers modifiers, int frames) {
    world_->System<EventSystem>().KeyDown(key, modifiers);
    world_->System<EventSystem>().KeyUp(key);
    Step(frames);
}

void TestWorld::HoldKey(Key key, double seconds) {
    EventSystem& events = world_->System<EventSystem>();
    events.KeyDown(key);
    Advance(seconds);
    events.KeyUp(key);
    Step();
}

bool TestWorld::Tap(Node& node) {
    Vec2 at = ScreenPoint(node);
    if (!Reaches(node, at)) return false;
    TapAt(at);
    return true;
}

bool TestWorld::Drag(Node& node, Vec2 toScreen, int steps) {
    Vec2 from = ScreenPoint(node);
    if (!Reaches(node, from)) return false;
    // Keeps the division below from dividing by zero and guarantees one move.
    if (steps < 1) steps = 1;
    EventSystem& events = world_->System<EventSystem>();
    events.PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps t runs 0.2, 0.4 up to 1, so the last move is already at the release point.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        events.PointerMove(from + (toScreen - from) * t);
        Step();
    }
    events.PointerUp(toScreen);
    Step();
    return true;
}

bool TestWorld::Drag(Node& node, Node& onto, int steps) {
    return Drag(node, ScreenPoint(onto), steps);
}

bool TestWorld::Type(InputField& field, const std::string& text) {
    if (!Tap(field.node())) return false;
    // The tap can land on a field that does not take focus or input.
    if (!field.isFocused() || !field.IsInteractable()) return false;
    world_->System<EventSystem>().TextInput(text);
    Step();
    return true;
}

bool TestWorld::Choose(Dropdown& dropdown, const std::string& option) {
    int index = dropdown.IndexOf(option);
    if (index < 0) return false;
    if (!dropdown.IsExpanded() && !Tap(dropdown.node())) return false;
    // Scrolls by dragging until the option shows. A drag that leaves the first visible option
    // unchanged ends the attempt, or the loop would never finish.
    for (Vec2 from, to; dropdown.DragToShow(index, from, to);) {
        int before = dropdown.firstVisibleOption();
        Node* at = world_->System<EventSystem>().HitTest(from);
        if (!at) return false;
        Drag(*at, to);
        if (dropdown.firstVisibleOption() == before) return false;
    }
    Node* row = dropdown.OptionNode(index);
    if (!row) return false;
    return Tap(*row);
}

bool TestWorld::Slide(Slider& slider, float value) {
    Vec2 at = slider.ScreenPointOfValue(value);
    // Checked at the value's own point, as something may cover only part of the slider.
    if (!Reaches(slider.node(), at)) return false;
    TapAt(at);
    return true;
}

}  // namespace talvo
