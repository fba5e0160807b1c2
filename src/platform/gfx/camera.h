#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

class World;

/// An orthographic camera placed by its node: the view is centred on the node's world
/// position, `orthographicSize` world units above and below, as wide as the screen's aspect.
/// With `referenceAspect` set (width over height, 0: off), a screen narrower than that still
/// shows the reference width: the view grows taller instead of losing its sides.
/// Screen points are pixels from the lower left; viewport points are 0..1 across the screen.
class Camera : public Component {
  public:
    float orthographicSize = 5;
    float referenceAspect = 0;
    Color backgroundColor{0, 0, 0, 1};

    /// The first active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* Main(World& world);

    /// The size of the view in world units (width follows the screen's aspect).
    Vec2 ViewSize() const;
    /// The view rectangle in world units.
    Rect ViewRect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;

    template <class V>
    void Fields(V& v) {
        v("orthographicSize", orthographicSize);
        v("referenceAspect", referenceAspect);
        v("backgroundColor", backgroundColor);
    }

  private:
    Vec2 ScreenSize() const;
};

}  // namespace talvo
