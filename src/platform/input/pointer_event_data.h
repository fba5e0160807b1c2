#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace talvo {

class Node;

/// What a pointer handler is told. Positions are screen pixels (lower left origin, y up).
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    int pointerId = 0;
    /// The node whose handler took the press, and the node being dragged.
    Ref<Node> pointerPress;
    Ref<Node> pointerDrag;
    /// The top hit under the pointer when the event was sent.
    Ref<Node> pointerCurrentRaycast;
    /// The top hit when the press began.
    Ref<Node> pointerPressRaycast;
    bool dragging = false;
    /// Set on the pointer up and end drag of a press that ended without a release (focus
    /// lost, pointer out of the window, scene change): handle it as a release over empty
    /// space, whatever lies under `position`.
    bool cancelled = false;
    /// A handler may set this to stop the event going further (kept for handlers' own use).
    bool used = false;
};

}  // namespace talvo
