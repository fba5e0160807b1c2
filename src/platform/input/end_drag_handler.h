#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told when the pointer dragging this node is released. Sent only to enabled components of active nodes.
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace talvo
