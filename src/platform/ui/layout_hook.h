#pragma once

namespace talvo {

/// A component with a part in the layout pass (canvases, layout groups, widgets that keep
/// their parts in step with their values). Called top-down, for active nodes, while enabled.
class LayoutHook {
  public:
    virtual ~LayoutHook() = default;
    virtual void OnLayout() = 0;
};

}  // namespace talvo
