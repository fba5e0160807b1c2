#pragma once

#include "platform/core/math.h"

namespace talvo {

/// Placement of a node inside its parent's rectangle. The pivot is always the centre.
///
/// The anchors are fractions of the parent's rectangle (0,0 lower left .. 1,1 upper right);
/// both at 0.5 (the default) pin the node to the parent's centre, apart they stretch it.
/// `anchoredPosition` is the centre's offset from the anchors' centre, `sizeDelta` the size
/// beyond the anchors' span. With centred anchors: position == anchoredPosition and size ==
/// sizeDelta. Units are the parent's (layout units inside a canvas, world units outside).
struct RectTransform {
    Vec2 anchoredPosition{};
    float z = 0;
    Vec2 sizeDelta{100, 100};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec3 localScale{1, 1, 1};

    /// The node's own size, given its parent's size.
    Vec2 Size(Vec2 parentSize) const {
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    /// The centre relative to the parent's centre, given the parent's size.
    Vec3 LocalPosition(Vec2 parentSize) const {
        float ax = (anchorMin.x + anchorMax.x) * 0.5f - 0.5f;
        float ay = (anchorMin.y + anchorMax.y) * 0.5f - 0.5f;
        return {parentSize.x * ax + anchoredPosition.x, parentSize.y * ay + anchoredPosition.y, z};
    }
    /// Sets the anchored position so that the centre lands at `local` in the parent.
    void SetLocalPosition(Vec3 local, Vec2 parentSize) {
        float ax = (anchorMin.x + anchorMax.x) * 0.5f - 0.5f;
        float ay = (anchorMin.y + anchorMax.y) * 0.5f - 0.5f;
        anchoredPosition = {local.x - parentSize.x * ax, local.y - parentSize.y * ay};
        z = local.z;
    }
    /// Sets the size, keeping the anchors.
    void SetSize(Vec2 size, Vec2 parentSize) {
        sizeDelta = {size.x - parentSize.x * (anchorMax.x - anchorMin.x),
                     size.y - parentSize.y * (anchorMax.y - anchorMin.y)};
    }

    template <class V>
    void Fields(V& v) {
        v("position", anchoredPosition);
        v("z", z);
        v("size", sizeDelta);
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("scale", localScale);
    }
};

}  // namespace talvo
