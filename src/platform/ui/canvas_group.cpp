/*
 * Answers alpha, raycast and interactability for one node by climbing from it to the root and
 * folding in the enabled groups met on the way. The folds start at 1 or true, so a node with no
 * groups is unrestricted.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/node.h"

namespace talvo {

namespace {

template <class F>
void ForEachGroup(const Node& node, F f) {
    for (const Node* n = &node; n; n = n->parent())
        for (CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->enabled()) f(*g);
}

}  // namespace

float CanvasGroup::AlphaOf(const Node& node) {
    float a = 1;
    ForEachGroup(node, [&](CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycastsAt(const Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&](CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

bool CanvasGroup::InteractableAt(const Node& node) {
    bool on = true;
    ForEachGroup(node, [&](CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

}  // namespace talvo
