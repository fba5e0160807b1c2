#pragma once

namespace talvo {

/// Told when the key that pressed its node (Enter, Space, or the switch in scanning mode) goes
/// up again: a widget that asks to be held lets go, as on lifting a finger. Sent only to enabled
/// components of active nodes.
class SubmitReleaseHandler {
  public:
    virtual ~SubmitReleaseHandler() = default;
    virtual void OnSubmitRelease() = 0;
};

}  // namespace talvo
