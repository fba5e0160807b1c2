#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace talvo {

/// Keeps a canvas at a reference resolution on any window: the scale is the screen's width
/// and height ratios to the reference, blended in log space by `matchWidthOrHeight`
/// (0 matches width, 1 height).
class CanvasScaler : public Component {
  public:
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;

    /// Layout units to pixels for this screen size.
    float ScaleFor(Vec2 screen) const;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }
};

}  // namespace talvo
