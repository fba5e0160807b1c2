#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told when the press it took ends, wherever the pointer is. Sent only to enabled components of active
/// nodes.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

}  // namespace talvo
