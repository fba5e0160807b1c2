#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace talvo {

class GraphManager;
class LineRenderer;

/// Draws the grid of the graph in play: a closed border and the inner grid lines, one zigzag
/// polyline for each direction, from the drawer's own world position (the grid origin).
class DrawGraph : public Component {
  public:
    Ref<GraphManager> grphManager;
    /// The border: the polyline on the drawer's own node, taken when the scene starts.
    Ref<LineRenderer> lineRenderer;
    /// The lines standing at the x subdivisions.
    Ref<LineRenderer> horizontalLines;
    /// The lines standing at the y subdivisions.
    Ref<LineRenderer> verticalLines;

    void Start() override;

    /// Shows the three polylines and gives them the grid of the graph in play.
    void DrawTheGraph();
    void TurnOnLineRenderer();
    void TurnOffLineRenderer();

    /// The border's five corners from `origin`, anticlockwise from the lower left.
    static std::vector<Vec3> BorderPoints(Vec3 origin, float width, float height);
    /// Which axis the inner lines stand at the subdivisions of.
    enum class Axis { X, Y };
    /// One zigzag through the inner lines: `count` labels give count − 1 lines spaced `step`
    /// along `axis`, each `span` long across it.
    static std::vector<Vec3> InnerLinePoints(Vec3 origin, int count, float step, float span, Axis axis);

    template <class V>
    void Fields(V& v) {
        v("grphManager", grphManager);
        v("lineRenderer", lineRenderer);
        v("horizontalLines", horizontalLines);
        v("verticalLines", verticalLines);
    }

  private:
    LineRenderer* BorderLine();
};

}  // namespace talvo
