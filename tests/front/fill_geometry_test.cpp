/*
 * Checks the polygons that cover the filled part of a picture, in a unit square with y growing
 * upward. Each case in the table is turned into a polygon, whose size is measured by the shoelace
 * sum and whose place is probed with one point that must be covered and one that must not. Both
 * checks are needed, since a fill from the wrong side or in the wrong turn can still have the
 * right area. A second test feeds in amounts and origins outside their normal range.
 */
#include "front/sdl/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace talvo {
namespace {

// Sums the cross products of neighbouring corners, the last joined to the first by the modulo, and
// halves the result. The sign depends on the winding, so it is dropped; an empty polygon gives 0.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

// Whether `q` lies inside the fan drawn from the polygon's first point.
bool Inside(const std::vector<Vec2>& p, Vec2 q) {
    // Twice the signed area of a, b, c: its sign tells on which side of the line from a to b the
    // point c lies.
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    // Walks the triangles (0, i, i+1); with fewer than three points there is none and the answer
    // is false.
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        float d1 = cross(p[0], p[i], q), d2 = cross(p[i], p[i + 1], q), d3 = cross(p[i + 1], p[0], q);
        // Only mixed signs put the point outside. Zero counts for neither side, so a point on an
        // edge is inside, and both windings work.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// Areas are fractions of the unit square: a horizontal fill of 0.25 from origin 0 covers x from 0
// to 0.25, so (0.1, 0.5) is in and (0.5, 0.5) is out.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    Vec2 in;   // a point the fill covers
    Vec2 out;  // a point it leaves empty
};

TEST(FillGeometry, CoversTheRightPartOfThePicture) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, true, 0.25f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Horizontal, 1, 0.25f, true, 0.25f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 0, 0.5f, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {FillMethod::Vertical, 1, 0.5f, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // Clockwise from the bottom: bottom-left, top-left and top-right quarters, not bottom-right.
        {FillMethod::Radial360, 0, 0.75f, true, 0.75f, {0.25f, 0.75f}, {0.75f, 0.25f}},
        {FillMethod::Radial360, 0, 0.75f, false, 0.75f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {FillMethod::Radial360, 2, 0.25f, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {FillMethod::Radial360, 1, 1.0f, true, 1.0f, {0.1f, 0.1f}, {2, 2}},
        // From the lower-left corner, clockwise starts at the left edge.
        {FillMethod::Radial90, 0, 0.5f, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {FillMethod::Radial90, 0, 0.5f, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
        {FillMethod::Radial90, 2, 0.5f, true, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
        {FillMethod::Radial180, 0, 0.5f, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {FillMethod::Radial180, 1, 0.5f, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount << " clockwise " << c.clockwise);
        auto polygon = FillGeometry::Polygon(c.method, c.origin, c.amount, FillGeometry::TurnOf(c.clockwise));
        EXPECT_NEAR(Area(polygon), c.area, 1e-4);
        EXPECT_TRUE(Inside(polygon, c.in));
        EXPECT_FALSE(Inside(polygon, c.out));
    }
}

TEST(FillGeometry, EmptyAmountsAndStrayValuesAreSafe) {
    EXPECT_TRUE(FillGeometry::Polygon(FillMethod::Radial360, 0, 0, FillTurn::Clockwise).empty());
    EXPECT_TRUE(FillGeometry::Polygon(FillMethod::Horizontal, 0, -1, FillTurn::Clockwise).empty());
    // NaN makes every ordered comparison false, so a check for amounts at or below zero would not
    // catch it.
    EXPECT_TRUE(FillGeometry::Polygon(FillMethod::Radial90, 0, std::nanf(""), FillTurn::Clockwise).empty());
    // Over-full amounts clamp; origins wrap.
    EXPECT_NEAR(Area(FillGeometry::Polygon(FillMethod::Radial180, 7, 3.f, FillTurn::Anticlockwise)), 1.f,
                1e-4);
    // Half the square is filled from either end, so this holds whichever origin -3 wraps to.
    EXPECT_NEAR(Area(FillGeometry::Polygon(FillMethod::Vertical, -3, 0.5f, FillTurn::Clockwise)), 0.5f, 1e-4);
}

}  // namespace
}  // namespace talvo
