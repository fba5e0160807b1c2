#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/key.h"

namespace talvo {

class World;
class Node;

/// Writes what a learner does as a learner script that ScriptRunner replays to the same end.
///
/// The program tells it of every pointer event before handing the event to the event system;
/// events are stamped with the world's frame count, and the script's waits make up the frames
/// between them, so a run stepped at the same fixed delta from the same seed meets each event
/// on the same frame. A press and release that did not move past the drag threshold becomes
/// `tap`, one that did becomes `drag` (its end shifted by the press offset, so the dragged
/// thing moves as far as the learner moved it); a press that ended without a release becomes
/// `drag-cancel` to the last place the pointer reached. A pressed node gets a selector that finds it
/// again (its text, its name, its path, else the point).
class SessionRecorder {
  public:
    explicit SessionRecorder(World& world);

    /// Starts the script: the seed, and the scene the run starts in when not the first one.
    void Begin(std::uint32_t seed, const std::string& startScene = "");

    void PointerDown(Vec2 screen, int id = 0);
    void PointerMove(Vec2 screen, int id = 0);
    void PointerUp(Vec2 screen, int id = 0);
    /// The press ended without a release (focus lost, pointer out of the window).
    void PointerCancel();
    /// Text typed into the focused input field.
    void TextInput(const std::string& text);
    /// A key press for the keyboard focus.
    void KeyDown(Key key, KeyModifiers modifiers);

    /// The script so far, closed with a wait up to now and a check of the scene in play.
    std::string Finish();
    /// Finish() into a file; false with `error`.
    bool Save(const std::string& path, std::string& error);

  private:
    void Wait(std::int64_t untilFrame);
    void FlushTyping();
    std::string SelectorFor(Node* node, Vec2 screen) const;
    std::string PointText(Vec2 screen) const;
    std::int64_t Frame() const;

    World& world_;
    std::vector<std::string> lines_;
    std::int64_t cursor_ = 0;  // the frame the replay has reached after the lines so far
    bool down_ = false;
    int id_ = 0;
    Vec2 downAt_;
    Vec2 lastAt_;
    std::int64_t downFrame_ = 0;
    bool dragging_ = false;
    std::string pressSelector_;
    Vec2 pressCentre_;
    std::string typed_;
    std::string typedSelector_;
    std::int64_t typedFrame_ = 0;
    bool typedPrivate_ = false;  // the field's text is kept out of the script
    char typedStandIn_ = 'x';
};

}  // namespace talvo
