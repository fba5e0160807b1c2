#pragma once

#include "platform/core/field.h"
#include "platform/ui/layout_group.h"

namespace talvo {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
TALVO_ENUM_NAMES(GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount");

/// Children in cells of `cellSize`, row by row from the upper left. Flexible fits as many
/// columns as the width allows (at least one).
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;

    template <class V>
    void Fields(V& v) {
        LayoutGroup::Fields(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }
};

}  // namespace talvo
