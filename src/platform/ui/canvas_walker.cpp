#include "platform/ui/canvas_walker.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite_renderer.h"

namespace talvo {

namespace {

void Collect(Node& node, std::vector<Canvas*>& canvases, std::vector<Component*>* renderers) {
    if (!node.activeSelf()) return;
    for (auto& c : node.Components()) {
        if (!c->enabled() || c->IsDestroyPending()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
            canvases.push_back(canvas);
            return;  // everything below belongs to the canvas
        }
    }
    if (renderers)
        for (auto& c : node.Components()) {
            if (!c->enabled() || c->IsDestroyPending()) continue;
            if (dynamic_cast<SpriteRenderer*>(c.get()) || dynamic_cast<LineRenderer*>(c.get()))
                renderers->push_back(c.get());
        }
    for (auto& child : node.Children()) Collect(*child, canvases, renderers);
}

int OrderOf(Component* c) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return s->sortingOrder;
    if (auto* l = dynamic_cast<LineRenderer*>(c)) return l->sortingOrder;
    return 0;
}

}  // namespace

void CanvasWalker::CollectRoots(World& world, std::vector<Canvas*>& canvases,
                                std::vector<Component*>* worldRenderers) {
    canvases.clear();
    if (worldRenderers) worldRenderers->clear();
    for (Scene* scene : {&world.activeScene(), &world.survivors()})
        for (auto& root : scene->Roots()) Collect(*root, canvases, worldRenderers);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool aCam = a->RenderCamera() != nullptr;
        bool bCam = b->RenderCamera() != nullptr;
        if (aCam != bCam) return aCam;
        return a->sortingOrder < b->sortingOrder;
    });
    if (worldRenderers)
        std::stable_sort(worldRenderers->begin(), worldRenderers->end(),
                         [](Component* a, Component* b) { return OrderOf(a) < OrderOf(b); });
}

}  // namespace talvo
