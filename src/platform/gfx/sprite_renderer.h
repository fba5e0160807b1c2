#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

struct Sprite;

/// A picture in world space, centred on its node, `size` world units across (scaled by the node).
class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};
    /// Drawing order among world-space pictures (higher on top); ties keep tree order.
    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("size", size);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace talvo
