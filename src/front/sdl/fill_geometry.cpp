/*
 * Turns a fill's method, origin, amount and turn into the outline of the part of a unit square it
 * shows. Straight fills give a rectangle growing from one side. Radial fills go through Slice,
 * which finds its two bounding points with RayToEdge and puts the square's corners between them in
 * turning order.
 */
#include "front/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvo {

namespace {

constexpr float kPi = 3.14159265358979f;

int Wrap(int origin, int count) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 with count
    // 4 gives -1, then 3.
    return ((origin % count) + count) % count;
}

// Where a ray from `c` at `angle` (radians, y up) leaves the unit square.
Vec2 RayToEdge(Vec2 c, float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    // An axis the ray barely moves along is left out. From (0, 0) at a quarter turn the cosine is
    // about -4e-8; testing the left edge would give t = 0 and leave the point on the centre.
    constexpr float eps = 1e-6f;
    float t = std::numeric_limits<float>::infinity();
    if (d.x > eps) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, -c.x / d.x);
    if (d.y > eps) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, -c.y / d.y);
    if (!std::isfinite(t)) t = 0;
    Vec2 p = c + d * t;
    return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

// A pie slice of the unit square around `centre`, from `start` over `sweep` radians
// (negative sweeps run clockwise).
std::vector<Vec2> Slice(Vec2 centre, float start, float sweep) {
    std::vector<Vec2> out{centre, RayToEdge(centre, start)};
    float dir = sweep < 0 ? -1.f : 1.f;
    float span = std::abs(sweep);
    // The square's corners inside the slice keep its outline exact.
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 q : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 v = q - centre;
        // A corner that is the centre itself has no angle.
        if (v.Length() < 1e-6f) continue;
        float rel = (std::atan2(v.y, v.x) - start) * dir;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        // Corners on a bounding ray are left out, as RayToEdge already yields those points.
        if (rel > 1e-5f && rel < span - 1e-5f) corners.push_back({rel, q});
    }
    std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [rel, q] : corners) out.push_back(q);
    out.push_back(RayToEdge(centre, start + sweep));
    return out;
}

}  // namespace

std::vector<Vec2> FillGeometry::Full() {
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

std::vector<Vec2> FillGeometry::Polygon(FillMethod method, int origin, float amount, FillTurn turn) {
    const bool clockwise = turn == FillTurn::Clockwise;
    // std::clamp passes NaN through and NaN <= 0 is false, so it becomes 0 first.
    amount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
    if (amount <= 0) return {};
    const float quarter = kPi / 2;
    switch (method) {
        case FillMethod::Horizontal: {
            float x0 = Wrap(origin, 2) == 0 ? 0 : 1 - amount;
            return {{x0, 0}, {x0 + amount, 0}, {x0 + amount, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            float y0 = Wrap(origin, 2) == 0 ? 0 : 1 - amount;
            return {{0, y0}, {1, y0}, {1, y0 + amount}, {0, y0 + amount}};
        }
        case FillMethod::Radial90: {
            static const Vec2 centres[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            int k = Wrap(origin, 4);
            // The quarter seen from corner k spans [-90k, 90 - 90k] degrees.
            float low = -quarter * k;
            return clockwise ? Slice(centres[k], low + quarter, -quarter * amount)
                             : Slice(centres[k], low, quarter * amount);
        }
        case FillMethod::Radial180: {
            static const Vec2 centres[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            int k = Wrap(origin, 4);
            // The half seen from edge k spans [-90k, 180 - 90k] degrees.
            float low = -quarter * k;
            // Clockwise starts from the far end: origin 0 at amount 0.5 runs from 180 to 90
            // degrees, the left half.
            return clockwise ? Slice(centres[k], low + 2 * quarter, -2 * quarter * amount)
                             : Slice(centres[k], low, 2 * quarter * amount);
        }
        case FillMethod::Radial360: {
            int k = Wrap(origin, 4);
            float start = -quarter + quarter * k;
            // Origin 2 clockwise at 0.25 runs from 90 to 0 degrees, the upper right quarter.
            return Slice({0.5f, 0.5f}, start, (clockwise ? -4 : 4) * quarter * amount);
        }
    }
    return {};
}

}  // namespace talvo
