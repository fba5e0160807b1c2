/*
 * Lays children out row by row in equal cells. The constraint settles the column count, the row
 * count follows from it, and the whole block is then aligned inside the padded area.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/node.h"

namespace talvo {

void GridLayoutGroup::SetLayout() {
    std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    Vec2 own = node().Size();
    float innerW = std::max(0.0f, own.x - padding.left - padding.right);
    float innerH = std::max(0.0f, own.y - padding.top - padding.bottom);

    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            break;
        case GridConstraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up so that the rows suffice: 7 children in 3 rows need (7 + 2) / 3 = 3
            // columns.
            columns = (n + rows - 1) / rows;
            break;
        }
        case GridConstraint::Flexible: {
            // A row of cells has one spacing fewer than cells, so one is added to the width: 320
            // units with cells of 100 and spacing 10 give 330 / 110 = 3 columns.
            float step = cellSize.x + spacing.x;
            // Zero-size cells would fit without end: put them all on one row.
            if (step <= 0)
                columns = n;
            else
                columns = ClampToInt(std::floor((innerW + spacing.x + 0.001f) / step));
            break;
        }
    }
    // The early return guarantees n is at least 1, which keeps these bounds valid.
    columns = std::clamp(columns, 1, n);
    int rows = (n + columns - 1) / columns;

    float blockW = columns * cellSize.x + (columns - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vec2 align = AlignmentFactors();
    float startX = padding.left + (innerW - blockW) * align.x;
    float startY = padding.top + (innerH - blockH) * align.y;
    for (int i = 0; i < n; ++i) {
        int col = i % columns;
        int row = i / columns;
        Place(*children[static_cast<std::size_t>(i)], startX + col * (cellSize.x + spacing.x),
              startY + row * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace talvo
