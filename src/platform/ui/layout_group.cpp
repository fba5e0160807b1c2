/*
 * Gives the layout groups their common steps: choosing which children take part, turning the
 * alignment into factors, and writing a child's rectangle. Placement overwrites the child's
 * anchors, size and position.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/ui_layout.h"

namespace talvo {

void LayoutGroup::Awake() {
    world().System<UiLayout>();
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    out.reserve(node().ChildCount());
    for (auto& child : node().Children()) {
        if (!child->activeSelf()) continue;
        auto* element = child->GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        out.push_back(child.get());
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFactors() const {
    // Relies on the alignments being numbered row by row, three to a row: 5 gives (1, 0.5), the
    // right edge at mid height.
    int a = static_cast<int>(childAlignment);
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

void LayoutGroup::Place(Node& child, float left, float top, Vec2 size) const {
    Vec2 own = node().Size();
    RectTransform& r = child.rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = size;
    // Turns a top-left offset into a centre offset with y upwards: in a 200 by 100 group, a 40 by
    // 20 child at left 10, top 5 lands at (-70, 35).
    r.anchoredPosition = {-own.x * 0.5f + left + size.x * 0.5f, own.y * 0.5f - top - size.y * 0.5f};
}

}  // namespace talvo
