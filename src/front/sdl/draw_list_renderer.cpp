#include "front/sdl/draw_list_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "front/sdl/fill_geometry.h"
#include "front/sdl/font_library.h"
#include "front/sdl/text_lines.h"
#include "platform/gfx/sprite.h"

namespace talvo {

namespace {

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
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) / 2;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) / 2;
    }
    return out;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts), textures_(renderer) {}

bool DrawListRenderer::ReleaseUndrawn() {
    bool released = textures_.ReleaseUnused();
    evicted_ = evicted_ || released;
    return released;
}

void DrawListRenderer::Draw(const DrawList& list) {
    textures_.BeginFrame();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    Mapping m;
    m.screenH = list.screenSize.y;
    if (list.screenSize.x > 0) m.sx = static_cast<float>(outW) / list.screenSize.x;
    if (list.screenSize.y > 0) m.sy = static_cast<float>(outH) / list.screenSize.y;

    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const DrawCommand& c : list.commands) {
        if (c.color.a <= 0 && (c.kind != DrawCommand::Kind::Line || c.endColor.a <= 0)) continue;
        switch (c.kind) {
            case DrawCommand::Kind::Sprite:
                DrawSprite(c, m);
                break;
            case DrawCommand::Kind::Text:
                DrawText(c, m);
                break;
            case DrawCommand::Kind::Line:
                DrawLine(c, m);
                break;
            case DrawCommand::Kind::Rect:
                DrawRect(c, m);
                break;
        }
    }
    evicted_ = textures_.ReleaseStale();
}

void DrawListRenderer::DrawSprite(const DrawCommand& c, const Mapping& m) {
    Rect r = c.preserveAspect ? FitAspect(c.rect, c.sprite) : c.rect;
    if (r.width <= 0 || r.height <= 0) return;
    SDL_Texture* texture = c.sprite ? textures_.SpriteTexture(*c.sprite) : nullptr;
    SDL_Color color = ToSdl(c.color);
    bool radial = c.filled && c.fillMethod != FillMethod::Horizontal && c.fillMethod != FillMethod::Vertical;
    if (!radial) {
        // Whole pictures and straight fills are a part of the picture on a part of the rect: a
        // copy, which every renderer (the software one too) samples exactly.
        std::vector<Vec2> quad = c.filled
                                     ? FillGeometry::Polygon(c.fillMethod, c.fillOrigin, c.fillAmount, true)
                                     : FillGeometry::Full();
        if (quad.size() != 4) return;
        float u0 = quad[0].x, v0 = quad[0].y, u1 = quad[2].x, v1 = quad[2].y;
        SDL_FRect dst{(r.x + u0 * r.width) * m.sx, (m.screenH - (r.y + v1 * r.height)) * m.sy,
                      (u1 - u0) * r.width * m.sx, (v1 - v0) * r.height * m.sy};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int w = c.sprite->width, h = c.sprite->height;
        SDL_Rect src{ClampToInt(std::round(u0 * w)), ClampToInt(std::round((1 - v1) * h)), 0, 0};
        src.w = std::max(1, ClampToInt(std::round(u1 * w)) - src.x);
        src.h = std::max(1, ClampToInt(std::round((1 - v0) * h)) - src.y);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    std::vector<Vec2> polygon =
        FillGeometry::Polygon(c.fillMethod, c.fillOrigin, c.fillAmount, c.fillClockwise);
    if (polygon.size() < 3) return;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    vertices_.clear();
    indices_.clear();
    for (Vec2 p : polygon) {
        SDL_Vertex v;
        v.position = {(r.x + p.x * r.width) * m.sx, (m.screenH - (r.y + p.y * r.height)) * m.sy};
        v.color = color;
        v.tex_coord = {p.x, 1 - p.y};  // texture rows run top to bottom
        vertices_.push_back(v);
    }
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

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
    std::size_t count = std::min<std::size_t>(lines.size(), static_cast<std::size_t>(kMaxHeight / skip + 1));
    std::vector<SDL_Surface*> drawn(count, nullptr);
    int width = 0;
    for (std::size_t i = 0; i < count; ++i) {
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
            SDL_SetSurfaceBlendMode(drawn[i], SDL_BLENDMODE_NONE);
            int x = column == 0 ? 0 : column == 1 ? (width - drawn[i]->w) / 2 : width - drawn[i]->w;
            SDL_Rect at{x, static_cast<int>(i) * skip, drawn[i]->w, drawn[i]->h};
            SDL_BlitSurface(drawn[i], nullptr, out, &at);
        }
        SDL_FreeSurface(drawn[i]);
    }
    return out;
}

void DrawListRenderer::DrawText(const DrawCommand& c, const Mapping& m) {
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
    SDL_Color color = ToSdl(c.color);
    SDL_SetTextureColorMod(text->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(text->texture, color.a);
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(text->width),
                  static_cast<float>(text->height)};
    SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
}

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
        float t0 = total > 0 ? run / total : 0;
        float t1 = total > 0 ? (run + segment) / total : 1;
        run += segment;
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        if (len <= 1e-4f) continue;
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
            for (int k = 0; k < kSteps; ++k)
                indices_.insert(indices_.end(), {centre, first + k, first + (k + 1) % kSteps});
        }
    }
    if (indices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void DrawListRenderer::DrawRect(const DrawCommand& c, const Mapping& m) {
    if (c.rect.width <= 0 || c.rect.height <= 0) return;
    SDL_Color color = ToSdl(c.color);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_FRect r{c.rect.x * m.sx, (m.screenH - (c.rect.y + c.rect.height)) * m.sy, c.rect.width * m.sx,
                c.rect.height * m.sy};
    SDL_RenderFillRectF(renderer_, &r);
}

}  // namespace talvo
