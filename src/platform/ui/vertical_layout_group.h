#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace talvo {

/// Children stacked from the top down.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void SetLayout() override { LayoutAlong(Axis::Vertical); }
};

}  // namespace talvo
