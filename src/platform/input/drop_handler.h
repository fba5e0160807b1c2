#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told when a drag ends with the pointer over it. Sent only to enabled components of active nodes.
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

}  // namespace talvo
