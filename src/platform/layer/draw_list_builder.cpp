/*
 * Turns the live node tree into one flat list of draw commands in screen pixels, appended in
 * painting order so that later commands cover earlier ones. A build first gathers the canvases and
 * the renderers outside them, then draws camera canvases, loose world renderers, overlay canvases
 * and last the focus rings. Canvas content gets its position, alpha and interactable state from
 * the walker's frames, while loose renderers take theirs from their nodes. Both go through the
 * same kind of scale-and-offset map, and the gathering vectors are kept in the builder for the
 * next call.
 */
#include "platform/layer/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/utf8.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/component_kinds.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

// Multiplies channel by channel, with the group alpha as a third factor: colour alpha 0.8, tint
// alpha 0.5 and group alpha 0.5 give 0.2.
Color Tint(Color c, Color t, float alpha) {
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * alpha};
}

// World units to screen pixels through a camera (identity without one).
struct WorldToScreen {
    // A point p lands at p * k + b, and lengths such as line widths take k alone.
    float k = 1;
    Vec2 b{};
    explicit WorldToScreen(const Camera* cam, Vec2 screen) {
        if (!cam) return;
        Rect view = cam->ViewRect();
        // One scale, taken from the height, serves both axes, so shapes keep their proportions: a
        // view 10 units high on a 1080 pixel screen gives 108 pixels per unit. A view without
        // height falls back to 1 instead of dividing by zero.
        k = view.height > 0 ? screen.y / view.height : 1;
        // Moves the view's own corner to pixel 0: with view.x -8 and k 108, b.x is 864, so world x
        // 0 lands on pixel 864.
        b = {-view.x * k, -view.y * k};
    }
    Vec2 operator()(Vec3 p) const { return {p.x * k + b.x, p.y * k + b.y}; }
};

// Callers finish filling one command before they ask for another, so no reference is used after
// the list has grown.
DrawCommand& Next(DrawList& out) {
    out.commands.emplace_back();
    return out.commands.back();
}

// Local points are scaled and moved by `scale` and `origin` before mapping; world-space points
// skip both. The width factor is passed separately because widths are lengths and must not get the
// map's offset.
void EmitLine(const LineRenderer& line, const WorldToScreen& map, float widthScale, float alpha, Vec3 origin,
              Vec3 scale, DrawList& out) {
    if (line.positions.size() < 2) return;
    DrawCommand& cmd = Next(out);
    cmd.kind = DrawCommand::Kind::Line;
    cmd.color = Tint(line.startColor, {1, 1, 1, 1}, alpha);
    cmd.endColor = Tint(line.endColor, {1, 1, 1, 1}, alpha);
    cmd.startWidth = line.startWidth * widthScale;
    cmd.endWidth = line.endWidth * widthScale;
    cmd.points.reserve(line.positions.size());
    for (const Vec3& p : line.positions)
        cmd.points.push_back(map(line.useWorldSpace ? p : origin + scale * p));
}

// A ring around `r`: a dark band under a bright one, so it shows on light and dark ground alike.
void EmitRing(Rect r, Color bright, float screenHeight, DrawList& out) {
    // Follows the screen height but never drops under 3 pixels: 1080 gives 6.48, and below 500 the
    // floor applies.
    float width = std::max(3.0f, screenHeight * 0.006f);
    // The centre line lies 1.5 widths outside the rect. The dark band reaches 1.1 widths inward
    // from there, which leaves a gap of 0.4 widths around the content.
    float pad = width * 1.5f;
    float x0 = r.x - pad, y0 = r.y - pad, x1 = r.x + r.width + pad, y1 = r.y + r.height + pad;
    // Starting mid-edge, every corner is a joint and gets a round one.
    std::vector<Vec2> points{{(x0 + x1) / 2, y1}, {x1, y1}, {x1, y0}, {x0, y0}, {x0, y1},
                             {(x0 + x1) / 2, y1}};
    const Color dark{0.12f, 0.16f, 0.35f, 1};
    // Dark goes first so that the bright band covers its middle, leaving 0.6 widths of dark
    // showing on either side.
    for (int band = 0; band < 2; ++band) {
        DrawCommand& cmd = Next(out);
        cmd.kind = DrawCommand::Kind::Line;
        cmd.color = cmd.endColor = band == 0 ? dark : bright;
        cmd.startWidth = cmd.endWidth = band == 0 ? width * 2.2f : width;
        cmd.points = points;
    }
}

}  // namespace

void DrawListBuilder::Build(DrawList& out) {
    out.commands.clear();
    out.screenSize = world_.screenSize();
    Camera* main = Camera::Main(world_);
    // Without a main camera the ground is opaque black and world units are taken as pixels.
    out.clearColor = main ? main->backgroundColor : Color{0, 0, 0, 1};
    WorldToScreen worldMap(main, out.screenSize);
    ComponentKinds& kinds = world_.System<ComponentKinds>();

    std::vector<Canvas*>& canvases = canvases_;
    std::vector<Component*>& renderers = renderers_;
    CanvasWalker::CollectRoots(world_, canvases, &renderers);

    auto drawCanvas = [&](Canvas& canvas) {
        float k = 1;
        Vec2 b{};
        canvas.ScreenMapping(k, b);
        // Starts as the identity and then takes the canvas's own scale and offset, so local lines
        // and sprites in a canvas can share the map type.
        WorldToScreen canvasMap(nullptr, out.screenSize);
        canvasMap.k = k;
        canvasMap.b = b;
        CanvasWalker::Walk(canvas, [&](Node& node, const UiNodeFrame& frame) {
            if (frame.alpha <= 0) return false;  // a faded-out group draws nothing below it
            // The widget is looked up in a pass of its own, because it may come after its graphic
            // in the component list and the tint must be known before the graphic is emitted.
            Selectable* selectable = nullptr;
            for (auto& c : node.Components()) {
                Component* comp = c.get();
                if (!comp->enabled() || comp->IsDestroyPending()) continue;
                if (kinds.Of(*comp) & ComponentKinds::kSelectable)
                    selectable = static_cast<Selectable*>(comp);
            }
            // The walk only reaches active nodes: the widget's own flag and the groups decide.
            bool dimmed = selectable && !(selectable->interactable && frame.interactable);
            for (auto& c : node.Components()) {
                Component* comp = c.get();
                if (!comp->enabled() || comp->IsDestroyPending()) continue;
                std::uint32_t kind = kinds.Of(*comp);
                Color tint{1, 1, 1, 1};
                // Only the widget's target graphic takes the disabled colour; other graphics on
                // the node keep the white tint, which changes nothing.
                if (dimmed && (kind & ComponentKinds::kGraphic) &&
                    selectable->TargetGraphic() == static_cast<Graphic*>(comp))
                    tint = selectable->disabledColor;
                if (kind & ComponentKinds::kImage) {
                    auto* image = static_cast<Image*>(comp);
                    DrawCommand& cmd = Next(out);
                    cmd.kind = DrawCommand::Kind::Sprite;
                    cmd.rect = frame.screen;
                    cmd.color = Tint(image->color, tint, frame.alpha);
                    cmd.sprite = image->sprite;
                    cmd.filled = image->type == ImageType::Filled;
                    cmd.fillMethod = image->fillMethod;
                    cmd.fillOrigin = image->fillOrigin;
                    cmd.fillAmount = Clamp01(image->fillAmount);
                    cmd.fillClockwise = image->fillClockwise;
                    cmd.preserveAspect = image->preserveAspect;
                    // A sliced image whose sprite has no border stays a plain stretched sprite, as
                    // there are no edges to keep.
                    if (image->sprite &&
                        (image->type == ImageType::Tiled ||
                         (image->type == ImageType::Sliced && !image->sprite->border.IsZero()))) {
                        cmd.slicing =
                            image->type == ImageType::Sliced ? SpriteSlicing::Sliced : SpriteSlicing::Tiled;
                        // Borders are canvas units, so they grow and shrink with the canvas and the node.
                        cmd.borderScale = std::abs(frame.lossyScale.y) * k;
                        cmd.preserveAspect = false;
                    }
                } else if (kind & ComponentKinds::kText) {
                    auto* text = static_cast<Text*>(comp);
                    if (text->text.empty()) continue;
                    DrawCommand& cmd = Next(out);
                    cmd.kind = DrawCommand::Kind::Text;
                    cmd.rect = frame.screen;
                    cmd.color = Tint(text->color, tint, frame.alpha);
                    cmd.text = text->text.substr(0, Utf8Prefix(text->text, Text::kMaxDrawnBytes));
                    float pixelsPerUnit = std::abs(frame.lossyScale.y) * k;
                    // The size is chosen in canvas units and then turned into pixels: 24 units at
                    // 1.5 pixels per unit become 36.
                    cmd.fontSize = text->DrawnFontSize(frame.size, pixelsPerUnit) * pixelsPerUnit;
                    cmd.alignment = text->alignment;
                    cmd.wrap = text->wrap;
                    cmd.bold = text->bold;
                    cmd.clip = frame.screen;
                } else if (kind & ComponentKinds::kLine) {
                    auto* line = static_cast<LineRenderer*>(comp);
                    // World-space points are camera world units; local ones follow the canvas.
                    if (line->useWorldSpace)
                        EmitLine(*line, worldMap, worldMap.k, frame.alpha, {}, {1, 1, 1}, out);
                    else
                        EmitLine(*line, canvasMap, std::abs(frame.lossyScale.y) * k, frame.alpha, frame.world,
                                 frame.lossyScale, out);
                } else if (kind & ComponentKinds::kSprite) {
                    auto* sprite = static_cast<SpriteRenderer*>(comp);
                    // The absolute scale keeps the size positive on a mirrored node: size 2, scale
                    // -1.5 and k 100 give 300 pixels, 150 to each side of the centre.
                    Vec2 size{sprite->size.x * std::abs(frame.lossyScale.x) * k,
                              sprite->size.y * std::abs(frame.lossyScale.y) * k};
                    Vec2 centre = canvasMap(frame.world);
                    DrawCommand& cmd = Next(out);
                    cmd.kind = DrawCommand::Kind::Sprite;
                    cmd.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
                    cmd.color = Tint(sprite->color, tint, frame.alpha);
                    cmd.sprite = sprite->sprite;
                }
            }
            // The node's own commands are already in the list, so the children visited next are
            // painted over it.
            return true;
        });
    };

    // Both canvas loops share this index. They rely on the canvases with a render camera standing
    // first in the list: the first loop stops at the first one without, and the last loop goes on
    // from there.
    std::size_t i = 0;
    for (; i < canvases.size() && canvases[i]->RenderCamera(); ++i) drawCanvas(*canvases[i]);
    for (Component* c : renderers) {
        if (kinds.Of(*c) & ComponentKinds::kLine) {
            auto* line = static_cast<LineRenderer*>(c);
            EmitLine(*line, worldMap, worldMap.k, 1, line->node().WorldPosition(), line->node().LossyScale(),
                     out);
        } else {
            // Whatever is not a line is cast to a sprite here, so the gathered list may hold only
            // these two kinds.
            auto* sprite = static_cast<SpriteRenderer*>(c);
            Vec3 pos = sprite->node().WorldPosition();
            Vec3 scale = sprite->node().LossyScale();
            Vec2 half{sprite->size.x * std::abs(scale.x) * 0.5f, sprite->size.y * std::abs(scale.y) * 0.5f};
            Vec2 lo = worldMap({pos.x - half.x, pos.y - half.y, 0});
            Vec2 hi = worldMap({pos.x + half.x, pos.y + half.y, 0});
            DrawCommand& cmd = Next(out);
            cmd.kind = DrawCommand::Kind::Sprite;
            cmd.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            cmd.color = sprite->color;
            cmd.sprite = sprite->sprite;
        }
    }
    for (; i < canvases.size(); ++i) drawCanvas(*canvases[i]);

    // The keyboard focus over everything, and the node it carries.
    FocusSystem& focus = world_.System<FocusSystem>();
    // When one node is both carried and focused it gets only the carried ring, so two rings never
    // lie on the same rect.
    if (focus.ringVisible()) {
        if (Node* carried = focus.carried())
            EmitRing(Canvas::ScreenRectOf(*carried), {0.2f, 0.85f, 0.45f, 1}, out.screenSize.y, out);
        if (Node* focused = focus.focused(); focused && focused != focus.carried())
            EmitRing(Canvas::ScreenRectOf(*focused), {1, 0.82f, 0.1f, 1}, out.screenSize.y, out);
    }
}

DrawList BuildDrawList(World& world) {
    DrawList list;
    // A fresh builder starts with empty vectors; a caller that draws every frame can keep one
    // builder and reuse its storage.
    DrawListBuilder(world).Build(list);
    return list;
}

}  // namespace talvo
