#pragma once

#include <vector>

#include "activities/graph/graph.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/pointer_handlers.h"
#include "platform/physics/trigger_enter_2d_handler.h"

namespace talvo {

class Animator;
class Collider2D;
class GraphManager;
class Node;

/// A coordinate handle of the graph: a dot on the canvas standing for one answer point.
/// Drawing: a drag from the handle pulls the answer line's free end; dropped on the next
/// handle it connects, anywhere else it is a miss. Sliding: the handle moves straight up and
/// down inside the grid while held, and is placed when, released, it overlaps its own snap point.
class GraphCoordinatesUI : public Component,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public DragHandler,
                           public EndDragHandler,
                           public TriggerEnter2DHandler {
  public:
    /// Tag of a handle's root, searched by the drop test.
    static constexpr const char* kTag = "GraphPoint";

    Vec3 graphCoordinates;
    Ref<Node> canvas;
    Vec2 uiOffset;
    int indexPosition = 0;
    Ref<GraphManager> graphManager;
    bool isActive = false;
    bool interactable = true;
    Vec2 clampRangeX;
    Vec2 clampRangeY;
    /// On the visible dot, which also carries the dot's image.
    Ref<Animator> anim;
    GraphAnswerType answerType = GraphAnswerType::DrawGraph;

    void Update() override;

    /// Sets up a new handle made at the world point `pstn` for `grphMngr`.
    void ConstructGraphCoordinatesUI(Vec3 pstn, Node* cnvs, int indPstn, GraphManager& grphMngr);
    void ChangeInteractableBool(bool chng);
    int ReturnIndexPosition() const { return indexPosition; }

    /// Sliding: a press takes hold of the handle (its area off), a release lets go (area on).
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerDown(PointerEventData&) override { OnPointerDown(); }
    void OnPointerUp(PointerEventData&) override { OnPointerUp(); }
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnTriggerEnter2D(Collider2D& other) override;

    /// Drawing: connects this handle's line to `target` (the next handle), as a drop on it does.
    void ConnectTo(GraphCoordinatesUI& target);
    /// Colours the dot green (placed or connected).
    void MarkGreen();

    /// Sliding, by keyboard: the places this handle may be dropped on while it is carried (its
    /// column's grid lines and its own point), focusable only while it is held.
    std::vector<Ref<Node>> keyboardSlots;

    template <class V>
    void Fields(V& v) {
        v("graphCoordinates", graphCoordinates);
        v("canvas", canvas);
        v("uiOffset", uiOffset);
        v("indexPosition", indexPosition);
        v("graphManager", graphManager);
        v("isActive", isActive);
        v("interactable", interactable);
        v("clampRangeX", clampRangeX);
        v("clampRangeY", clampRangeY);
        v("anim", anim);
        v("answerType", answerType);
    }

  private:
    void ChangeCoordinatePosition();
    void ChangeLineRendererPosition(Vec2 canvasPoint);
    void SnapLineToCorrectPoint(Vec2 canvasPoint);
    bool CheckGraphSnapPoint(const Node& snap) const;
    void GetClampRange();
    void SetGraphCoordinates();
    Vec2 TranslateToCanvasPosition(Vec3 world) const;
    void SetAreaEnabled(bool enabled);
    /// The keyboard can pick the handle up while it may move; drawing handles also take drops.
    void UpdateFocusables();
    void SetHeld(bool held);
};

}  // namespace talvo
