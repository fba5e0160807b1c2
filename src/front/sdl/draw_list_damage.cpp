#include "front/sdl/draw_list_damage.h"

#include <algorithm>

#include "front/sdl/draw_list_hash.h"

namespace talvo {

namespace {

// Past this many changed commands a frame is redrawn whole: merging them would cost more
// than it saves.
constexpr std::size_t kMostChanged = 64;
// The order of a changed middle part is worked out for up to this many pairs of commands;
// beyond it every command of that part counts as changed (always right, just larger).
constexpr std::size_t kMostPairs = 256 * 256;
// Two rectangles whose union covers at most this many pixels more than they do are one.
constexpr long long kSlack = 48 * 48;
// Damage over this share of the output is drawn as the whole output.
constexpr double kMostShare = 0.6;

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// What drawing the union instead of the two costs in extra pixels.
long long Waste(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    long long overlap = SDL_IntersectRect(&a, &b, &both) ? Area(both) : 0;
    return Area(Union(a, b)) - (Area(a) + Area(b) - overlap);
}

}  // namespace

const std::vector<SDL_Rect>& DrawListDamage::Update(const DrawList& list, const std::vector<SDL_Rect>& bounds,
                                                    int width, int height) {
    next_.resize(list.commands.size());
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        next_[i].hash = HashDrawCommand(list.commands[i]);
        next_[i].bounds = i < bounds.size() ? bounds[i] : SDL_Rect{0, 0, width, height};
    }
    rects_.clear();
    whole_ = false;
    bool same = valid_ && width == width_ && height == height_ && list.screenSize == screen_ &&
                list.clearColor == clear_;
    width_ = width;
    height_ = height;
    screen_ = list.screenSize;
    clear_ = list.clearColor;
    valid_ = true;
    if (!same) {
        Whole();
    } else {
        // Most frames change a few commands in the middle: what leads and trails unchanged
        // needs no pairing up.
        std::size_t head = 0;
        while (head < last_.size() && head < next_.size() && last_[head] == next_[head]) ++head;
        std::size_t tail = 0;
        while (tail < last_.size() - head && tail < next_.size() - head &&
               last_[last_.size() - 1 - tail] == next_[next_.size() - 1 - tail])
            ++tail;
        DamageMiddle(head, last_.size() - tail, head, next_.size() - tail);
        Merge();
    }
    std::swap(last_, next_);
    return rects_;
}

void DrawListDamage::DamageMiddle(std::size_t oldBegin, std::size_t oldEnd, std::size_t newBegin,
                                  std::size_t newEnd) {
    const std::size_t n = oldEnd - oldBegin;
    const std::size_t m = newEnd - newBegin;
    if (n == 0 && m == 0) return;
    if (n * m > kMostPairs || n + m > kMostChanged * 8) {
        for (std::size_t i = oldBegin; i < oldEnd; ++i) Add(last_[i].bounds);
        for (std::size_t j = newBegin; j < newEnd; ++j) Add(next_[j].bounds);
        return;
    }
    // table[i][j]: the longest common subsequence of the old items from i and the new from j.
    const std::size_t stride = m + 1;
    table_.assign((n + 1) * stride, 0);
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            table_[i * stride + j] = last_[oldBegin + i] == next_[newBegin + j]
                                         ? static_cast<std::uint16_t>(table_[(i + 1) * stride + j + 1] + 1)
                                         : std::max(table_[(i + 1) * stride + j], table_[i * stride + j + 1]);
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (last_[oldBegin + i] == next_[newBegin + j]) {
            ++i;
            ++j;
        } else if (table_[(i + 1) * stride + j] >= table_[i * stride + j + 1]) {
            Add(last_[oldBegin + i++].bounds);
        } else {
            Add(next_[newBegin + j++].bounds);
        }
    }
    for (; i < n; ++i) Add(last_[oldBegin + i].bounds);
    for (; j < m; ++j) Add(next_[newBegin + j].bounds);
}

void DrawListDamage::Add(const SDL_Rect& r) {
    if (whole_ || r.w <= 0 || r.h <= 0) return;
    if (rects_.size() >= kMostChanged) {
        Whole();
        return;
    }
    rects_.push_back(r);
}

void DrawListDamage::Merge() {
    if (whole_) return;
    // Rectangles that overlap or nearly touch are drawn as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < rects_.size() && !merged; ++a)
            for (std::size_t b = a + 1; b < rects_.size() && !merged; ++b)
                if (Waste(rects_[a], rects_[b]) <= kSlack) {
                    rects_[a] = Union(rects_[a], rects_[b]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
    }
    // Then the cheapest pairs until few are left.
    while (rects_.size() > kMostRects) {
        std::size_t bestA = 0, bestB = 1;
        long long best = -1;
        for (std::size_t a = 0; a < rects_.size(); ++a)
            for (std::size_t b = a + 1; b < rects_.size(); ++b)
                if (long long w = Waste(rects_[a], rects_[b]); best < 0 || w < best) {
                    best = w;
                    bestA = a;
                    bestB = b;
                }
        rects_[bestA] = Union(rects_[bestA], rects_[bestB]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    long long area = 0;
    for (const SDL_Rect& r : rects_) area += Area(r);
    if (static_cast<double>(area) > kMostShare * static_cast<double>(width_) * height_) Whole();
}

void DrawListDamage::Whole() {
    whole_ = true;
    rects_.assign(1, SDL_Rect{0, 0, width_, height_});
    if (width_ <= 0 || height_ <= 0) rects_.clear();
}

}  // namespace talvo
