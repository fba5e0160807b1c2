#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/gfx/draw_list_names.h"
#include "platform/ui/layout_hook.h"

namespace talvo {

class Node;

/// Inner margins of a layout group, in layout units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

/// Base of the layout groups: each layout pass, while enabled, it places its node's active
/// children (those without a LayoutElement that ignores layout), in sibling order.
class LayoutGroup : public Component, public LayoutHook {
  public:
    RectOffset padding;
    /// Where the children sit when they do not fill the group.
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    void Awake() override;
    /// Places the children now.
    virtual void SetLayout() = 0;
    void OnLayout() override { SetLayout(); }

    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
    }

  protected:
    /// The active children that take part, in sibling order.
    std::vector<Node*> LayoutChildren() const;
    /// Puts a child's centre at (x, y) from the group's upper-left corner (y downwards)
    /// with the given size; anchors are reset to the centre.
    void Place(Node& child, float left, float top, Vec2 size) const;
    /// 0, 0.5 or 1 along x and along y (y from the top) for the child alignment.
    Vec2 AlignmentFactors() const;
};

}  // namespace talvo
