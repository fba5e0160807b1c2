#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace talvo {

class GraphManager;
class GraphCoordinatesUI;
class Node;

/// The one maker of a graph scene's pieces on the canvas: coordinate handles, snap points and
/// axis labels, each made from its template under its parent. Lives as long as its scene.
class CoordinateUIManager : public Component {
  public:
    static Ref<CoordinateUIManager> instance;

    /// Resource paths of the templates of a handle (carries GraphCoordinatesUI), a snap point
    /// (carries GraphSnapPoint) and an axis label (carries a Text).
    std::string graphCoordinatePrefab = "Prefabs/GraphPoint";
    std::string graphSnapPointPrefab = "Prefabs/GraphSnapPoint";
    std::string graphLabelPrefab = "Prefabs/GraphLabel";
    /// Canvas units between the axes and their labels: x labels stand `y` below the x axis,
    /// y labels `x` left of the y axis.
    Vec2 textLabelOffset{0, 50};
    Ref<Node> coorUIParent;
    Ref<Node> snapPointParent;
    Ref<Node> textLabelParent;
    /// The canvas: this node's parent, taken when the scene starts.
    Ref<Node> canvas;

    void Awake() override;
    void Start() override;

    /// A handle at the world point `coorPstn` with index `coorInd`; while drawing, only the
    /// origin handle (index 0) starts draggable.
    GraphCoordinatesUI* MakeGraphCoordinateUI(Vec3 coorPstn, int coorInd, GraphManager& grphMngr);
    /// A snap point at the world point `coorPsn` for the handle of index `coorInd`, and that
    /// handle's keyboard drop places: its column's grid lines and the point itself.
    void MakeGraphSnapPointUI(Vec3 coorPsn, int coorInd);
    /// The axis labels of the graph in play: the first at the first grid line, the last at
    /// the far border, none at the origin.
    void AddLabelsToGraph(GraphManager& grphMngr);
    /// Destroys every handle, snap point and label.
    void ResetCoordinateUIManager();
    /// The canvas (this node's parent), taken now if the scene has not started yet.
    Node* Canvas();

    template <class V>
    void Fields(V& v) {
        v("graphCoordinatePrefab", graphCoordinatePrefab);
        v("graphSnapPointPrefab", graphSnapPointPrefab);
        v("graphLabelPrefab", graphLabelPrefab);
        v("textLabelOffset", textLabelOffset);
        v("coorUIParent", coorUIParent);
        v("snapPointParent", snapPointParent);
        v("textLabelParent", textLabelParent);
        v("canvas", canvas);
    }

  private:
    void AddXLabel(const GraphManager& grphMngr, Vec2 origin, float step);
    void AddYLabel(const GraphManager& grphMngr, Vec2 origin, float step);
    /// The canvas width of one x subdivision and height of one y subdivision.
    Vec2 DistanceOfSubdivisions(const GraphManager& grphMngr, Vec2& origin);
    Vec2 TranslateToCanvasPosition(Vec3 world);
    Node* Make(const std::string& path, const Ref<Node>& parent);
    void MakeKeyboardSlots(GraphCoordinatesUI& handle, Vec3 point);

    std::vector<Ref<GraphCoordinatesUI>> made_;
};

}  // namespace talvo
