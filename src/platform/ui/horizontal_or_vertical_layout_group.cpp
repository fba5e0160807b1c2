/*
 * Places children one after another along either axis with a single routine, by first mapping
 * width and height settings to main and cross. One pass sums the children's sizes, a second gives
 * each a slot and a size within it, and a third walks a cursor over the slots and places them.
 * Sizes along the main axis must be settled first, because the starting cursor depends on their
 * total.
 */
#include "platform/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "platform/core/node.h"

namespace talvo {

void HorizontalOrVerticalLayoutGroup::LayoutAlong(Axis axis) {
    const bool vertical = axis == Axis::Vertical;
    std::vector<Node*> children = LayoutChildren();
    // Also keeps n from being zero in the divisions below.
    if (children.empty()) return;
    Vec2 own = node().Size();
    Vec2 inner{std::max(0.0f, own.x - padding.left - padding.right),
               std::max(0.0f, own.y - padding.top - padding.bottom)};
    Vec2 align = AlignmentFactors();
    const float n = static_cast<float>(children.size());

    // Main axis: x for horizontal, y (downwards from the top) for vertical.
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
    const float innerMain = vertical ? inner.y : inner.x;
    const float innerCross = vertical ? inner.x : inner.y;
    const float alignMain = vertical ? align.y : align.x;
    const float alignCross = vertical ? align.x : align.y;

    float sum = 0;
    for (Node* c : children) {
        Vec2 s = c->Size();
        sum += vertical ? s.y : s.x;
    }
    float spare = innerMain - sum - spacing * (n - 1);
    // Equal split after the gaps: 320 wide with three children and spacing 10 gives (320 - 20) / 3
    // = 100 each.
    float share = std::max(0.0f, (innerMain - spacing * (n - 1)) / n);

    // Each child's slot along the main axis, and its own size within it.
    float used = 0;
    std::vector<float> slots(children.size());
    std::vector<float> sizes(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 s = children[i]->Size();
        float own = vertical ? s.y : s.x;
        if (controlMain && expandMain) {
            sizes[i] = slots[i] = share;
        } else {
            sizes[i] = own;
            // Without size control only the slot grows. Children of 50 and 70 in 200 with spacing
            // 10 leave 70 spare, so the slots are 85 and 105. When the children overflow, spare is
            // negative and slots stay at their own sizes.
            slots[i] = expandMain && spare > 0 ? own + spare / n : own;
        }
        used += slots[i];
    }
    used += spacing * (n - 1);
    // Space left over shifts the whole row by the alignment; an overflowing row starts at the
    // padding instead of before it.
    float cursor = std::max(0.0f, innerMain - used) * alignMain;

    for (std::size_t i = 0; i < children.size(); ++i) {
        Node& c = *children[i];
        Vec2 s = c.Size();
        float crossOwn = vertical ? s.x : s.y;
        float cross = controlCross && expandCross ? innerCross : crossOwn;
        // Negative when the child is larger than the inner area: 140 in 100 at factor 0.5 starts
        // at -20, overhanging both sides equally.
        float crossAt = (innerCross - cross) * alignCross;
        float mainAt = cursor + (slots[i] - sizes[i]) * alignMain;
        if (vertical)
            Place(c, padding.left + crossAt, padding.top + mainAt, {cross, sizes[i]});
        else
            Place(c, padding.left + mainAt, padding.top + crossAt, {sizes[i], cross});
        cursor += slots[i] + spacing;
    }
}

}  // namespace talvo
