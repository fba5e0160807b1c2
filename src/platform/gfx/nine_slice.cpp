#include "platform/gfx/nine_slice.h"

#include <algorithm>
#include <cmath>

namespace talvo {

namespace {

// One span along an axis: target from t0 to t1 shows picture pixels s0 to s1.
struct Span {
    float t0, t1, s0, s1;
};

// Both sides of one axis made to leave at least a pixel of centre, shrunk in proportion.
void FitPair(int& low, int& high, int size) {
    low = std::max(0, low);
    high = std::max(0, high);
    long long sum = static_cast<long long>(low) + high;
    int room = std::max(0, size - 1);
    if (sum <= room) return;
    low = static_cast<int>(static_cast<long long>(low) * room / sum);
    high = static_cast<int>(static_cast<long long>(high) * room / sum);
}

// The spans of one axis: the low side, the centre (whole or repeated), the high side. Each
// span's end is the next one's start, so neighbouring parts meet without a seam.
void AxisSpans(float start, float length, int low, int high, int size, float scale, NineSlice::Centre centre,
               std::vector<Span>& out) {
    out.clear();
    float lowT = low * scale, highT = high * scale;
    if (lowT + highT > length && lowT + highT > 0) {
        float fit = length / (lowT + highT);
        lowT *= fit;
        highT *= fit;
    }
    float a = start, b = start + lowT, c = start + length - highT, d = start + length;
    float s1 = static_cast<float>(low), s2 = static_cast<float>(size - high);
    out.push_back({a, b, 0, s1});
    float tile = (s2 - s1) * scale;
    if (centre == NineSlice::Centre::Stretched || !(tile > 0) || c <= b) {
        out.push_back({b, c, s1, s2});
    } else {
        float span = c - b;
        if (span / tile > NineSlice::kMaxTiles) tile = span / NineSlice::kMaxTiles;
        int count = std::max(1, static_cast<int>(std::ceil(span / tile - 1e-4f)));
        float at = b;
        for (int i = 0; i < count; ++i) {
            float next = i + 1 == count ? c : b + tile * static_cast<float>(i + 1);
            float shown = std::min(1.0f, (next - at) / tile);
            out.push_back({at, next, s1, s1 + (s2 - s1) * shown});
            at = next;
        }
    }
    out.push_back({c, d, s2, static_cast<float>(size)});
}

}  // namespace

SpriteBorder NineSlice::Safe(SpriteBorder border, int width, int height) {
    FitPair(border.left, border.right, width);
    FitPair(border.bottom, border.top, height);
    return border;
}

std::vector<NineSlice::Cell> NineSlice::Cells(Rect target, SpriteBorder border, int width, int height,
                                              float scale, Centre centre) {
    std::vector<Cell> cells;
    if (width <= 0 || height <= 0 || !(target.width > 0) || !(target.height > 0)) return cells;
    if (!(scale > 0) || !std::isfinite(scale)) scale = 0;
    SpriteBorder b = Safe(border, width, height);
    std::vector<Span> xs, ys;
    AxisSpans(target.x, target.width, b.left, b.right, width, scale, centre, xs);
    AxisSpans(target.y, target.height, b.bottom, b.top, height, scale, centre, ys);
    for (const Span& y : ys) {
        if (!(y.t1 > y.t0) || !(y.s1 > y.s0)) continue;
        for (const Span& x : xs) {
            if (!(x.t1 > x.t0) || !(x.s1 > x.s0)) continue;
            cells.push_back({{x.t0, y.t0, x.t1 - x.t0, y.t1 - y.t0}, {x.s0, y.s0, x.s1 - x.s0, y.s1 - y.s0}});
        }
    }
    return cells;
}

}  // namespace talvo
