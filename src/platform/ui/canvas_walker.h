#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/component_kinds.h"

namespace talvo {

class World;

/// Where one node of a canvas lands this frame, worked out top-down in a single walk.
struct UiNodeFrame {
    Vec3 world;       // the centre in world units
    Vec3 lossyScale;  // the product of the scales down to the node
    Vec2 size;        // the node's own size (its units)
    Rect screen;      // its rectangle in screen pixels
    float alpha = 1;  // the canvas groups' product
    bool raycastBlocked = false;
    bool interactable = true;
};

/// Walks canvases in drawing order, computing each node's frame incrementally (no per-node
/// walk to the root), and finds the root canvases and the world-space renderers of a world.
class CanvasWalker {
  public:
    /// The outermost canvases of the live trees (enabled, on active nodes) in drawing order:
    /// camera canvases, then overlay canvases, each by sortingOrder (ties in tree order).
    /// With `worldRenderers`, also the enabled components outside any canvas that draw in
    /// world space (sprite and line renderers), in tree order.
    static void CollectRoots(World& world, std::vector<Canvas*>& canvases,
                             std::vector<Component*>* worldRenderers);

    /// Calls `visit(node, frame)` for the canvas node and every active node below it, in tree
    /// order (a parent before its children). `visit` returns false to skip the node's children.
    template <class F>
    static void Walk(Canvas& canvas, F&& visit) {
        Node& root = canvas.node();
        float k = 1;
        Vec2 b{};
        canvas.ScreenMapping(k, b);
        UiNodeFrame frame;
        frame.world = root.WorldPosition();
        frame.lossyScale = root.LossyScale();
        frame.size = root.Size();
        ComponentKinds& kinds = root.world().System<ComponentKinds>();
        for (const Node* n = root.parent(); n; n = n->parent()) Apply(*n, frame, kinds);
        Visit(root, frame, k, b, kinds, visit);
    }

  private:
    static void Apply(const Node& node, UiNodeFrame& frame, ComponentKinds& kinds) {
        for (auto& c : node.Components()) {
            if (!(kinds.Of(*c) & ComponentKinds::kCanvasGroup)) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (g->enabled() && !g->IsDestroyPending()) {
                frame.alpha *= g->alpha;
                if (!g->blocksRaycasts) frame.raycastBlocked = true;
                if (!g->interactable) frame.interactable = false;
            }
        }
    }

    template <class F>
    static void Visit(Node& node, UiNodeFrame frame, float k, Vec2 b, ComponentKinds& kinds, F& visit) {
        Apply(node, frame, kinds);
        float w = frame.size.x * std::abs(frame.lossyScale.x);
        float h = frame.size.y * std::abs(frame.lossyScale.y);
        frame.screen = {(frame.world.x - w * 0.5f) * k + b.x, (frame.world.y - h * 0.5f) * k + b.y, w * k,
                        h * k};
        if (!visit(node, frame)) return;
        for (auto& child : node.Children()) {
            if (!child->activeSelf()) continue;
            const RectTransform& r = child->rect();
            UiNodeFrame c = frame;
            Vec3 local = r.LocalPosition(frame.size);
            c.world = frame.world + frame.lossyScale * local;
            c.lossyScale = frame.lossyScale * r.localScale;
            c.size = r.Size(frame.size);
            Visit(*child, c, k, b, kinds, visit);
        }
    }
};

}  // namespace talvo
