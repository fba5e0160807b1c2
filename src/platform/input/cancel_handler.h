#pragma once

namespace talvo {

/// Told when the learner presses Escape. Only one handler hears it: the last enabled one on an
/// active node in tree order (a panel drawn over the rest comes after it).
class CancelHandler {
  public:
    virtual ~CancelHandler() = default;
    virtual void OnCancel() = 0;
    /// Escape went up again, after this handler heard it go down (a held quit lets go).
    virtual void OnCancelRelease() {}
};

}  // namespace talvo
