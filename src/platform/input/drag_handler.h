#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told of every move of the pointer while it drags this node. Sent only to enabled components of active
/// nodes.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

}  // namespace talvo
