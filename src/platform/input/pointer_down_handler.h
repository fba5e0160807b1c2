#pragma once

#include "platform/input/pointer_event_data.h"

namespace talvo {

/// Told when a press begins on its node (or below it, when nothing nearer handles it). Sent only to enabled
/// components of active nodes.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

}  // namespace talvo
