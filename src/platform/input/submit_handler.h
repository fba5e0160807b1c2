#pragma once

namespace talvo {

/// Told when the learner presses Enter or Space (or the switch, in scanning mode) while its
/// node has the keyboard focus. Sent only to enabled components of active nodes.
class SubmitHandler {
  public:
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};

}  // namespace talvo
