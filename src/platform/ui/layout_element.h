#pragma once

#include "platform/core/component.h"

namespace talvo {

/// Marks a child of a layout group: `ignoreLayout` keeps it out of the layout.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;

    template <class V>
    void Fields(V& v) {
        v("ignoreLayout", ignoreLayout);
    }
};

}  // namespace talvo
