#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told when a press that began on it is released on it. Sent only to enabled components of active nodes.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace talvo
