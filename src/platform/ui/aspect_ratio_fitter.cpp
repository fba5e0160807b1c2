/*
 * Resizes and centres a node from its parent's current size, leaving it untouched when there is no
 * usable ratio or room.
 */
#include "platform/ui/aspect_ratio_fitter.h"

#include <algorithm>

#include "platform/core/node.h"

namespace talvo {

void AspectRatioFitter::OnLayout() {
    Node* parent = node().parent();
    if (aspectMode == AspectMode::None || !parent || aspectRatio <= 0) return;
    Vec2 room = parent->Size();
    if (room.x <= 0 || room.y <= 0) return;
    float byWidth = room.x / aspectRatio;  // the height that matches the parent's width
    bool envelope = aspectMode == AspectMode::EnvelopeParent;
    // In a 1000 by 1000 parent at ratio 2, byWidth is 500: fitting gives 1000 by 500, enveloping
    // 2000 by 1000.
    float height = envelope ? std::max(byWidth, room.y) : std::min(byWidth, room.y);
    RectTransform& r = node().rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {height * aspectRatio, height};
}

}  // namespace talvo
