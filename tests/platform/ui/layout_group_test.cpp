/*
 * These tests put children under a layout group, step the world once so the layout runs, and read
 * the sizes and positions the group gave them. Local positions are measured from the group's
 * centre with y pointing up, so a 600-high group reaches from 300 down to -300. Children start at
 * an offset of 999, 999, which no layout here would produce, so a child still there was not
 * touched. Changes to a group or its children show only after the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

struct Layout : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());

    Node& Group(Vec2 size) { return ui_scene::AddImage(canvas.node(), "Group", {0, 0}, size).node(); }
    // Each child is created away from its place and with a size of its own, so a test can tell
    // what the group changed from what it left alone.
    std::vector<Node*> Children(Node& group, int n, Vec2 size = {100, 100}) {
        std::vector<Node*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&ui_scene::AddImage(group, "Item" + std::to_string(i), {999, 999}, size).node());
        return out;
    }
};

TEST_F(Layout, VerticalGroupSharesTheHeightWhenItControlsAndExpands) {
    Node& group = Group({400, 600});
    auto& v = group.AddComponent<VerticalLayoutGroup>();
    v.padding = {10, 10, 10, 10};
    v.spacing = 20;
    auto items = Children(group, 3);
    tw.Step();
    // Padding takes 20 and the two gaps 40 of the 600, leaving 540, or 180 a child; the width is
    // 400 - 20 = 380. The top child's centre is at 300 - 10 - 90 = 200, and each next one lies 180
    // + 20 lower.
    const float ys[] = {200, 0, -200};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->Size(), (Vec2{380, 180})) << i;
        EXPECT_FLOAT_EQ(items[i]->LocalPosition().x, 0);
        EXPECT_FLOAT_EQ(items[i]->LocalPosition().y, ys[i]) << i;
    }
}

TEST_F(Layout, HorizontalGroupKeepsChildSizesAndAligns) {
    Node& group = Group({600, 100});
    auto& h = group.AddComponent<HorizontalLayoutGroup>();
    h.childControlWidth = h.childControlHeight = false;
    h.childForceExpandWidth = h.childForceExpandHeight = false;
    h.childAlignment = TextAlignment::MiddleCenter;
    h.spacing = 10;
    auto items = Children(group, 3, {100, 40});
    // The middle child is narrower, so the positions must add up real widths: 100 + 50 + 100 plus
    // two gaps of 10 make the 270.
    items[1]->SetSize({50, 40});
    tw.Step();
    // 270 units of content centred in 600: starts 165 in from the left edge.
    EXPECT_FLOAT_EQ(items[0]->LocalPosition().x, -300 + 165 + 50);
    // Child 1 starts after 100 + 10 = 110 and child 2 after another 50 + 10, at 170; the last term
    // is half the child's own width.
    EXPECT_FLOAT_EQ(items[1]->LocalPosition().x, -300 + 165 + 110 + 25);
    EXPECT_FLOAT_EQ(items[2]->LocalPosition().x, -300 + 165 + 170 + 50);
    EXPECT_FLOAT_EQ(items[1]->LocalPosition().y, 0);
    EXPECT_EQ(items[1]->Size(), (Vec2{50, 40}));
}

TEST_F(Layout, OnlyActiveChildrenThatTakePartAreLaidOut) {
    Node& group = Group({400, 300});
    group.AddComponent<VerticalLayoutGroup>();
    auto items = Children(group, 3);
    items[0]->SetActive(false);
    items[1]->AddComponent<LayoutElement>().ignoreLayout = true;
    tw.Step();
    // With one child inactive and one ignored, the remaining child gets the whole group, with no
    // share held back for the others.
    EXPECT_EQ(items[2]->Size(), (Vec2{400, 300}));
    EXPECT_EQ(items[0]->rect().anchoredPosition, (Vec2{999, 999}));
    EXPECT_EQ(items[1]->rect().anchoredPosition, (Vec2{999, 999}));
}

TEST_F(Layout, GridFillsRowsFromTheUpperLeft) {
    // The columns value is the expected result, not a setting: five cells in two fixed rows need 5
    // / 2 rounded up, so 3 columns.
    struct Case {
        GridConstraint constraint;
        int count;
        int columns;
    };
    // 500 wide, 100-unit cells with 10 between: four fit when flexible.
    const Case cases[] = {{GridConstraint::FixedColumnCount, 3, 3},
                          {GridConstraint::FixedRowCount, 2, 3},
                          {GridConstraint::Flexible, 0, 4}};
    for (const Case& c : cases) {
        TestWorld w;
        Canvas& cv = ui_scene::AddCanvas(w.world());
        Node& group = ui_scene::AddImage(cv.node(), "Grid", {0, 0}, {500, 300}).node();
        auto& grid = group.AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 50};
        grid.spacing = {10, 10};
        grid.constraint = c.constraint;
        grid.constraintCount = c.count;
        std::vector<Node*> items;
        // The cells start at 1 x 1, so a size of 100 x 50 can only have come from the grid.
        for (int i = 0; i < 5; ++i) items.push_back(&ui_scene::AddImage(group, "Cell", {}, {1, 1}).node());
        w.Step();
        for (int i = 0; i < 5; ++i) {
            int col = i % c.columns;
            int row = i / c.columns;
            EXPECT_EQ(items[i]->Size(), (Vec2{100, 50}));
            // One column is 100 + 10 wide and one row 50 + 10 high; 50 and 25 move from the cell's
            // edge to its centre. With 3 columns, cell 4 is in column 1 of row 1, at x = -90, y =
            // 65.
            EXPECT_FLOAT_EQ(items[i]->LocalPosition().x, -250 + col * 110 + 50) << i;
            EXPECT_FLOAT_EQ(items[i]->LocalPosition().y, 150 - row * 60 - 25) << i;
        }
    }
}

TEST_F(Layout, ZeroSizeCellsAndEmptyGroupsStayFinite) {
    Node& group = Group({0, 0});
    auto& grid = group.AddComponent<GridLayoutGroup>();
    // Group, cell and spacing are all zero, so a column count found by dividing them would be 0 /
    // 0, and NaN would spread into the positions.
    grid.cellSize = {0, 0};
    grid.spacing = {0, 0};
    auto items = Children(group, 4);
    Node& empty = Group({100, 100});
    empty.AddComponent<VerticalLayoutGroup>();
    Node& tight = Group({0, 0});
    // One gap of 50 in a width of 0 leaves -50 to share, which would be -25 a child if it were not
    // held at zero.
    tight.AddComponent<HorizontalLayoutGroup>().spacing = 50;
    auto squeezed = Children(tight, 2);
    tw.Step();
    for (Node* n : items) {
        EXPECT_TRUE(std::isfinite(n->LocalPosition().x));
        EXPECT_TRUE(std::isfinite(n->LocalPosition().y));
    }
    for (Node* n : squeezed) EXPECT_GE(n->Size().x, 0);
}

TEST_F(Layout, HugeSizesNeverOverflowTheGridsWholeNumbers) {
    // A tiny cell in a huge group asks for more columns than an int holds (undefined without a clamp).
    Node& group = Group({1e30f, 1e30f});
    auto& grid = group.AddComponent<GridLayoutGroup>();
    // The quotient, 1e60, is beyond even a float and becomes infinity, so it has to be limited
    // before it is turned into an int.
    grid.cellSize = {1e-30f, 1e-30f};
    grid.spacing = {0, 0};
    auto items = Children(group, 3);
    tw.Step();
    EXPECT_FLOAT_EQ(items[0]->LocalPosition().y, items[2]->LocalPosition().y) << "all on one row";
    EXPECT_EQ(ClampToInt(1e30), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(ClampToInt(-1e30), -2147483647 - 1);
    // NaN fails every ordered comparison, so range checks alone would let it through to the
    // conversion.
    EXPECT_EQ(ClampToInt(std::nan("")), 0);
    EXPECT_EQ(ClampToInt(-2.7), -2);
}

TEST_F(Layout, DisabledGroupLeavesChildrenWhereTheyAre) {
    Node& group = Group({400, 400});
    auto& v = group.AddComponent<VerticalLayoutGroup>();
    v.SetEnabled(false);
    auto items = Children(group, 2);
    tw.Step();
    EXPECT_EQ(items[0]->rect().anchoredPosition, (Vec2{999, 999}));
    v.SetEnabled(true);
    tw.Step();
    // Two children share 400, so each is 200 high and the upper one's centre is 200 - 100 = 100.
    EXPECT_FLOAT_EQ(items[0]->LocalPosition().y, 100);
}

TEST_F(Layout, NestedGroupsUseTheSizeTheirParentGaveThem) {
    Node& outer = Group({400, 400});
    outer.AddComponent<VerticalLayoutGroup>();
    auto rows = Children(outer, 2);
    rows[0]->AddComponent<HorizontalLayoutGroup>();
    auto cells = Children(*rows[0], 2, {10, 10});
    tw.Step();
    // The outer group makes each row 400 x 200, and two cells split that width. Had the inner
    // group run first, it would have shared out the row's original 100 x 100 and given cells of 50
    // x 100.
    EXPECT_EQ(cells[0]->Size(), (Vec2{200, 200}));
    // The canvas centre is at 960, 540. The second cell is centred 100 right of it, and the upper
    // row 100 above it.
    EXPECT_FLOAT_EQ(cells[1]->WorldPosition().x, 960 + 100);
    EXPECT_FLOAT_EQ(cells[1]->WorldPosition().y, 540 + 100);
}

}  // namespace
}  // namespace talvo
