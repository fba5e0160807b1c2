#pragma once

#include "platform/core/component.h"
#include "platform/core/field.h"
#include "platform/core/math.h"

namespace talvo {

/// How a canvas scaler turns the window's size into one scale factor.
/// MatchWidthOrHeight blends the width and height ratios (the canvas may reach past the window);
/// Expand fits the whole reference area inside the window (letterbox or pillarbox: the canvas
/// grows past the reference area on one axis, up to the window's edges); Shrink covers the
/// window with the reference area (the area is cut on one axis).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
TALVO_ENUM_NAMES(ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

/// Keeps a canvas at a reference resolution on any window. The canvas always spans the whole
/// window; the mode decides how many layout units that is. With Expand every element placed
/// inside the reference area (centred anchors) stays fully visible on any window shape, and
/// elements anchored to an edge of the canvas sit at that edge of the window.
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;

    /// Layout units to pixels for this screen size.
    float ScaleFor(Vec2 screen) const;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace talvo
