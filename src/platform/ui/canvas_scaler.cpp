#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace talvo {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = screen.x / referenceResolution.x;
    float h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the two ratios in log space keeps a 2x wider and 2x shorter window at scale 1.
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(w);
    float logH = std::log2(h);
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace talvo
