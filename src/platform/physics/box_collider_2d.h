#pragma once

#include "platform/physics/collider_2d.h"

namespace talvo {

/// An axis-aligned box. With `autoSize` (the default) it takes its node's rect size,
/// otherwise `size`; either is scaled by the node's lossy scale.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};
    bool autoSize = true;

    /// The box's size in world units.
    Vec2 WorldSize() const;
    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("size", size);
        v("autoSize", autoSize);
    }
};

}  // namespace talvo
