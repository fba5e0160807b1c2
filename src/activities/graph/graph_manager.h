#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace talvo {

class DrawGraph;
class LineRenderer;
class TabsAndGraphsGM;
struct GraphScriptable;

/// The graph stage of a table: draws the grid of the graph record in play, builds the answer
/// polyline and has the coordinate handles (and, for sliding, the snap points) and the axis
/// labels made; counts the points placed right and tells the activity manager of completion
/// and of every miss. The grid origin is this node's world position; the grid covers `width`
/// world units to its right and `height` above it.
class GraphManager : public Component {
  public:
    Ref<DrawGraph> graphDrawer;
    Ref<TabsAndGraphsGM> tabsGM;
    /// The answer polyline: the one on this node, taken when the scene starts (world points).
    Ref<LineRenderer> lineRenderer;
    int graphPointsNeeded = 0;
    int currentCorrectPoints = 0;
    float height = 6;
    float width = 8;
    /// Divisions of an editing guide; no effect in play.
    float gizmoDivision = 0;
    const GraphScriptable* theGraph = nullptr;

    void Start() override;

    /// Makes `grph` the graph in play and builds it: grid, answer polyline, handles, labels.
    /// A graph that cannot be drawn (an axis without labels, no points) is skipped with one
    /// error line and reported finished, so the activity goes on.
    void SetupGraph(const GraphScriptable* grph);
    /// A handle's line reached the right next point (drawing), or a handle came to rest on its
    /// snap point (sliding): one more point is placed.
    void PointConnectedToCorrectPoint();
    void PointSnappedToCorrectPoint();
    /// A drawn line dropped anywhere but on the next point: a miss.
    void DeleteLineRendererPoint();
    /// Moves the free end of the line that starts at handle `indxCoor`, adding it first.
    void ChangeLinerendererPosition(int indxCoor, Vec3 pstn);
    /// Takes the graph from view: handles, snap points and labels gone, the lines hidden.
    void ResetGraph();

    /// The world position of a point given in graph units: one unit is one subdivision.
    Vec3 WorldPointOf(Vec2 graphPoint) const;
    /// Why a graph cannot be drawn ("" when it can): an axis without labels, no points.
    static std::string Problem(const GraphScriptable& graph);
    /// The answer polyline, taken from this node when the scene has not started it yet.
    LineRenderer* AnswerLine();

    template <class V>
    void Fields(V& v) {
        v("graphDrawer", graphDrawer);
        v("tabsGM", tabsGM);
        v("lineRenderer", lineRenderer);
        v("graphPointsNeeded", graphPointsNeeded);
        v("currentCorrectPoints", currentCorrectPoints);
        v("height", height);
        v("width", width);
        v("gizmoDivision", gizmoDivision);
        v("theGraph", theGraph);
    }

  private:
    void ConstructPointsAndLineRenderers();
    void CountPoint();
};

}  // namespace talvo
