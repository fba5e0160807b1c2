#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace talvo {

/// Children side by side from the left.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void SetLayout() override { LayoutAlong(Axis::Horizontal); }
};

}  // namespace talvo
