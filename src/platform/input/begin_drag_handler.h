#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told when the pointer, pressed on it, has moved past the drag threshold. Sent only to enabled components
/// of active nodes.
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

}  // namespace talvo
