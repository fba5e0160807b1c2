#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/gfx/color_gradient.h"

namespace talvo {

/// A polyline through `positions`, drawn while the component is enabled and its node is
/// active. With `useWorldSpace` the positions are world points; otherwise they are relative
/// to the node (scaled by it). Width and colour run from the start values to the end values.
class LineRenderer : public Component {
  public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
    /// Drawing order among world-space pictures (higher on top); ties keep tree order.
    int sortingOrder = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows with points at the origin or drops points from the end; negative counts as 0.
    void SetPositionCount(int count);
    /// Out-of-range indices are reported and ignored.
    void SetPosition(int index, Vec3 position);
    /// The point at `index`, or the origin (with an error line) when out of range.
    Vec3 GetPosition(int index) const;
    void AddPosition(Vec3 position) { positions.push_back(position); }
    void RemoveLastPosition() {
        if (!positions.empty()) positions.pop_back();
    }
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }
    /// Takes both end colours from the gradient.
    void SetColorGradient(const ColorGradient& gradient) {
        startColor = gradient.startColor;
        endColor = gradient.endColor;
    }
    /// The points in world space, whatever `useWorldSpace` says.
    std::vector<Vec3> WorldPositions() const;

    template <class V>
    void Fields(V& v) {
        v("positions", positions);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("useWorldSpace", useWorldSpace);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace talvo
