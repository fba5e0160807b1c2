#pragma once

#include "platform/physics/collider_2d.h"

namespace talvo {

/// A circle. A `radius` of 0 or less takes half the smaller side of the node's rect; the
/// radius is scaled by the larger of the node's x and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0;

    float WorldRadius() const;
    bool OverlapPoint(Vec2 world) const override;
    Rect WorldBounds() const override;

    template <class V>
    void Fields(V& v) {
        Collider2D::Fields(v);
        v("radius", radius);
    }
};

}  // namespace talvo
