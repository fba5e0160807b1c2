/*
 * Checks how NineSlice cuts a bordered picture into cells, each a source rectangle in picture
 * pixels paired with the target rectangle it is drawn into. The tests count the cells, compare
 * their summed area with the target's and look closely at the corners. Borders that do not fit the
 * picture go through Safe as well as through Cells, so that both can be compared with the
 * picture's limits.
 */
#include "platform/gfx/nine_slice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace talvo {
namespace {

using Centre = NineSlice::Centre;

float Area(const std::vector<NineSlice::Cell>& cells) {
    float area = 0;
    for (auto& c : cells) area += c.target.width * c.target.height;
    return area;
}

// The corner cells in the target's lower-left and upper-right.
const NineSlice::Cell& LowerLeft(const std::vector<NineSlice::Cell>& cells) {
    // The cells form a grid, so the smallest x + y belongs to the lower-left one. The vector must
    // not be empty, as the iterator is dereferenced unchecked, and the returned reference must not
    // outlive it.
    return *std::min_element(cells.begin(), cells.end(), [](auto& a, auto& b) {
        return a.target.x + a.target.y < b.target.x + b.target.y;
    });
}
const NineSlice::Cell& UpperRight(const std::vector<NineSlice::Cell>& cells) {
    return *std::max_element(cells.begin(), cells.end(), [](auto& a, auto& b) {
        return a.target.x + a.target.y < b.target.x + b.target.y;
    });
}

TEST(NineSlice, CornersKeepTheirSizeWhateverTheTarget) {
    // Borders are listed left, bottom, right, top. A target too small for them shrinks them per
    // axis: width 11 is half of 10 + 12, so the corners are 5 and 6 wide, while a sufficient
    // height leaves 8 and 6 alone.
    struct Case {
        const char* what;
        Rect target;
        SpriteBorder border;
        float scale;
        // Rows and columns of no size make no cells: 3 x 3 = 9 in full, 2 x 2 = 4 without a
        // centre, 2 x 3 = 6 when just the middle column is gone.
        std::size_t cells;
        Vec2 lowerLeft;   // drawn size of the lower-left corner
        Vec2 upperRight;  // drawn size of the upper-right corner
        // Given in picture pixels, so the scale does not change it: 60 - 12 = 48 and 40 - 6 = 34.
        // With no right and top border, this cell is the centre.
        Rect upperRightSource;
    };
    // A 60 x 40 picture.
    const Case cases[] = {
        {"wide", {0, 0, 300, 80}, {10, 8, 12, 6}, 1, 9, {10, 8}, {12, 6}, {48, 34, 12, 6}},
        {"tall", {5, 7, 40, 400}, {10, 8, 12, 6}, 1, 9, {10, 8}, {12, 6}, {48, 34, 12, 6}},
        {"canvas at twice the size",
         {0, 0, 300, 80},
         {10, 8, 12, 6},
         2,
         9,
         {20, 16},
         {24, 12},
         {48, 34, 12, 6}},
        {"exactly the borders: no centre",
         {0, 0, 22, 14},
         {10, 8, 12, 6},
         1,
         4,
         {10, 8},
         {12, 6},
         {48, 34, 12, 6}},
        {"smaller than the borders", {0, 0, 11, 7}, {10, 8, 12, 6}, 1, 4, {5, 4}, {6, 3}, {48, 34, 12, 6}},
        {"narrower only", {0, 0, 11, 100}, {10, 8, 12, 6}, 1, 6, {5, 8}, {6, 6}, {48, 34, 12, 6}},
        {"left and bottom only", {0, 0, 300, 80}, {10, 8, 0, 0}, 1, 4, {10, 8}, {290, 72}, {10, 8, 50, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto cells = NineSlice::Cells(c.target, c.border, 60, 40, c.scale, Centre::Stretched);
        ASSERT_EQ(cells.size(), c.cells);
        EXPECT_NEAR(Area(cells), c.target.width * c.target.height, 0.01f);  // covered once, no gaps
        const auto& ll = LowerLeft(cells);
        EXPECT_FLOAT_EQ(ll.target.x, c.target.x);
        EXPECT_FLOAT_EQ(ll.target.y, c.target.y);
        EXPECT_FLOAT_EQ(ll.target.width, c.lowerLeft.x);
        EXPECT_FLOAT_EQ(ll.target.height, c.lowerLeft.y);
        // The source keeps the full border size even where the drawn corner is smaller, so a
        // corner is squeezed and not cropped.
        EXPECT_EQ(ll.source,
                  (Rect{0, 0, static_cast<float>(c.border.left), static_cast<float>(c.border.bottom)}));
        const auto& ur = UpperRight(cells);
        EXPECT_FLOAT_EQ(ur.target.x + ur.target.width, c.target.x + c.target.width);
        EXPECT_FLOAT_EQ(ur.target.y + ur.target.height, c.target.y + c.target.height);
        EXPECT_FLOAT_EQ(ur.target.width, c.upperRight.x);
        EXPECT_FLOAT_EQ(ur.target.height, c.upperRight.y);
        EXPECT_EQ(ur.source, c.upperRightSource);
    }
}

TEST(NineSlice, AZeroBorderIsOneSimpleDrawOrTheWholePictureRepeated) {
    auto cells = NineSlice::Cells({3, 4, 250, 90}, {}, 60, 40, 1, Centre::Stretched);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].target, (Rect{3, 4, 250, 90}));
    EXPECT_EQ(cells[0].source, (Rect{0, 0, 60, 40}));

    auto tiles = NineSlice::Cells({0, 0, 150, 40}, {}, 60, 40, 1, Centre::Tiled);
    ASSERT_EQ(tiles.size(), 3u);  // 60 + 60 + 30
    EXPECT_EQ(tiles[1].target, (Rect{60, 0, 60, 40}));
    // The last tile is cropped, not squeezed: 30 target pixels show 30 picture pixels.
    EXPECT_EQ(tiles[2].source, (Rect{0, 0, 30, 40}));
}

TEST(NineSlice, UnsafeBordersAreDrawnSafely) {
    struct Case {
        const char* what;
        SpriteBorder border;
        // Two opposite sides may add up to the size less one, here 19 across and 9 up, and shares
        // are rounded down. For {15, 30, 15, 10}: 15 x 19 / 30 = 9.5 gives 9, 30 x 9 / 40 = 6.75
        // gives 6, and 10 x 9 / 40 = 2.25 gives 2. The huge sides sum to 2^31, more than a 32-bit
        // int holds.
        SpriteBorder safe;
    };
    // A 20 x 10 picture: at least one pixel of centre stays.
    const Case cases[] = {
        {"negative sides count as none", {-5, 2, -1, -30}, {0, 2, 0, 0}},
        {"sides past the picture shrink in proportion", {15, 30, 15, 10}, {9, 6, 9, 2}},
        {"sides that meet leave a pixel", {10, 5, 10, 5}, {9, 4, 9, 4}},
        {"huge sides", {1 << 30, 0, 1 << 30, 0}, {9, 0, 9, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NineSlice::Safe(c.border, 20, 10), c.safe);
        // This gets the raw border, so Cells has to limit it itself for the sources below to stay
        // inside the picture.
        auto cells = NineSlice::Cells({0, 0, 200, 100}, c.border, 20, 10, 1, Centre::Stretched);
        EXPECT_NEAR(Area(cells), 200 * 100, 0.01f);
        for (auto& cell : cells) {
            EXPECT_GE(cell.source.x, 0);
            EXPECT_GE(cell.source.y, 0);
            EXPECT_LE(cell.source.x + cell.source.width, 20);
            EXPECT_LE(cell.source.y + cell.source.height, 10);
        }
    }
    // Nothing to draw into, or nothing to draw from.
    EXPECT_TRUE(NineSlice::Cells({0, 0, 0, 50}, {1, 1, 1, 1}, 20, 10, 1, Centre::Stretched).empty());
    EXPECT_TRUE(NineSlice::Cells({0, 0, 50, 50}, {1, 1, 1, 1}, 0, 10, 1, Centre::Stretched).empty());
}

TEST(NineSlice, TiledCentreRepeatsAtItsSizeAndCutsTheLastTile) {
    // A 30 x 30 picture with a 10-pixel frame: its centre is a 10 x 10 tile.
    auto cells = NineSlice::Cells({0, 0, 95, 30}, {10, 10, 10, 10}, 30, 30, 1, Centre::Tiled);
    // Three rows (bottom side, centre, top side) of a corner, 8 tiles and a corner.
    ASSERT_EQ(cells.size(), 3u * 10u);
    EXPECT_NEAR(Area(cells), 95 * 30, 0.01f);
    std::vector<NineSlice::Cell> middle;
    for (auto& c : cells)
        if (c.target.y == 10 && c.target.x >= 10 && c.target.x < 85) middle.push_back(c);
    // Between the corners lie 95 - 20 = 75 pixels, seven and a half tiles of 10, hence eight cells
    // with the last one cut.
    ASSERT_EQ(middle.size(), 8u);
    for (std::size_t i = 0; i + 1 < middle.size(); ++i) {
        EXPECT_FLOAT_EQ(middle[i].target.width, 10);
        EXPECT_EQ(middle[i].source, (Rect{10, 10, 10, 10}));
    }
    EXPECT_FLOAT_EQ(middle.back().target.width, 5);  // the cut tile shows half the centre
    EXPECT_EQ(middle.back().source, (Rect{10, 10, 5, 10}));

    // A one-pixel centre over a huge rect grows its tile instead of making millions.
    auto many = NineSlice::Cells({0, 0, 100000, 3}, {1, 1, 1, 1}, 3, 3, 1, Centre::Tiled);
    // One-pixel tiles would need 99998 cells in a row. The cap applies to the tiles of a row; the
    // 2 are its corners and the 3 counts the rows.
    EXPECT_LE(many.size(), 3u * (NineSlice::kMaxTiles + 2));
    EXPECT_NEAR(Area(many), 100000 * 3, 1);
}

}  // namespace
}  // namespace talvo
