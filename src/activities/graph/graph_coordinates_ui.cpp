/*
 * Turns pointer gestures on a graph handle into moves of the answer line and reports the outcome
 * to the GraphManager. The answer type copied at construction selects the gesture. In drawing,
 * OnDrag moves the vertex after the handle's own and OnEndDrag looks for the next handle to
 * connect. In sliding, a press marks the handle held, OnDrag moves it, Update copies its place to
 * the line, and the release turns its collider back on so that OnTriggerEnter2D can place it. A
 * finished handle has interactable cleared, which shuts out these gestures.
 */
#include "activities/graph/graph_coordinates_ui.h"

#include <algorithm>

#include "activities/graph/graph_canvas_space.h"
#include "activities/graph/graph_manager.h"
#include "activities/graph/graph_snap_point.h"
#include "platform/anim/animator.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/line_renderer.h"
#include "platform/input/focusable.h"
#include "platform/physics/collider_2d.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"

namespace talvo {

namespace {

constexpr Color kGreen{0, 1, 0, 1};

}  // namespace

Vec2 GraphCoordinatesUI::TranslateToCanvasPosition(Vec3 world) const {
    return GraphCanvasSpace(canvas.get()).WorldToCanvas(world);
}

// The order matters: GetClampRange reads the canvas and the manager, and UpdateFocusables reads
// the answer type, so these are stored first.
void GraphCoordinatesUI::ConstructGraphCoordinatesUI(Vec3 pstn, Node* cnvs, int indPstn,
                                                     GraphManager& grphMngr) {
    graphCoordinates = pstn;
    canvas = cnvs;
    graphManager = &grphMngr;
    indexPosition = indPstn;
    uiOffset = GraphCanvasSpace(cnvs).HalfSize();
    answerType = grphMngr.theGraph ? grphMngr.theGraph->answerType : GraphAnswerType::DrawGraph;
    GetClampRange();
    // Handle 0 is made only for drawing, where it stands on the origin and counts as reached from
    // the start; sliding handles are numbered from 1.
    if (indexPosition == 0) MarkGreen();
    SetGraphCoordinates();
    UpdateFocusables();
}

void GraphCoordinatesUI::UpdateFocusables() {
    // Drop spots depend on the answer type alone, so a drawing handle keeps its spot after it is
    // connected; the drag source below follows interactable.
    for (auto& child : node().Children())
        if (auto* spot = child->GetComponent<Focusable>(); spot && spot->role == FocusRole::DropTarget)
            spot->SetEnabled(answerType == GraphAnswerType::DrawGraph);
    if (auto* source = node().GetComponent<Focusable>(); source && source->role == FocusRole::DragSource)
        source->SetEnabled(interactable);
}

void GraphCoordinatesUI::SetHeld(bool held) {
    isActive = held;
    // While held the handle lets the pointer find what lies under it, as a carried thing does.
    if (auto* hit = node().GetComponent<Graphic>()) hit->raycastTarget = !held;
    for (const Ref<Node>& slot : keyboardSlots)
        if (Node* n = slot.get())
            if (auto* f = n->GetComponent<Focusable>()) f->SetEnabled(held);
}

void GraphCoordinatesUI::GetClampRange() {
    GraphManager* manager = graphManager.get();
    if (!manager) return;
    Vec3 o = manager->node().WorldPosition();
    o.z = 0;
    Vec2 a = TranslateToCanvasPosition(o);
    // In each range x holds the canvas position of the edge at the grid origin and y that of the
    // opposite edge.
    clampRangeX = {a.x, TranslateToCanvasPosition({o.x + manager->width, o.y, 0}).x};
    clampRangeY = {a.y, TranslateToCanvasPosition({o.x, o.y + manager->height, 0}).y};
}

void GraphCoordinatesUI::SetGraphCoordinates() {
    node().rect().anchoredPosition = TranslateToCanvasPosition({graphCoordinates.x, graphCoordinates.y, 0});
    node().rect().z = 0;
}

void GraphCoordinatesUI::MarkGreen() {
    if (Animator* a = anim.get())
        if (Image* dot = a->node().GetComponent<Image>()) dot->color = kGreen;
}

void GraphCoordinatesUI::ChangeInteractableBool(bool chng) {
    interactable = chng;
    if (Animator* a = anim.get()) a->SetBool("isInteractable", chng);
    UpdateFocusables();
}

void GraphCoordinatesUI::Update() {
    if (isActive && interactable) ChangeCoordinatePosition();
}

void GraphCoordinatesUI::ChangeCoordinatePosition() {
    GraphManager* manager = graphManager.get();
    LineRenderer* line = manager ? manager->AnswerLine() : nullptr;
    if (!line) return;
    Vec3 w = GraphCanvasSpace(canvas.get()).CanvasToWorld(node().rect().anchoredPosition);
    // Sliding handle j owns vertex j, because vertex 0 is the origin; drawing moves the vertex
    // after the handle's index instead.
    line->SetPosition(indexPosition, {w.x, w.y, 0});
}

void GraphCoordinatesUI::ChangeLineRendererPosition(Vec2 c) {
    GraphManager* manager = graphManager.get();
    if (!manager) return;
    Vec3 w = GraphCanvasSpace(canvas.get()).CanvasToWorld(c);
    manager->ChangeLinerendererPosition(indexPosition, {w.x, w.y, 0});
}

void GraphCoordinatesUI::SnapLineToCorrectPoint(Vec2 c) {
    ChangeLineRendererPosition(c);
}

void GraphCoordinatesUI::SetAreaEnabled(bool enabled) {
    if (Collider2D* area = node().GetComponent<Collider2D>()) area->SetEnabled(enabled);
}

void GraphCoordinatesUI::OnPointerDown() {
    if (answerType != GraphAnswerType::SlidePoints || !interactable) return;
    SetHeld(true);
    // With the area off, carrying the handle across its snap point does not place it; the overlap
    // counts only after the release.
    SetAreaEnabled(false);
}

void GraphCoordinatesUI::OnPointerUp() {
    if (answerType != GraphAnswerType::SlidePoints || !interactable) return;
    SetHeld(false);
    // The snap test can only fire now that the released handle's area is back.
    SetAreaEnabled(true);
}

void GraphCoordinatesUI::OnDrag(PointerEventData& data) {
    if (!interactable) return;
    GraphCanvasSpace space(canvas.get());
    Vec2 c = space.ScreenToCanvas(data.position);
    if (answerType == GraphAnswerType::DrawGraph) {
        ChangeLineRendererPosition(c);
        return;
    }
    // Sliding keeps the handle's own x and takes the finger's height, never leaving the grid.
    Vec2 at{node().rect().anchoredPosition.x, c.y};
    // std::clamp needs a low bound no greater than the high one, hence the min and max: a range
    // stored as (40, -40) still clamps to -40..40.
    at.x = std::clamp(at.x, std::min(clampRangeX.x, clampRangeX.y), std::max(clampRangeX.x, clampRangeX.y));
    at.y = std::clamp(at.y, std::min(clampRangeY.x, clampRangeY.y), std::max(clampRangeY.x, clampRangeY.y));
    node().rect().anchoredPosition = at;
    node().rect().z = 0;
}

void GraphCoordinatesUI::OnEndDrag(PointerEventData& data) {
    if (answerType != GraphAnswerType::DrawGraph || !interactable) return;
    for (Node* hit : world().System<EventSystem>().HitTestAll(data.position)) {
        if (hit->tag() != kTag) continue;
        GraphCoordinatesUI* target = hit->GetComponent<GraphCoordinatesUI>();
        // A handle accepts only its successor, so a drop from handle 1 on handle 3, or back on
        // handle 1, ends as the miss below.
        if (target && target->indexPosition == indexPosition + 1) {
            ConnectTo(*target);
            return;
        }
    }
    if (GraphManager* manager = graphManager.get()) manager->DeleteLineRendererPoint();
}

void GraphCoordinatesUI::ConnectTo(GraphCoordinatesUI& target) {
    SnapLineToCorrectPoint(target.node().rect().anchoredPosition);
    if (Animator* a = anim.get()) {
        a->SetBool("isInteractable", false);
        a->SetBool("isComplete", true);
    }
    interactable = false;
    UpdateFocusables();
    target.MarkGreen();
    GraphManager* manager = graphManager.get();
    if (manager) manager->PointConnectedToCorrectPoint();
    // Drawing handles run from 0 to the number of points. With 3 points, connecting to handle 1 or
    // 2 lets the line go on from there, while handle 3 is the last and is switched off. Without a
    // manager the target is taken as the last.
    int last = manager ? manager->graphPointsNeeded : target.indexPosition;
    target.ChangeInteractableBool(target.indexPosition != last);
}

bool GraphCoordinatesUI::CheckGraphSnapPoint(const Node& snap) const {
    const GraphSnapPoint* point = snap.GetComponent<GraphSnapPoint>();
    return point && point->ReturnSnapPointIndex() == indexPosition;
}

void GraphCoordinatesUI::OnTriggerEnter2D(Collider2D& other) {
    if (answerType != GraphAnswerType::SlidePoints || !interactable) return;
    const Node& snap = other.node();
    // The index must match too, so touching the snap point of another column changes nothing.
    if (snap.tag() != GraphSnapPoint::kTag || !CheckGraphSnapPoint(snap)) return;
    node().rect().anchoredPosition = snap.rect().anchoredPosition;
    node().rect().z = snap.rect().z;
    // Update copies the position only while the handle is held and interactable, so the final
    // place has to be written to the line here.
    ChangeCoordinatePosition();
    MarkGreen();
    interactable = false;
    UpdateFocusables();
    if (GraphManager* manager = graphManager.get()) manager->PointSnappedToCorrectPoint();
}

}  // namespace talvo
