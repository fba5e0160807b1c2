#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace talvo {

class Node;

/// A snap point of a sliding graph: the true place of one answer point, which its handle must
/// be released over. Its node carries the tag "SnapGraph" and a 2D trigger area.
class GraphSnapPoint : public Component {
  public:
    static constexpr const char* kTag = "SnapGraph";

    Vec3 graphCoordinates;
    Ref<Node> canvas;
    Vec2 uiOffset;
    int indexPosition = 0;

    /// Places a new snap point at the world point `pstn` for the handle of index `indPstn`.
    void ConstructGraphSnapPoint(Vec3 pstn, Node* cnvs, int indPstn);
    int ReturnSnapPointIndex() const { return indexPosition; }

    template <class V>
    void Fields(V& v) {
        v("graphCoordinates", graphCoordinates);
        v("canvas", canvas);
        v("uiOffset", uiOffset);
        v("indexPosition", indexPosition);
    }
};

}  // namespace talvo
