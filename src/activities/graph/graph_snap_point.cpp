/*
 * Places a sliding graph's snap point: the world point is kept as given, while the node's anchored
 * position on the canvas comes from GraphCanvasSpace.
 */
#include "activities/graph/graph_snap_point.h"

#include "activities/graph/graph_canvas_space.h"
#include "platform/core/node.h"
#include "platform/core/world.h"

namespace talvo {

void GraphSnapPoint::ConstructGraphSnapPoint(Vec3 pstn, Node* cnvs, int indPstn) {
    graphCoordinates = pstn;
    canvas = cnvs;
    indexPosition = indPstn;
    GraphCanvasSpace space(cnvs);
    uiOffset = space.HalfSize();
    node().rect().anchoredPosition = space.WorldToCanvas(pstn);
    node().rect().z = 0;
}

}  // namespace talvo
