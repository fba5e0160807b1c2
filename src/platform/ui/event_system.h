#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/key.h"
#include "platform/input/pointer_event_data.h"

namespace talvo {

class Node;
class Selectable;
class InputField;

/// Pointer and text input for the widget trees. The front end (or a test) feeds raw events
/// at any time; they are dispatched in FramePhase::Input, in arrival order.
///
/// Hit test: the raycast-target graphics under the point, front to back (reverse drawing
/// order), skipping subtrees under a canvas group that does not block raycasts. A press goes
/// to the first pointer-down handler walking up from the top hit; the first click handler
/// on that walk becomes the press target. Moving past `dragThreshold` pixels begins a drag
/// on the first drag handler on the walk; drag and end drag go to it, then a drop handler
/// under the release point gets OnDrop. The release goes to the pressed node as pointer up,
/// and as a click when the release point's walk reaches the same click target. Only one
/// pointer at a time: other pointer ids are ignored while one is down.
///
/// A press that ends without a release is cancelled: PointerCancel (the window lost focus),
/// a move or release outside the screen (the pointer left the window), and a scene change.
/// The pressed and dragged nodes then get pointer up and end drag with `cancelled` set and no
/// hit under the pointer, as for a release over empty space; there is no click and no drop.
class EventSystem : public WorldSystem {
  public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    float dragThreshold = 10;

    void PointerDown(Vec2 screen, int id = 0);
    void PointerMove(Vec2 screen, int id = 0);
    void PointerUp(Vec2 screen, int id = 0);
    /// Ends the press in progress, if any, without a release (see above).
    void PointerCancel();
    /// Typed text for the focused input field, delivered one character at a time.
    void TextInput(std::string text);
    /// Removes the last character of the focused input field.
    void Backspace();
    /// A key press for the keyboard focus (FocusSystem).
    void KeyDown(Key key, KeyModifiers modifiers = KeyModifiers::None);
    /// The key goes up again: what asks to be held (HoldButton) lets go.
    void KeyUp(Key key);

    /// Every node whose raycast-target graphic contains the point, front to back.
    std::vector<Node*> HitTestAll(Vec2 screen);
    /// The front hit, or null.
    Node* HitTest(Vec2 screen);

    /// True while a pointer is down.
    bool IsPointerDown() const { return down_; }
    /// The input field that receives text, if any.
    InputField* focusedField() const;
    void SetFocus(InputField* field);

    void OnPhase(FramePhase phase) override;
    /// The next frame while input waits to be handled.
    double WakeTime() const override;

  private:
    enum class RawKind { Down, Move, Up, Cancel, Text, Backspace, Key, KeyUp };
    struct RawEvent {
        RawKind kind;
        Vec2 position;
        int id = 0;
        std::string text;
        Key key = Key::Other;
        KeyModifiers modifiers = KeyModifiers::None;
    };

    void Dispatch(const RawEvent& e);
    void HandleDown(Vec2 position, int id);
    void HandleMove(Vec2 position, int id);
    void HandleUp(Vec2 position, int id);
    void HandleCancel();
    void EndPress();
    bool OnScreen(Vec2 position) const;

    World& world_;
    std::vector<RawEvent> queue_;
    std::vector<RawEvent> working_;
    bool down_ = false;
    int activeId_ = 0;
    PointerEventData data_;
    Ref<Node> clickTarget_;
    Ref<InputField> focused_;
    int sceneCallback_ = 0;
};

}  // namespace talvo
