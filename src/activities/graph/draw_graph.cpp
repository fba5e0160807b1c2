/*
 * Draws a graph's frame and grid with three line renderers, each fed one continuous path of
 * points. Drawing switches the renderers on, then works out the points from the node's world
 * position, the manager's size and the label counts. The border renderer is looked up on this node
 * when first needed and then kept.
 */
#include "activities/graph/draw_graph.h"

#include "activities/graph/graph.h"
#include "activities/graph/graph_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/line_renderer.h"

namespace talvo {

void DrawGraph::Start() {
    BorderLine();
}

LineRenderer* DrawGraph::BorderLine() {
    if (!lineRenderer) lineRenderer = node().GetComponent<LineRenderer>();
    return lineRenderer.get();
}

std::vector<Vec3> DrawGraph::BorderPoints(Vec3 o, float width, float height) {
    return {o, {o.x + width, o.y, o.z}, {o.x + width, o.y + height, o.z}, {o.x, o.y + height, o.z}, o};
}

// Traces all inner lines in one stroke, moving between them along the border. With count 3, step 2
// and span 6 along X from (0, 0), the points are (0, 0), (2, 0), (2, 6), (4, 6), (4, 0): two lines
// for three subdivisions, as the border already draws the last.
std::vector<Vec3> DrawGraph::InnerLinePoints(Vec3 origin, int count, float step, float span, Axis axis) {
    const bool alongX = axis == Axis::X;
    std::vector<Vec3> points;
    if (count < 1) return points;
    points.reserve(static_cast<std::size_t>(2 * count - 1));
    points.push_back(origin);
    // Odd positions step to the next line; even ones run across the grid, away and back in turn.
    float across = span;
    for (int i = 1; i < 2 * count - 1; ++i) {
        Vec3 p = points.back();
        if (i % 2 == 1) {
            (alongX ? p.x : p.y) += step;
        } else {
            (alongX ? p.y : p.x) += across;
            across = -across;
        }
        points.push_back(p);
    }
    return points;
}

void DrawGraph::TurnOnLineRenderer() {
    for (LineRenderer* line : {horizontalLines.get(), verticalLines.get(), BorderLine()})
        if (line) line->SetEnabled(true);
}

void DrawGraph::TurnOffLineRenderer() {
    for (LineRenderer* line : {horizontalLines.get(), verticalLines.get(), BorderLine()})
        if (line) line->SetEnabled(false);
}

void DrawGraph::DrawTheGraph() {
    TurnOnLineRenderer();
    GraphManager* manager = grphManager.get();
    if (!manager) return;
    Vec3 o = node().WorldPosition();
    o.z = 0;
    if (LineRenderer* border = BorderLine())
        border->SetPositions(BorderPoints(o, manager->width, manager->height));
    const GraphScriptable* graph = manager->theGraph;
    if (!graph) return;
    // The caller only draws graphs whose axes have labels: the steps divide by their counts.
    int x = static_cast<int>(graph->xCoorData.labels.size());
    int y = static_cast<int>(graph->yCoorData.labels.size());
    if (x < 1 || y < 1) return;
    // This path steps up y and runs across the width, so verticalLines draws the lines that lie
    // flat; horizontalLines below draws the upright ones.
    if (LineRenderer* lines = verticalLines.get())
        lines->SetPositions(
            InnerLinePoints(o, y, manager->height / static_cast<float>(y), manager->width, Axis::Y));
    if (LineRenderer* lines = horizontalLines.get())
        lines->SetPositions(
            InnerLinePoints(o, x, manager->width / static_cast<float>(x), manager->height, Axis::X));
}

}  // namespace talvo
