#pragma once

#include "platform/core/math.h"

namespace talvo {

/// A colour that runs from `startColor` at a line's first point to `endColor` at its last.
struct ColorGradient {
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};

    template <class V>
    void Fields(V& v) {
        v("startColor", startColor);
        v("endColor", endColor);
    }
};

}  // namespace talvo
