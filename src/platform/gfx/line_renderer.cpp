/*
 * Edits a line's points by index and resolves them to world space. Indices are checked while still
 * signed, and a bad one is logged and leaves the points as they were.
 */
#include "platform/gfx/line_renderer.h"

#include <string>

#include "platform/core/node.h"

namespace talvo {

void LineRenderer::SetPositionCount(int count) {
    // Tested before the cast, which would turn -1 into a huge size.
    positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        LogError("LineRenderer: position " + std::to_string(index) + " is out of range (" +
                 std::to_string(positionCount()) + " positions)");
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        LogError("LineRenderer: position " + std::to_string(index) + " is out of range (" +
                 std::to_string(positionCount()) + " positions)");
        return {};
    }
    return positions[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    Vec3 origin = node().WorldPosition();
    Vec3 scale = node().LossyScale();
    std::vector<Vec3> out;
    out.reserve(positions.size());
    // Scale first, then offset: a point at 3 under scale 2 and origin 10 lands at 16.
    for (const Vec3& p : positions) out.push_back(origin + scale * p);
    return out;
}

}  // namespace talvo
