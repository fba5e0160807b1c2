#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

/// A 2D area on a node, in world space (the node's world position plus `offset` scaled by
/// the node). It takes part while enabled and its node is active.
class Collider2D : public Component {
  public:
    Vec2 offset{0, 0};
    bool isTrigger = false;

    void Awake() override;

    /// The area's centre in world units.
    Vec2 WorldCenter() const;
    /// True when the world point lies inside (edges included).
    virtual bool OverlapPoint(Vec2 world) const = 0;
    /// The axis-aligned bounds in world units.
    virtual Rect WorldBounds() const = 0;
    /// True when this area and `other` share any point.
    bool Overlaps(const Collider2D& other) const;

    template <class V>
    void Fields(V& v) {
        v("offset", offset);
        v("isTrigger", isTrigger);
    }
};

}  // namespace talvo
