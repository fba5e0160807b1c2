#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/key.h"

namespace talvo {

class Node;

/// Whether the focus steps on its own for one-switch play.
enum class ScanMode { Off, Scanning };

/// The keyboard focus of the widget trees: which widget Enter and Space press, moved by Tab
/// (Shift+Tab back) in reading order and by the arrows to the nearest widget that way. A focus
/// ring is drawn around it once the keyboard is used; a pointer press hides the ring again.
///
/// Candidates are the widgets the pointer could press right now: an interactable Selectable or
/// an enabled Focusable, on screen, not faded out, and the front hit at its centre (so a
/// panel's dim layer keeps the focus inside the panel, and a raised loading cover keeps it
/// nowhere). Reading order: by `focusOrder` groups, then in rows top to bottom, each row
/// left to right.
///
/// Scanning (one-switch play): the focus steps to the next candidate every `scanInterval`
/// seconds, and any key presses the focused widget; while the switch is held the focus stays.
///
/// A press lasts until its key goes up: the pressed node then hears `SubmitReleaseHandler`, the
/// Escape handler `OnCancelRelease`, so a widget that asks to be held is held as by a finger.
///
/// A control with a `BusySign` stays a candidate while it is busy (a locked answer, the end
/// panel's next button while the praise is spoken): Enter or the switch on it shows its wait
/// ring, as a tap does, and does nothing else.
///
/// Keyboard drags: Enter on a DragSource Focusable picks it up (a pointer press at its centre,
/// nudged past the drag threshold, so the node's own drag handlers run); while it is carried
/// the focus goes over the DropTarget Focusables only (and the source, to put it back), the
/// pointer following the focus; Enter on a target releases the pointer there, on the source or
/// Escape puts the node back (released where it was picked up).
class FocusSystem : public WorldSystem {
  public:
    /// The pointer id of the pointer events that keyboard drags send.
    static constexpr int kKeyboardPointer = -7;

    explicit FocusSystem(World& world) : world_(world) {}

    double scanInterval = 1.5;

    /// A key press, delivered by the event system in the input phase.
    void KeyDown(Key key, KeyModifiers modifiers = KeyModifiers::None);
    /// The key goes up: the node it pressed, or the Escape handler it reached, hears it let go.
    void KeyUp(Key key);
    /// A real pointer press: the ring hides (unless scanning).
    void PointerPressed();

    Node* focused() const { return focused_.get(); }
    /// Focuses the node (null clears) and shows the ring.
    void SetFocus(Node* node);
    bool ringVisible() const { return ringVisible_ || scan_ == ScanMode::Scanning; }

    void SetScanMode(ScanMode mode);
    ScanMode scanMode() const { return scan_; }

    /// The candidates in reading order.
    std::vector<Node*> Candidates();
    /// Whether the node is a candidate now.
    bool IsCandidate(Node& node);

    /// The node picked up by the keyboard, or null.
    Node* carried() const { return carried_.get(); }
    /// Picks the node up (a DragSource); false when it is no candidate or something is carried.
    bool Pick(Node& source);
    /// Releases the carried node over `target`.
    bool Drop(Node& target);
    /// Puts the carried node back where it was picked up.
    void CancelCarry();

    /// Submits the focused node as Enter does.
    void Submit();

    void OnPhase(FramePhase phase) override;
    /// While scanning: when the focus takes its next step.
    double WakeTime() const override;

  private:
    struct Entry {
        Node* node;
        Rect screen;
        int order;
    };
    void Collect(std::vector<Entry>& out);
    bool Qualifies(Node& node, Rect screen, float alpha, bool interactable, bool raycastBlocked);
    bool Reachable(Node& node, Vec2 at);
    void Move(MoveDirection direction);
    void Step(int by);
    void Focus(Node* node);
    /// The focused node went: where the focus goes instead.
    void Replace(Node* lost);
    /// The first candidate, parked as `Replace` does when it is past the screen's own items.
    void FocusFirst();
    /// Keeps the focus on a control that turned busy under it, and moves it on when the wait
    /// ends; whether it moved.
    bool FollowBusy(Node& node);
    void ForgetDrop();
    Vec2 CentreOf(Node& node) const;
    /// Submits the focused node as pressed by `key`, which it holds until the key goes up.
    void Press(Key key);
    void ReleaseHeld();

    World& world_;
    Ref<Node> focused_;
    Ref<Node> carried_;
    Ref<Node> covered_;
    bool carrying_ = false;  // the keyboard pointer is down (the carried node may be gone)
    Vec2 pickedAt_{};
    // The candidates when the item was picked up, from the source on (wrapping): after a drop
    // the focus goes to the first of them still there, the next thing to do.
    std::vector<Ref<Node>> afterDrop_;
    Ref<Node> dropTarget_;
    // The focus was put where it is by the layer (its node went), not by the learner: when
    // something of an earlier group turns up (the next question's answers), it goes there.
    bool placedByLayer_ = false;
    int placedOrder_ = 0;
    // The focused node while it took presses, and the node that turned busy under the focus
    // (until its wait ends or the learner moves on).
    Ref<Node> freeFocus_;
    Ref<Node> busyWait_;
    bool ringVisible_ = false;
    ScanMode scan_ = ScanMode::Off;
    double lastStep_ = 0;
    // The press in progress: the key, the node it pressed or the Escape handler it reached.
    Key heldKey_ = Key::Other;
    bool keyHeld_ = false;
    Ref<Node> heldNode_;
    Ref<Component> heldCancel_;
    std::vector<Entry> entries_;
};

}  // namespace talvo
