/*
 * Gathers the outermost canvases, and on request the sprite and line renderers outside them, from
 * the active scene and then the survivors. Collect lists them in tree order, and the stable sorts
 * in CollectRoots keep that order among equal keys. The role bits from the world's ComponentKinds
 * decide which static casts are valid.
 */
#include "platform/ui/canvas_walker.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite_renderer.h"

namespace talvo {

namespace {

void Collect(Node& node, std::vector<Canvas*>& canvases, std::vector<Component*>* renderers,
             ComponentKinds& kinds) {
    // Testing the node's own flag is enough: the descent starts at the roots and never passes an
    // inactive parent.
    if (!node.activeSelf()) return;
    for (auto& c : node.Components()) {
        if (!c->enabled() || c->IsDestroyPending()) continue;
        if (kinds.Of(*c) & ComponentKinds::kCanvas) {
            canvases.push_back(static_cast<Canvas*>(c.get()));
            return;  // everything below belongs to the canvas
        }
    }
    // Renderers are gathered in a second pass, once no live canvas was found on the node. A sprite
    // listed before a canvas on the same node is therefore left out too.
    if (renderers)
        for (auto& c : node.Components()) {
            if (!c->enabled() || c->IsDestroyPending()) continue;
            if (kinds.Of(*c) & (ComponentKinds::kSprite | ComponentKinds::kLine))
                renderers->push_back(c.get());
        }
    for (auto& child : node.Children()) Collect(*child, canvases, renderers, kinds);
}

int OrderOf(Component* c, ComponentKinds& kinds) {
    std::uint32_t k = kinds.Of(*c);
    if (k & ComponentKinds::kSprite) return static_cast<SpriteRenderer*>(c)->sortingOrder;
    if (k & ComponentKinds::kLine) return static_cast<LineRenderer*>(c)->sortingOrder;
    return 0;
}

}  // namespace

void CanvasWalker::CollectRoots(World& world, std::vector<Canvas*>& canvases,
                                std::vector<Component*>* worldRenderers) {
    canvases.clear();
    if (worldRenderers) worldRenderers->clear();
    ComponentKinds& kinds = world.System<ComponentKinds>();
    for (Scene* scene : {&world.activeScene(), &world.survivors()})
        for (auto& root : scene->Roots()) Collect(*root, canvases, worldRenderers, kinds);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool aCam = a->RenderCamera() != nullptr;
        bool bCam = b->RenderCamera() != nullptr;
        if (aCam != bCam) return aCam;
        return a->sortingOrder < b->sortingOrder;
    });
    if (worldRenderers)
        std::stable_sort(worldRenderers->begin(), worldRenderers->end(),
                         [&](Component* a, Component* b) { return OrderOf(a, kinds) < OrderOf(b, kinds); });
}

}  // namespace talvo
