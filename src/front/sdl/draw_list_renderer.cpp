#include "front/sdl/draw_list_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "front/sdl/fill_geometry.h"
#include "front/sdl/font_library.h"
#include "front/sdl/text_lines.h"
#include "platform/gfx/nine_slice.h"
#include "platform/gfx/sprite.h"

namespace talvo {

namespace {

// Clamps before scaling, so an out-of-range channel saturates instead of wrapping round in the
// byte: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The rectangle a picture of this aspect takes inside `r` when it must keep its proportions.
Rect FitAspect(Rect r, const Sprite* sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    Rect out = r;
    // A rect wider than the picture's shape keeps its height and is centred across. A square
    // picture in a 200 x 100 rect has aspect 1 against 2, so it becomes 100 wide and moves right
    // by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) / 2;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) / 2;
    }
    return out;
}

// True for the fills whose shape is a general polygon drawn as triangles; the two straight fills
// stay rectangles and are drawn as copies.
bool IsRadial(const DrawCommand& c) {
    return c.filled && c.fillMethod != FillMethod::Horizontal && c.fillMethod != FillMethod::Vertical;
}

// A pixel coordinate far beyond any output is held where widths cannot overflow.
int PixelOf(double v) {
    return ClampToInt(std::clamp(v, -1e8, 1e8));
}

// The whole pixels a drawing within `r` may touch, with one to spare for the rasteriser's rounding.
SDL_Rect Around(const SDL_FRect& r) {
    // Written as a negated test so that a NaN size also ends up empty.
    if (!(r.w > 0) || !(r.h > 0)) return {0, 0, 0, 0};
    // Floor and ceil move outwards: x 10.2 with width 5.5 ends at 15.7, which gives 9 to 17, a
    // width of 8.
    int x0 = PixelOf(std::floor(r.x)) - 1, y0 = PixelOf(std::floor(r.y)) - 1;
    int x1 = PixelOf(std::ceil(r.x + r.w)) + 1, y1 = PixelOf(std::ceil(r.y + r.h)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), textures_(renderer), stretched_(renderer) {
    // If the query fails, the renderer counts as not software and pictures are drawn straight from
    // their uploaded textures.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void DrawListRenderer::DropTextures() {
    stretched_.Clear();
    textures_.Clear();
    damage_.Invalidate();
}

bool DrawListRenderer::ReleaseUndrawn() {
    bool released = textures_.ReleaseUnused();
    // Adds to the flag rather than replacing it, so a release between frames stays visible until
    // the next DrawChanges sets it afresh.
    evicted_ = evicted_ || released;
    return released;
}

bool DrawListRenderer::ReleaseSpritesNotIn(const DrawList& list) {
    std::vector<std::uint64_t> keep;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite) keep.push_back(c.sprite->key());
    std::sort(keep.begin(), keep.end());
    // The drawn-size copies of what the list draws stay: a picture drawn from its copy alone
    // would be decoded again.
    bool released = stretched_.ReleaseOwnersExcept(keep);
    released = textures_.ReleaseSpritesExcept(std::move(keep)) || released;
    sourcesDropped_.clear();
    evicted_ = evicted_ || released;
    return released;
}

DrawListRenderer::Mapping DrawListRenderer::MappingOf(const DrawList& list) const {
    Mapping m;
    m.screenH = list.screenSize.y;
    // An axis without a positive screen size keeps scale 1, which avoids dividing by zero. An
    // output 1920 wide showing a screen 960 wide gives sx = 2.
    if (list.screenSize.x > 0) m.sx = static_cast<float>(outW_) / list.screenSize.x;
    if (list.screenSize.y > 0) m.sy = static_cast<float>(outH_) / list.screenSize.y;
    return m;
}

void DrawListRenderer::Draw(const DrawList& list) {
    damage_.Invalidate();
    DrawChanges(list);
}

const std::vector<SDL_Rect>& DrawListRenderer::DrawChanges(const DrawList& list, Repaint repaint) {
    ++frame_;
    textures_.BeginFrame();
    stretched_.BeginFrame();
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    Mapping m = MappingOf(list);
    Prepare(list, m);
    const std::vector<SDL_Rect>& damage = damage_.Update(list, bounds_, outW_, outH_);
    repaintedWhole_ = false;
    if (!damage.empty()) {
        if (damage_.whole() || repaint == Repaint::Whole) {
            DrawRegion(list, m, SDL_Rect{0, 0, outW_, outH_}, Clip::None);
            repaintedWhole_ = true;
        } else {
            for (const SDL_Rect& region : damage) DrawRegion(list, m, region, Clip::ToRegion);
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
    }
    stretched_.ReleaseUnused();
    evicted_ = textures_.ReleaseStale();
    if (!repaintedWhole_) return damage;
    whole_.assign(1, SDL_Rect{0, 0, outW_, outH_});
    return whole_;
}

void DrawListRenderer::Prepare(const DrawList& list, const Mapping& m) {
    prepared_.assign(list.commands.size(), Prepared{});
    bounds_.resize(list.commands.size());
    const SDL_Rect output{0, 0, outW_, outH_};
    // What each command has over it: the loading cover hides a new scene while its pictures decode.
    covers_.assign(list.commands.size(), SDL_Rect{0, 0, 0, 0});
    SDL_Rect cover{0, 0, 0, 0};
    spriteUses_.clear();
    copyUses_.clear();
    newPictures_.clear();
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        const DrawCommand& c = list.commands[i];
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
            ++spriteUses_[c.sprite->key()];
            if (c.color.a > 0 && !textures_.HasSprite(c.sprite->key())) newPictures_.push_back(c.sprite);
        }
        covers_[i] = cover;
        SDL_Rect area = OpaqueArea(list.commands[i], m, cover);
        if (static_cast<long long>(area.w) * area.h > static_cast<long long>(cover.w) * cover.h) cover = area;
    }
    // Several pictures to decode at once (a new scene): the workers start on them all, and this
    // thread takes each when it comes to it (decoding itself those no worker has begun).
    if (newPictures_.size() >= 2)
        for (const Sprite* sprite : newPictures_) textures_.SpriteTextureAhead(*sprite);
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        Prepared& p = prepared_[i];
        if (c.color.a <= 0 && (c.kind != DrawCommand::Kind::Line || c.endColor.a <= 0)) {
            bounds_[i] = p.bounds;
            continue;
        }
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                PrepareSprite(c, m, covers_[i], p);
                break;
            case DrawCommand::Kind::Text:
                PrepareText(c, m, p);
                break;
            case DrawCommand::Kind::Line:
                if (c.points.size() >= 2) {
                    // Joints are circles of the local half width: the widest half width
                    // beside every point covers them.
                    float half = std::max(c.startWidth, c.endWidth) * (m.sx + m.sy) / 4;
                    float x0 = c.points[0].x, x1 = x0, y0 = c.points[0].y, y1 = y0;
                    for (Vec2 q : c.points) {
                        x0 = std::min(x0, q.x);
                        x1 = std::max(x1, q.x);
                        y0 = std::min(y0, q.y);
                        y1 = std::max(y1, q.y);
                    }
                    p.bounds = Around({x0 * m.sx - half, (m.screenH - y1) * m.sy - half,
                                       (x1 - x0) * m.sx + 2 * half, (y1 - y0) * m.sy + 2 * half});
                }
                break;
            case DrawCommand::Kind::Rect:
                if (c.rect.width > 0 && c.rect.height > 0)
                    p.bounds = Around({c.rect.x * m.sx, (m.screenH - (c.rect.y + c.rect.height)) * m.sy,
                                       c.rect.width * m.sx, c.rect.height * m.sy});
                break;
        }
        SDL_Rect cut{0, 0, 0, 0};
        if (!SDL_IntersectRect(&p.bounds, &output, &cut)) cut = {0, 0, 0, 0};
        p.bounds = bounds_[i] = cut;
    }
}

void DrawListRenderer::CountCopyUse(const Sprite& sprite) {
    // One copy of a picture: its texture goes once every command drawing it has its copy (at
    // once, so that a new scene's textures and copies are not all held together), and is
    // decoded again for another size. One resized again soon after (a tween) keeps it.
    const std::uint64_t key = sprite.key();
    if (++copyUses_[key] != spriteUses_[key]) return;
    if (static_cast<long long>(sprite.width) * sprite.height * 4 < kDropTextureBytes) return;
    auto dropped = sourcesDropped_.find(key);
    if (dropped != sourcesDropped_.end() && frame_ - dropped->second < kResizeFrames) return;
    if (textures_.DropSpriteTexture(key)) sourcesDropped_[key] = frame_;
}

void DrawListRenderer::DrawRegion(const DrawList& list, const Mapping& m, const SDL_Rect& region, Clip clip) {
    const bool whole = clip == Clip::None;
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    if (whole) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    } else {
        // Clearing ignores the clip rectangle: the region is filled instead.
        SDL_RenderSetClipRect(renderer_, &region);
        SDL_RenderFillRect(renderer_, &region);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const Prepared& p = prepared_[i];
        if (p.bounds.w <= 0 || p.bounds.h <= 0 || p.hidden) continue;
        if (!whole && !SDL_HasIntersection(&p.bounds, &region)) continue;
        const DrawCommand& c = list.commands[i];
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                DrawSprite(c, p, m);
                break;
            case DrawCommand::Kind::Text:
                DrawText(p, c);
                break;
            case DrawCommand::Kind::Line:
                DrawLine(c, m);
                break;
            case DrawCommand::Kind::Rect:
                DrawRect(c, m);
                break;
        }
    }
}

SDL_Rect DrawListRenderer::OpaqueArea(const DrawCommand& c, const Mapping& m, const SDL_Rect& over) {
    const SDL_Rect none{0, 0, 0, 0};
    if (Byte(c.color.a) != 255) return none;
    if (c.kind == DrawCommand::Kind::Sprite) {
        // A plain copy of an opaque picture, or a sprite-less fill.
        if (c.filled || c.slicing != SpriteSlicing::None) return none;
    } else if (c.kind != DrawCommand::Kind::Rect) {
        return none;
    }
    Rect r = c.preserveAspect ? FitAspect(c.rect, c.sprite) : c.rect;
    if (!(r.width > 0) || !(r.height > 0)) return none;
    // Whole pixels inside it; an edge off the pixel grid gives one more up to the rasteriser's rounding.
    auto low = [](float v) {
        return std::abs(v - std::round(v)) < 1e-3f ? PixelOf(std::round(v)) : PixelOf(std::ceil(v)) + 1;
    };
    auto high = [](float v) {
        return std::abs(v - std::round(v)) < 1e-3f ? PixelOf(std::round(v)) : PixelOf(std::floor(v)) - 1;
    };
    int x0 = low(r.x * m.sx), y0 = low((m.screenH - (r.y + r.height)) * m.sy);
    int x1 = high((r.x + r.width) * m.sx), y1 = high((m.screenH - r.y) * m.sy);
    if (x1 <= x0 || y1 <= y0) return none;
    SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    if (c.kind == DrawCommand::Kind::Sprite && c.sprite) {
        // Only a picture over half the output is worth its upload here (a cover; it is drawn
        // anyway), and not one under a cover already (what it would hide is hidden).
        const SDL_Rect output{0, 0, outW_, outH_};
        SDL_Rect shown{0, 0, 0, 0}, cut{0, 0, 0, 0};
        if (!SDL_IntersectRect(&area, &output, &shown) ||
            2LL * shown.w * shown.h < static_cast<long long>(outW_) * outH_)
            return none;
        if (SDL_IntersectRect(&shown, &over, &cut) && SDL_RectEquals(&cut, &shown)) return none;
        if (!textures_.HasSprite(c.sprite->key())) textures_.SpriteTexture(*c.sprite);
        if (!textures_.SpriteOpaque(c.sprite->key())) return none;
    }
    return area;
}

void DrawListRenderer::PrepareSprite(const DrawCommand& c, const Mapping& m, const SDL_Rect& cover,
                                     Prepared& p) {
    Rect r = c.preserveAspect ? FitAspect(c.rect, c.sprite) : c.rect;
    if (r.width <= 0 || r.height <= 0) return;
    // Only a picture not uploaded yet waits under the cover (one drawn already keeps its copy).
    if (c.sprite && cover.w > 0 && !textures_.HasSprite(c.sprite->key())) {
        // Every part of the picture lies within its rect.
        const SDL_Rect output{0, 0, outW_, outH_};
        SDL_Rect around =
            Around({r.x * m.sx, (m.screenH - (r.y + r.height)) * m.sy, r.width * m.sx, r.height * m.sy});
        SDL_Rect shown{0, 0, 0, 0}, cut{0, 0, 0, 0};
        if (SDL_IntersectRect(&around, &output, &shown) && SDL_IntersectRect(&shown, &cover, &cut) &&
            SDL_RectEquals(&cut, &shown)) {
            p.texture = textures_.SpriteTextureAhead(*c.sprite);
            if (!p.texture) {
                p.bounds = around;
                p.hidden = true;
                return;
            }
        }
    }
    const bool sliced = c.slicing != SpriteSlicing::None && !c.filled;
    if (software_ && c.sprite && sliced && PrepareJoinedSlices(c, m, p)) return;
    // A whole picture on the software renderer is drawn from its copy at the drawn size: its
    // texture is asked for only to make that copy.
    const bool fromCopy =
        software_ && c.sprite && !(c.slicing != SpriteSlicing::None && !c.filled) && !IsRadial(c);
    if (!p.texture && !fromCopy) p.texture = c.sprite ? textures_.SpriteTexture(*c.sprite) : nullptr;
    if (p.texture && c.slicing != SpriteSlicing::None && !c.filled) {
        p.bounds =
            Around({r.x * m.sx, (m.screenH - (r.y + r.height)) * m.sy, r.width * m.sx, r.height * m.sy});
        DrawSliced(c, p.texture, m, SlicePass::CopiesOnly);
        return;
    }
    if (IsRadial(c)) {
        std::vector<Vec2> polygon = FillGeometry::Polygon(c.fillMethod, c.fillOrigin, c.fillAmount,
                                                          FillGeometry::TurnOf(c.fillClockwise));
        if (polygon.size() < 3) return;
        float x0 = polygon[0].x, x1 = x0, y0 = polygon[0].y, y1 = y0;
        for (Vec2 q : polygon) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        p.bounds = Around({(r.x + x0 * r.width) * m.sx, (m.screenH - (r.y + y1 * r.height)) * m.sy,
                           (x1 - x0) * r.width * m.sx, (y1 - y0) * r.height * m.sy});
        return;
    }
    // Whole pictures and straight fills are a part of the picture on a part of the rect: a
    // copy, which every renderer (the software one too) samples exactly.
    std::vector<Vec2> quad =
        c.filled ? FillGeometry::Polygon(c.fillMethod, c.fillOrigin, c.fillAmount, FillTurn::Clockwise)
                 : FillGeometry::Full();
    if (quad.size() != 4) return;
    float u0 = quad[0].x, v0 = quad[0].y, u1 = quad[2].x, v1 = quad[2].y;
    p.dst = {(r.x + u0 * r.width) * m.sx, (m.screenH - (r.y + v1 * r.height)) * m.sy,
             (u1 - u0) * r.width * m.sx, (v1 - v0) * r.height * m.sy};
    p.bounds = Around(p.dst);
    if (c.sprite && PrepareFlat(c, p)) return;
    if (!p.texture && !fromCopy) return;
    p.opaque = textures_.SpriteOpaque(c.sprite->key());
    const SDL_FRect unrounded = p.dst;
    // The texture, when the picture has none it is drawn as a plain fill of its rect.
    auto source = [&] {
        if (!p.texture) p.texture = textures_.SpriteTexture(*c.sprite);
        if (p.texture) return true;
        p.dst = unrounded;
        p.bounds = Around(p.dst);
        return false;
    };
    int w = c.sprite->width, h = c.sprite->height;
    p.src = {ClampToInt(std::round(u0 * w)), ClampToInt(std::round((1 - v1) * h)), 0, 0};
    p.src.w = std::max(1, ClampToInt(std::round(u1 * w)) - p.src.x);
    p.src.h = std::max(1, ClampToInt(std::round((1 - v0) * h)) - p.src.y);
    if (!software_) return;
    // The software renderer's stretch samples differently under a clip: the picture is drawn
    // from a copy at its drawn size, on whole pixels.
    // Its size is rounded on its own, so that a picture on the move keeps its copy.
    SDL_Rect at{PixelOf(std::floor(p.dst.x + 0.5f)), PixelOf(std::floor(p.dst.y + 0.5f)),
                PixelOf(std::floor(p.dst.w + 0.5f)), PixelOf(std::floor(p.dst.h + 0.5f))};
    const SDL_Rect output{0, 0, outW_, outH_};
    if (at.w <= 0 || at.h <= 0 || !SDL_HasIntersection(&at, &output)) {
        p.bounds = {0, 0, 0, 0};
        return;
    }
    p.dst = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
             static_cast<float>(at.h)};
    p.bounds = at;
    if (at.w == p.src.w && at.h == p.src.h) {
        source();
        return;
    }
    // A picture blown up far past the output is copied only where it shows.
    SDL_Rect visible = at;
    if (static_cast<long long>(at.w) * at.h > 4LL * outW_ * outH_) SDL_IntersectRect(&at, &output, &visible);
    const std::uint64_t key = c.sprite->key();
    SDL_Texture* copy = stretched_.Find(key, p.src, at, visible);
    if (copy) textures_.KeepSprite(key);
    if (!copy) {
        if (!source()) return;
        copy = stretched_.Get(key, p.texture, p.src, at, visible);
    }
    if (!copy) return;
    CountCopyUse(*c.sprite);
    p.texture = copy;
    p.src = {0, 0, visible.w, visible.h};
    p.dst = {static_cast<float>(visible.x), static_cast<float>(visible.y), static_cast<float>(visible.w),
             static_cast<float>(visible.h)};
    p.bounds = visible;
}

bool DrawListRenderer::PrepareFlat(const DrawCommand& c, Prepared& p) {
    const std::uint64_t key = c.sprite->key();
    if (!textures_.HasSprite(key)) textures_.SpriteTexture(*c.sprite);
    std::uint32_t colour = 0;
    if (!textures_.SpriteFlat(key, colour)) return false;
    // Tinted as a texture is: each channel times the command's, in whole steps.
    const SDL_Color tint = ToSdl(c.color);
    auto times = [](std::uint32_t channel, Uint8 by) { return static_cast<Uint8>(channel * by / 255); };
    p.fill = {times(colour >> 24 & 255, tint.r), times(colour >> 16 & 255, tint.g),
              times(colour >> 8 & 255, tint.b), times(colour & 255, tint.a)};
    p.flat = true;
    p.texture = nullptr;
    textures_.KeepSprite(key);
    if (software_) {
        // On whole pixels, as a copy would sit: the same in any clip.
        SDL_Rect at{PixelOf(std::floor(p.dst.x + 0.5f)), PixelOf(std::floor(p.dst.y + 0.5f)),
                    PixelOf(std::floor(p.dst.w + 0.5f)), PixelOf(std::floor(p.dst.h + 0.5f))};
        const SDL_Rect output{0, 0, outW_, outH_};
        SDL_Rect shown{0, 0, 0, 0};
        if (!SDL_IntersectRect(&at, &output, &shown)) shown = {0, 0, 0, 0};
        p.dst = {static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w),
                 static_cast<float>(shown.h)};
        p.bounds = shown;
    }
    return true;
}

bool DrawListRenderer::PrepareJoinedSlices(const DrawCommand& c, const Mapping& m, Prepared& p) {
    const Sprite& sprite = *c.sprite;
    NineSlice::Centre centre =
        c.slicing == SpriteSlicing::Tiled ? NineSlice::Centre::Tiled : NineSlice::Centre::Stretched;
    // The parts land where DrawSliced puts them: each stretched on its own, no seams, no overlaps.
    auto px = [](float v) { return PixelOf(std::floor(v + 0.5f)); };
    parts_.clear();
    SDL_Rect area{0, 0, 0, 0};
    std::uint64_t layout = 1469598103934665603ull;
    auto add = [&layout](int v) { layout = (layout ^ static_cast<std::uint32_t>(v)) * 1099511628211ull; };
    for (const NineSlice::Cell& cell :
         NineSlice::Cells(c.rect, sprite.border, sprite.width, sprite.height, c.borderScale, centre)) {
        int left = px(cell.target.x * m.sx), right = px((cell.target.x + cell.target.width) * m.sx);
        int top = px((m.screenH - (cell.target.y + cell.target.height)) * m.sy);
        int bottom = px((m.screenH - cell.target.y) * m.sy);
        SDL_Rect at{left, top, right - left, bottom - top};
        if (at.w <= 0 || at.h <= 0) continue;
        int x0 = PixelOf(std::round(cell.source.x)),
            x1 = PixelOf(std::round(cell.source.x + cell.source.width));
        int y0 = PixelOf(std::round(sprite.height - (cell.source.y + cell.source.height)));
        int y1 = PixelOf(std::round(sprite.height - cell.source.y));
        SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        parts_.push_back({src, at});
        SDL_UnionRect(&area, &at, &area);
    }
    const SDL_Rect output{0, 0, outW_, outH_};
    if (parts_.empty() || !SDL_HasIntersection(&area, &output)) {
        p.bounds = {0, 0, 0, 0};
        return true;
    }
    // Blown up far past the output, the parts are copied only where they show (DrawSliced).
    if (static_cast<long long>(area.w) * area.h > 4LL * outW_ * outH_) return false;
    for (const StretchCache::Part& part : parts_) {
        for (int v : {part.src.x, part.src.y, part.src.w, part.src.h}) add(v);
        for (int v : {part.at.x - area.x, part.at.y - area.y, part.at.w, part.at.h}) add(v);
    }
    const std::uint64_t key = sprite.key();
    SDL_Texture* copy = stretched_.FindParts(key, layout, area);
    if (copy) {
        textures_.KeepSprite(key);
    } else {
        SDL_Texture* source = textures_.SpriteTexture(sprite);
        if (!source) return false;
        copy = stretched_.GetParts(key, layout, source, parts_, area);
        if (!copy) return false;
    }
    CountCopyUse(sprite);
    p.texture = copy;
    p.joined = true;
    p.src = {0, 0, area.w, area.h};
    p.dst = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
             static_cast<float>(area.h)};
    p.bounds = area;
    return true;
}

void DrawListRenderer::DrawSliced(const DrawCommand& c, SDL_Texture* texture, const Mapping& m,
                                  SlicePass pass) {
    const Sprite& sprite = *c.sprite;
    NineSlice::Centre centre =
        c.slicing == SpriteSlicing::Tiled ? NineSlice::Centre::Tiled : NineSlice::Centre::Stretched;
    SDL_Color color = ToSdl(c.color);
    const SDL_Rect output{0, 0, outW_, outH_};
    // Part edges land on whole output pixels, the same for both neighbours: no seams, no overlaps.
    auto px = [](float v) { return PixelOf(std::floor(v + 0.5f)); };
    for (const NineSlice::Cell& cell :
         NineSlice::Cells(c.rect, sprite.border, sprite.width, sprite.height, c.borderScale, centre)) {
        int left = px(cell.target.x * m.sx), right = px((cell.target.x + cell.target.width) * m.sx);
        int top = px((m.screenH - (cell.target.y + cell.target.height)) * m.sy);
        int bottom = px((m.screenH - cell.target.y) * m.sy);
        SDL_Rect at{left, top, right - left, bottom - top};
        if (at.w <= 0 || at.h <= 0 || !SDL_HasIntersection(&at, &output)) continue;
        // Picture rows run top to bottom.
        int x0 = PixelOf(std::round(cell.source.x)),
            x1 = PixelOf(std::round(cell.source.x + cell.source.width));
        int y0 = PixelOf(std::round(sprite.height - (cell.source.y + cell.source.height)));
        int y1 = PixelOf(std::round(sprite.height - cell.source.y));
        SDL_Rect src{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        SDL_Texture* from = texture;
        SDL_Rect to = at;
        if (software_ && (at.w != src.w || at.h != src.h)) {
            // As for whole pictures: a copy at the drawn size samples alike inside any clip.
            SDL_Rect visible = at;
            if (static_cast<long long>(at.w) * at.h > 4LL * outW_ * outH_)
                SDL_IntersectRect(&at, &output, &visible);
            if (SDL_Texture* copy = stretched_.Get(sprite.key(), texture, src, at, visible)) {
                from = copy;
                src = {0, 0, visible.w, visible.h};
                to = visible;
            }
        }
        if (pass == SlicePass::CopiesOnly) continue;
        SDL_SetTextureColorMod(from, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(from, color.a);
        SDL_FRect dst{static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.w),
                      static_cast<float>(to.h)};
        SDL_RenderCopyF(renderer_, from, &src, &dst);
    }
}

void DrawListRenderer::DrawSprite(const DrawCommand& c, const Prepared& p, const Mapping& m) {
    SDL_Color color = ToSdl(c.color);
    if (p.texture && c.slicing != SpriteSlicing::None && !c.filled && !p.joined)
        return DrawSliced(c, p.texture, m, SlicePass::Draw);
    if (p.flat) {
        // An opaque fill needs no blending (and is the same either way).
        SDL_SetRenderDrawBlendMode(renderer_, p.fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, p.fill.r, p.fill.g, p.fill.b, p.fill.a);
        SDL_RenderFillRectF(renderer_, &p.dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    if (!IsRadial(c)) {
        if (!p.texture) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &p.dst);
            return;
        }
        SDL_SetTextureColorMod(p.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(p.texture, color.a);
        // An opaque picture drawn at full alpha covers what is under it: copied, not blended
        // (the same pixels, several times faster on the software renderer).
        SDL_SetTextureBlendMode(p.texture,
                                p.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, p.texture, &p.src, &p.dst);
        return;
    }
    Rect r = c.preserveAspect ? FitAspect(c.rect, c.sprite) : c.rect;
    std::vector<Vec2> polygon = FillGeometry::Polygon(c.fillMethod, c.fillOrigin, c.fillAmount,
                                                      FillGeometry::TurnOf(c.fillClockwise));
    if (polygon.size() < 3) return;
    SDL_Texture* texture = p.texture;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    vertices_.clear();
    indices_.clear();
    for (Vec2 q : polygon) {
        SDL_Vertex v;
        v.position = {(r.x + q.x * r.width) * m.sx, (m.screenH - (r.y + q.y * r.height)) * m.sy};
        v.color = color;
        v.tex_coord = {q.x, 1 - q.y};  // texture rows run top to bottom
        vertices_.push_back(v);
    }
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// Finds or makes the texture for a text. The key holds what shapes the pixels: string, size,
// weight, wrap width and column. Colour and row are left out, since they are applied when drawing
// and placing, so alignments 1 and 4 share an entry. A failure returns null and stores nothing.
const TextureCache::Text* DrawListRenderer::Text(const DrawCommand& c, int pixelSize, int wrapWidth) {
    int column = static_cast<int>(c.alignment) % 3;  // left, centre, right
    std::string key = c.text;
    key += '\x1f' + std::to_string(pixelSize) + (c.bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
           std::to_string(column);
    if (const TextureCache::Text* found = textures_.FindText(key)) return found;
    TTF_Font* font = fonts_.Face(c.bold, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = RenderLines(font, c.text, wrapWidth, column);
    if (!surface) return nullptr;
    const TextureCache::Text* text = textures_.AddText(key, surface);
    // The surface still belongs to this method after AddText and is freed whatever that returned.
    SDL_FreeSurface(surface);
    return text;
}

SDL_Surface* DrawListRenderer::RenderLines(TTF_Font* font, const std::string& text, int wrapWidth,
                                           int column) {
    // Lines are laid out here and drawn one by one: the font library's own wrapping costs the
    // square of the length and recurses deep enough on a long text to overflow the stack.
    std::vector<std::string> lines = TextLines::Break(font, text, std::max(0, wrapWidth));
    const int skip = std::max(1, TTF_FontLineSkip(font));
    // Far taller than any screen; what lies beyond is never seen.
    constexpr int kMaxHeight = 8192;
    // Limits the work as well as the height: a line skip of 20 allows 8192 / 20 + 1 = 410 lines.
    std::size_t count = std::min<std::size_t>(lines.size(), static_cast<std::size_t>(kMaxHeight / skip + 1));
    std::vector<SDL_Surface*> drawn(count, nullptr);
    int width = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // An empty line has no surface but keeps its index, so it still takes up one line of
        // height.
        if (lines[i].empty()) continue;
        drawn[i] = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (drawn[i]) width = std::max(width, drawn[i]->w);
    }
    int height = static_cast<int>(count) * skip;
    SDL_Surface* out = nullptr;
    if (width > 0 && height > 0)
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < count; ++i) {
        if (!drawn[i]) continue;
        if (out) {
            // Blending is off so that the glyphs' own alpha is copied into the empty surface
            // instead of being mixed with it.
            SDL_SetSurfaceBlendMode(drawn[i], SDL_BLENDMODE_NONE);
            // Lines are placed against the widest one. With widths 100 and 60, the shorter starts
            // at 0, 20 or 40 for left, centre or right.
            int x = column == 0 ? 0 : column == 1 ? (width - drawn[i]->w) / 2 : width - drawn[i]->w;
            SDL_Rect at{x, static_cast<int>(i) * skip, drawn[i]->w, drawn[i]->h};
            SDL_BlitSurface(drawn[i], nullptr, out, &at);
        }
        // Runs whether or not the joined surface could be made, so no line's surface leaks.
        SDL_FreeSurface(drawn[i]);
    }
    return out;
}

void DrawListRenderer::PrepareText(const DrawCommand& c, const Mapping& m, Prepared& p) {
    if (c.text.empty() || c.fontSize <= 0) return;
    // Type larger than any screen is drawn at the largest size that still fits one.
    int pixelSize = std::min(ClampToInt(std::round(c.fontSize * m.sy)), 2048);
    if (pixelSize < 1) return;
    float left = c.rect.x * m.sx;
    float top = (m.screenH - (c.rect.y + c.rect.height)) * m.sy;
    float width = c.rect.width * m.sx;
    float height = c.rect.height * m.sy;
    int wrapWidth = c.wrap ? std::max(1, ClampToInt(std::floor(width))) : 0;
    const TextureCache::Text* text = Text(c, pixelSize, wrapWidth);
    if (!text) return;
    int column = static_cast<int>(c.alignment) % 3;
    int row = static_cast<int>(c.alignment) / 3;  // upper, middle, lower
    float x = column == 0   ? left
              : column == 1 ? left + (width - text->width) / 2
                            : left + width - text->width;
    float y = row == 0 ? top : row == 1 ? top + (height - text->height) / 2 : top + height - text->height;
    p.texture = text->texture;
    p.dst = {std::round(x), std::round(y), static_cast<float>(text->width), static_cast<float>(text->height)};
    p.src = {0, 0, text->width, text->height};
    if (c.clip.width > 0 && c.clip.height > 0) {
        // Whole pixels on both sides, so a partial redraw cuts exactly where a full one does.
        int x0 = PixelOf(std::round(double{c.clip.x} * m.sx));
        int x1 = PixelOf(std::round((double{c.clip.x} + c.clip.width) * m.sx));
        int y0 = PixelOf(std::round((double{m.screenH} - (double{c.clip.y} + c.clip.height)) * m.sy));
        int y1 = PixelOf(std::round((double{m.screenH} - c.clip.y) * m.sy));
        int dx = PixelOf(p.dst.x), dy = PixelOf(p.dst.y);
        int left = std::max(dx, x0), right = std::min(dx + text->width, x1);
        int upper = std::max(dy, y0), lower = std::min(dy + text->height, y1);
        if (right <= left || lower <= upper) {
            p.texture = nullptr;
            return;
        }
        p.src = {left - dx, upper - dy, right - left, lower - upper};
        p.dst = {static_cast<float>(left), static_cast<float>(upper), static_cast<float>(right - left),
                 static_cast<float>(lower - upper)};
    }
    p.bounds = Around(p.dst);
}

void DrawListRenderer::DrawText(const Prepared& p, const DrawCommand& c) {
    if (!p.texture) return;
    SDL_Color color = ToSdl(c.color);
    SDL_SetTextureColorMod(p.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(p.texture, color.a);
    SDL_RenderCopyF(renderer_, p.texture, &p.src, &p.dst);
}

// Builds the whole line as one triangle mesh: a quad per segment plus discs at the joints, with
// width and colour running from start to end by distance covered.
void DrawListRenderer::DrawLine(const DrawCommand& c, const Mapping& m) {
    if (c.points.size() < 2) return;
    float total = 0;
    for (std::size_t i = 1; i < c.points.size(); ++i) total += (c.points[i] - c.points[i - 1]).Length();
    float scale = (m.sx + m.sy) / 2;
    vertices_.clear();
    indices_.clear();
    auto at = [&](Vec2 p) { return SDL_FPoint{p.x * m.sx, (m.screenH - p.y) * m.sy}; };
    auto vertex = [&](SDL_FPoint pos, SDL_Color col) {
        SDL_Vertex v;
        v.position = pos;
        v.color = col;
        v.tex_coord = {0, 0};
        vertices_.push_back(v);
        return static_cast<int>(vertices_.size()) - 1;
    };
    float run = 0;
    for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
        SDL_FPoint a = at(c.points[i]);
        SDL_FPoint b = at(c.points[i + 1]);
        float segment = (c.points[i + 1] - c.points[i]).Length();
        // Fractions of the whole length, in list units. Segments of 30 and 10 give 0 to 0.75 and
        // 0.75 to 1; widths from 4 to 8 then meet at 7. When all points coincide, the zero total
        // is not divided by.
        float t0 = total > 0 ? run / total : 0;
        float t1 = total > 0 ? (run + segment) / total : 1;
        run += segment;
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Such a segment has no usable direction and would divide by nearly zero. Its length was
        // already added to `run`, so the fractions of later segments stay right.
        if (len <= 1e-4f) continue;
        // The unit normal, across the segment; each end is pushed out by its half width to both
        // sides along it.
        float nx = -dy / len, ny = dx / len;
        float wa = (c.startWidth + (c.endWidth - c.startWidth) * t0) * scale / 2;
        float wb = (c.startWidth + (c.endWidth - c.startWidth) * t1) * scale / 2;
        SDL_Color ca = ToSdl(Mix(c.color, c.endColor, t0));
        SDL_Color cb = ToSdl(Mix(c.color, c.endColor, t1));
        int v0 = vertex({a.x + nx * wa, a.y + ny * wa}, ca);
        int v1 = vertex({a.x - nx * wa, a.y - ny * wa}, ca);
        int v2 = vertex({b.x - nx * wb, b.y - ny * wb}, cb);
        int v3 = vertex({b.x + nx * wb, b.y + ny * wb}, cb);
        indices_.insert(indices_.end(), {v0, v1, v2, v0, v2, v3});
        // Round joints hide the notches between segments that turn.
        if (i + 2 < c.points.size() && wb > 1) {
            int centre = vertex(b, cb);
            constexpr int kSteps = 12;
            int first = static_cast<int>(vertices_.size());
            for (int k = 0; k < kSteps; ++k) {
                float angle = 2 * 3.14159265f * k / kSteps;
                vertex({b.x + std::cos(angle) * wb, b.y + std::sin(angle) * wb}, cb);
            }
            // The remainder closes the circle: the last triangle, k = 11, joins rim point 11 to
            // rim point 0.
            for (int k = 0; k < kSteps; ++k)
                indices_.insert(indices_.end(), {centre, first + k, first + (k + 1) % kSteps});
        }
    }
    // Happens when every segment was too short to draw.
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void DrawListRenderer::DrawRect(const DrawCommand& c, const Mapping& m) {
    if (c.rect.width <= 0 || c.rect.height <= 0) return;
    SDL_Color color = ToSdl(c.color);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    // The same conversion as in Prepare, without the spare pixel; the two must stay in step, or
    // the fill could reach outside the bounds that damage is based on.
    SDL_FRect r{c.rect.x * m.sx, (m.screenH - (c.rect.y + c.rect.height)) * m.sy, c.rect.width * m.sx,
                c.rect.height * m.sy};
    SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace talvo
