#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

/// Base of the widgets that draw something in a canvas and can catch the pointer.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void Awake() override;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace talvo
