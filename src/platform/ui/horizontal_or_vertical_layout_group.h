#pragma once

#include "platform/ui/layout_group.h"

namespace talvo {

/// Shared by the vertical and horizontal groups: children one after another along one axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

  protected:
    enum class Axis { Horizontal, Vertical };
    void LayoutAlong(Axis axis);
};

}  // namespace talvo
