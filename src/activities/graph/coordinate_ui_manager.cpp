/*
 * Builds a graph's handles, snap points, keyboard drop slots and axis labels on the canvas,
 * turning world points into canvas positions on the way. Handles are remembered as they are made,
 * and a later snap point looks up those with its index to give them keyboard slots, so a handle
 * must be made before its snap point. Labels are spaced by measuring one subdivision on the
 * canvas. A reset clears the pieces and the remembered handles, ready for another graph.
 */
#include "activities/graph/coordinate_ui_manager.h"

#include <cmath>

#include "activities/graph/graph.h"
#include "activities/graph/graph_canvas_space.h"
#include "activities/graph/graph_coordinates_ui.h"
#include "activities/graph/graph_manager.h"
#include "activities/graph/graph_snap_point.h"
#include "flow/loading_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/focusable.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace talvo {

Ref<CoordinateUIManager> CoordinateUIManager::instance;

// The first manager to wake becomes the shared instance; a later one destroys its whole node, not
// just the component.
void CoordinateUIManager::Awake() {
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        world().Destroy(&node());
}

void CoordinateUIManager::Start() {
    Canvas();
}

Node* CoordinateUIManager::Canvas() {
    if (!canvas) canvas = node().parent();
    return canvas.get();
}

Vec2 CoordinateUIManager::TranslateToCanvasPosition(Vec3 world) {
    return GraphCanvasSpace(Canvas()).WorldToCanvas(world);
}

// Returns null after logging when the template cannot be made, so callers test the result before
// using it.
Node* CoordinateUIManager::Make(const std::string& path, const Ref<Node>& parent) {
    Node* made = world().Instantiate(path, parent.get(), Placement::KeepLocalPosition);
    if (!made)
        world().log().Error(LoadingManager::ActiveSceneName(world()) + ": no template " + path +
                            " for the graph's pieces");
    return made;
}

GraphCoordinatesUI* CoordinateUIManager::MakeGraphCoordinateUI(Vec3 coorPstn, int coorInd,
                                                               GraphManager& grphMngr) {
    Node* made = Make(graphCoordinatePrefab, coorUIParent);
    GraphCoordinatesUI* handle = made ? made->GetComponent<GraphCoordinatesUI>() : nullptr;
    if (!handle) return nullptr;
    handle->ConstructGraphCoordinatesUI(coorPstn, Canvas(), coorInd, grphMngr);
    made_.emplace_back(handle);
    if (grphMngr.theGraph && grphMngr.theGraph->answerType == GraphAnswerType::DrawGraph)
        handle->ChangeInteractableBool(coorInd == 0);
    return handle;
}

void CoordinateUIManager::MakeGraphSnapPointUI(Vec3 coorPsn, int coorInd) {
    Node* made = Make(graphSnapPointPrefab, snapPointParent);
    if (GraphSnapPoint* snap = made ? made->GetComponent<GraphSnapPoint>() : nullptr)
        snap->ConstructGraphSnapPoint(coorPsn, Canvas(), coorInd);
    for (const Ref<GraphCoordinatesUI>& handle : made_)
        if (handle && handle->indexPosition == coorInd) MakeKeyboardSlots(*handle, coorPsn);
}

void CoordinateUIManager::MakeKeyboardSlots(GraphCoordinatesUI& handle, Vec3 point) {
    GraphManager* manager = handle.graphManager.get();
    if (!manager || !manager->theGraph || manager->theGraph->yCoorData.labels.empty() || !snapPointParent)
        return;
    // Every grid line of the handle's column, and the point itself when it lies between lines,
    // so a keyboard learner chooses a height as a finger does.
    Vec3 o = manager->node().WorldPosition();
    const int lines = static_cast<int>(manager->theGraph->yCoorData.labels.size());
    const float step = manager->height / static_cast<float>(lines);
    std::vector<float> heights;
    // The loop includes both ends, so the bottom axis and the top border get a slot too: with
    // height 6 and 3 labels the step is 2 and the heights are o.y plus 0, 2, 4 and 6.
    for (int k = 0; k <= lines; ++k) heights.push_back(o.y + step * static_cast<float>(k));
    bool onLine = false;
    // A hundredth of a step absorbs float rounding: with step 2, a point 4.01 above the origin
    // counts as on the line at 4, while one at 5 gets a slot of its own.
    for (float y : heights) onLine = onLine || std::abs(y - point.y) < step * 0.01f;
    if (!onLine) heights.push_back(point.y);
    for (float y : heights) {
        Node& slot = world().CreateNode("KeyboardSlot", snapPointParent.get());
        slot.rect().sizeDelta = {56, 56};
        slot.rect().anchoredPosition = TranslateToCanvasPosition({point.x, y, 0});
        auto& hit = slot.AddComponent<Image>();
        hit.color = {1, 1, 1, 0};
        auto& focus = slot.AddComponent<Focusable>();
        focus.role = FocusRole::DropTarget;
        // Slots start switched off and are handed over in keyboardSlots; this class does not
        // enable them itself.
        focus.SetEnabled(false);
        handle.keyboardSlots.emplace_back(slot);
    }
}

// Converts two neighbouring points and subtracts, so the step comes out in canvas units whatever
// the canvas scale. The graph must be set and both label counts above zero, since they divide the
// size: with width 10 and 5 labels, the second x point lies 2 world units right of the first.
Vec2 CoordinateUIManager::DistanceOfSubdivisions(const GraphManager& grphMngr, Vec2& origin) {
    Vec3 o = grphMngr.node().WorldPosition();
    o.z = 0;
    origin = TranslateToCanvasPosition(o);
    float x = static_cast<float>(grphMngr.theGraph->xCoorData.labels.size());
    float y = static_cast<float>(grphMngr.theGraph->yCoorData.labels.size());
    float sx = TranslateToCanvasPosition({o.x + grphMngr.width / x, o.y, 0}).x - origin.x;
    float sy = TranslateToCanvasPosition({o.x, o.y + grphMngr.height / y, 0}).y - origin.y;
    return {sx, sy};
}

namespace {

std::string LabelText(const GraphDataTypes& axis, std::size_t k) {
    const GraphLabel& label = axis.labels[k];
    return axis.type == GraphDataType::number ? std::to_string(label.dataInterger) : label.dataString;
}

}  // namespace

void CoordinateUIManager::AddXLabel(const GraphManager& grphMngr, Vec2 origin, float step) {
    const GraphDataTypes& axis = grphMngr.theGraph->xCoorData;
    for (std::size_t k = 0; k < axis.labels.size(); ++k) {
        Node* label = Make(graphLabelPrefab, textLabelParent);
        // The same template serves every label, so the first failure ends the axis instead of
        // logging the same error for each one.
        if (!label) return;
        // Using k + 1 leaves the origin bare: with origin.x 100 and step 50, three labels land at
        // 150, 200 and 250.
        label->rect().anchoredPosition = {origin.x + static_cast<float>(k + 1) * step,
                                          origin.y - textLabelOffset.y};
        if (Text* text = label->GetComponentInChildren<Text>()) text->text = LabelText(axis, k);
    }
}

void CoordinateUIManager::AddYLabel(const GraphManager& grphMngr, Vec2 origin, float step) {
    const GraphDataTypes& axis = grphMngr.theGraph->yCoorData;
    for (std::size_t k = 0; k < axis.labels.size(); ++k) {
        Node* label = Make(graphLabelPrefab, textLabelParent);
        if (!label) return;
        label->rect().anchoredPosition = {origin.x - textLabelOffset.x,
                                          origin.y + static_cast<float>(k + 1) * step};
        if (Text* text = label->GetComponentInChildren<Text>()) text->text = LabelText(axis, k);
    }
}

void CoordinateUIManager::AddLabelsToGraph(GraphManager& grphMngr) {
    const GraphScriptable* graph = grphMngr.theGraph;
    // Only drawable graphs reach here; the subdivisions divide by the label counts.
    if (!graph || !GraphManager::Problem(*graph).empty()) return;
    Vec2 origin;
    // This call also fills origin, so it must come before either axis is labelled.
    Vec2 step = DistanceOfSubdivisions(grphMngr, origin);
    AddXLabel(grphMngr, origin, step.x);
    AddYLabel(grphMngr, origin, step.y);
}

void CoordinateUIManager::ResetCoordinateUIManager() {
    for (const Ref<Node>& parent : {coorUIParent, snapPointParent, textLabelParent}) {
        Node* p = parent.get();
        // The loop below relies on Destroy taking the child out of its parent at once, as
        // ChildCount is read again each round. Keyboard slots go too, since they hang under
        // snapPointParent.
        if (!p) continue;
        while (p->ChildCount() > 0) world().Destroy(p->Child(p->ChildCount() - 1));
    }
    // Indexes start over with the next graph, so a handle left here could be matched to a new snap
    // point.
    made_.clear();
}

}  // namespace talvo
