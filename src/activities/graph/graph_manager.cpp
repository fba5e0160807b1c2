/*
 * Builds one graph question and keeps count of its answers. SetupGraph stores and checks the
 * record, then draws the grid, gives the answer polyline its first vertices and has
 * CoordinateUIManager make the handles and labels. The handles call back to move vertices and to
 * report hits and misses, and CountPoint tells the activity manager once enough points are right.
 * SetupGraph does not zero that count, so ResetGraph has to run between two graphs.
 */
#include "activities/graph/graph_manager.h"

#include "activities/graph/coordinate_ui_manager.h"
#include "activities/graph/draw_graph.h"
#include "activities/graph/graph.h"
#include "activities/graph/tabs_and_graphs_gm.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/line_renderer.h"
#include "services/audio_manager.h"

namespace talvo {

void GraphManager::Start() {
    AnswerLine();
}

LineRenderer* GraphManager::AnswerLine() {
    // Looked up on demand, so a graph set up before Start still finds its line. The result is null
    // when the node has no LineRenderer, which the callers test for.
    if (!lineRenderer) lineRenderer = node().GetComponent<LineRenderer>();
    return lineRenderer.get();
}

std::string GraphManager::Problem(const GraphScriptable& graph) {
    if (graph.xCoorData.labels.empty()) return "its x axis (xCoorData) has no labels";
    if (graph.yCoorData.labels.empty()) return "its y axis (yCoorData) has no labels";
    if (graph.coordinates.empty()) return "it has no answer points (coordinates)";
    return "";
}

Vec3 GraphManager::WorldPointOf(Vec2 p) const {
    Vec3 o = node().WorldPosition();
    // A missing graph or an empty axis gives the origin's coordinate instead of a division by
    // zero. With width 8 and 4 x labels, a point at x 3 lies 8 × 3 ÷ 4 = 6 world units right of
    // the origin.
    float x = theGraph ? static_cast<float>(theGraph->xCoorData.labels.size()) : 0;
    float y = theGraph ? static_cast<float>(theGraph->yCoorData.labels.size()) : 0;
    return {o.x + (x > 0 ? width * p.x / x : 0), o.y + (y > 0 ? height * p.y / y : 0), 0};
}

void GraphManager::SetupGraph(const GraphScriptable* grph) {
    // Stored before anything is built, because WorldPointOf and each new handle read it.
    theGraph = grph;
    std::string problem = grph ? Problem(*grph) : "there is no graph record";
    if (!problem.empty()) {
        world().log().Error(LoadingManager::ActiveSceneName(world()) + ": graph " + (grph ? grph->id : "") +
                            " skipped: " + problem);
        theGraph = nullptr;
        if (TabsAndGraphsGM* activity = tabsGM.get()) activity->CheckHolderIfActivityComplete();
        return;
    }
    ConstructPointsAndLineRenderers();
    if (CoordinateUIManager* maker = CoordinateUIManager::instance.get()) maker->AddLabelsToGraph(*this);
}

void GraphManager::ConstructPointsAndLineRenderers() {
    LineRenderer* line = AnswerLine();
    if (line) line->SetEnabled(true);
    if (DrawGraph* drawer = graphDrawer.get()) drawer->DrawTheGraph();
    CoordinateUIManager* maker = CoordinateUIManager::instance.get();
    if (!maker) world().log().Error(LoadingManager::ActiveSceneName(world()) + ": no CoordinateUIManager");
    Vec3 o = node().WorldPosition();
    o.z = 0;
    const auto& points = theGraph->coordinates;
    graphPointsNeeded = static_cast<int>(points.size());
    if (theGraph->answerType == GraphAnswerType::DrawGraph) {
        // Drawing starts from the origin alone and gains a vertex for each line drawn. Handle 0
        // stands on that origin, so n points make n + 1 handles.
        if (line) line->SetPositions({o});
        if (!maker) return;
        maker->MakeGraphCoordinateUI(o, 0, *this);
        for (int j = 1; j <= graphPointsNeeded; ++j)
            maker->MakeGraphCoordinateUI(WorldPointOf(points[static_cast<std::size_t>(j - 1)]), j, *this);
        return;
    }
    // Sliding: every handle starts at the foot of its point on the x axis.
    std::vector<Vec3> line0{o};
    for (const Vec2& p : points) {
        Vec3 at = WorldPointOf(p);
        line0.push_back({at.x, o.y, 0});
    }
    if (line) line->SetPositions(line0);
    if (!maker) return;
    // Handle, line vertex and snap point share the index j; the handle's snap test and its line
    // updates rely on this match.
    for (int j = 1; j <= graphPointsNeeded; ++j) {
        maker->MakeGraphCoordinateUI(line0[static_cast<std::size_t>(j)], j, *this);
        maker->MakeGraphSnapPointUI(WorldPointOf(points[static_cast<std::size_t>(j - 1)]), j);
    }
}

void GraphManager::CountPoint() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->CorrectAnswerPlay();
    ++currentCorrectPoints;
    if (currentCorrectPoints >= graphPointsNeeded)
        if (TabsAndGraphsGM* activity = tabsGM.get()) activity->CheckHolderIfActivityComplete();
}

void GraphManager::PointConnectedToCorrectPoint() {
    CountPoint();
}

void GraphManager::PointSnappedToCorrectPoint() {
    CountPoint();
}

void GraphManager::DeleteLineRendererPoint() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->WrongAnswerPlay();
    if (TabsAndGraphsGM* activity = tabsGM.get()) activity->DeductScore();
    // Takes off the free end that the drag added, so the line ends at the last connected handle
    // again.
    if (LineRenderer* line = AnswerLine()) line->RemoveLastPosition();
}

void GraphManager::ChangeLinerendererPosition(int indxCoor, Vec3 pstn) {
    LineRenderer* line = AnswerLine();
    if (!line || indxCoor < 0) return;
    // A line from handle 0 needs 2 vertices: the first drag event finds 1 and adds the second,
    // later ones find 2 and just move it.
    if (line->positionCount() < indxCoor + 2) line->AddPosition(pstn);
    line->SetPosition(indxCoor + 1, pstn);
}

void GraphManager::ResetGraph() {
    currentCorrectPoints = 0;
    if (CoordinateUIManager* maker = CoordinateUIManager::instance.get()) maker->ResetCoordinateUIManager();
    if (DrawGraph* drawer = graphDrawer.get()) drawer->TurnOffLineRenderer();
    if (LineRenderer* line = AnswerLine()) line->SetEnabled(false);
}

}  // namespace talvo
