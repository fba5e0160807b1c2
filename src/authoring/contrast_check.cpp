/*
 * Replays the drawing order of a built UI tree on a 1920 by 1080 screen and compares each text
 * with what was painted under it. CheckScene and CheckTemplate reset the state of the tree in
 * hand, then Walk goes depth first: images are appended to layers_, and a text goes to CheckText,
 * which so sees just the layers drawn before it. CheckText spreads sample points over the lines,
 * Behind blends the layers at each point, and PixelsOf supplies picture data from a cache kept
 * between checks. Layout components run during the walk, so the tree handed in may be changed.
 */
#include "authoring/contrast_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "authoring/pack_data.h"
#include "authoring/pack_file_reader.h"
#include "authoring/problem_list.h"
#include "authoring/stb_image_impl.h"
#include "platform/core/node.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"

namespace talvo {

namespace {

// Screen rectangles here start at the lower left with y running up, so the middle of the screen is
// (960, 540).
constexpr Vec2 kReference{1920, 1080};

// Undoes the sRGB curve so that channels can be weighed as light: a straight line near black, a
// power above it. A channel of 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
double Linear(float channel) {
    double c = Clamp01(channel);
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Color Over(Color top, Color under) {
    float a = Clamp01(top.a);
    // The result is opaque because `under` is taken to be opaque; its alpha is not read. White at
    // alpha 0.25 over black gives 0.25 in each channel.
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(Clamp01(v) * 255)); };
    // Room for the hash, six digits and the closing zero. The clamp in `byte` keeps each channel
    // to two digits: 0.5 becomes 127.5, rounds to 128 and prints as 80.
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

// Turns a centre and an unscaled size into a lower-left corner and a screen size. The absolute
// scale keeps a mirrored node's width and height positive, which the overlap tests need.
Rect RectOf(Vec2 centre, Vec2 size, Vec2 scale) {
    float w = size.x * std::abs(scale.x), h = size.y * std::abs(scale.y);
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

/// Where a picture with its aspect kept lands in its rectangle.
Rect Fitted(Rect r, const Sprite& sprite) {
    // Without a real size on both sides there is no aspect to divide by, so the rectangle stays as
    // it is.
    if (sprite.width <= 0 || sprite.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    // The rectangle is wider than the picture, so height decides and the spare width is split. A
    // square sprite in a 200 x 100 rectangle becomes 100 wide and moves 50 to the right.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

/// The part of `box` that lines of `size` take, by the alignment.
Rect Placed(Rect box, Vec2 size, TextAlignment alignment) {
    // Lines larger than the box are cut to it, which also keeps the offsets below from going
    // negative.
    size.x = std::min(size.x, box.width);
    size.y = std::min(size.y, box.height);
    int a = static_cast<int>(alignment);
    // The alignment's number counts along rows of three: 5 gives column 2 and row 1, so the lines
    // sit at the right edge, halfway up. Row 0 gets the full vertical offset because y runs up.
    int column = a % 3, row = a / 3;  // rows from the top: upper, middle, lower
    float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
    float y = box.y + (box.height - size.y) * 0.5f * static_cast<float>(2 - row);
    return {x, y, size.x, size.y};
}

}  // namespace

double ContrastCheck::Luminance(Color c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastCheck::Ratio(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter, and the 0.05
    // keeps a black ground from dividing by zero. A 0.5 grey on black gives 0.264 / 0.05, about
    // 5.3.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ContrastCheck::IsLarge(float fontSize, bool bold) {
    // The division comes last and in float, so 14 pt stays 18.67 and is not cut to 18.
    return fontSize >= 18 * 96 / 72.0f || (bold && fontSize >= 14 * 96 / 72.0f);
}

void ContrastCheck::CheckScene(const std::string& file, Node& holder, ProblemList& problems) {
    file_ = file;
    problems_ = &problems;
    ground_ = Ground::Known;
    layers_.clear();
    // The camera clears the screen first; without one the front end clears to black.
    background_ = {0, 0, 0, 1};
    // Canvases are collected before any is walked, since they must be painted in sorting order and
    // not in tree order.
    std::vector<std::pair<Canvas*, std::string>> canvases;
    const Camera* camera = nullptr;
    auto find = [&](auto& self, Node& node, const std::string& path) -> void {
        // An inactive node hides its whole branch from this search, cameras and canvases included.
        // Hidden parts inside a canvas are still checked, by Walk.
        if (!node.activeSelf()) return;
        std::string here = path + "/" + node.name();
        // The first enabled camera holds until one tagged MainCamera is met, which replaces it
        // wherever it comes in the tree.
        if (auto* c = node.GetComponent<Camera>();
            c && c->enabled() && (!camera || node.tag() == "MainCamera"))
            camera = c;
        if (auto* canvas = node.GetComponent<Canvas>(); canvas && canvas->enabled()) {
            canvases.emplace_back(canvas, here);
            return;  // a canvas inside it draws in its tree order
        }
        for (const auto& child : node.Children()) self(self, *child, here);
    };
    for (const auto& top : holder.Children()) find(find, *top, "");
    if (camera) background_ = camera->backgroundColor;
    // Camera canvases first, then overlays, each kind by its sorting order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        bool aOverlay = a.first->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        bool bOverlay = b.first->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return !aOverlay;
        return a.first->sortingOrder < b.first->sortingOrder;
    });
    for (auto& [canvas, path] : canvases) {
        // A canvas fills the screen; what fits itself to it reads its size from the tree.
        RectTransform& r = canvas->node().rect();
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
        r.anchoredPosition = {0, 0};
        r.sizeDelta = kReference;
        r.localScale = {1, 1, 1};
        // layers_ is not cleared between canvases, so a text on a later canvas is judged over the
        // images of the earlier ones.
        Walk(canvas->node(), Frame{{kReference.x / 2, kReference.y / 2}, kReference, {1, 1}, 1}, path,
             PathIs::Own);
    }
}

void ContrastCheck::CheckTemplate(const std::string& file, Node& root, ProblemList& problems) {
    file_ = file;
    problems_ = &problems;
    ground_ = Ground::UpToTheScene;
    layers_.clear();
    const RectTransform& r = root.rect();
    // The local position is an offset from the middle of the parent: (100, -50) puts the root's
    // centre at (1060, 490).
    Vec3 local = r.LocalPosition(kReference);
    Frame frame{{kReference.x / 2 + local.x, kReference.y / 2 + local.y},
                r.Size(kReference),
                {r.localScale.x, r.localScale.y},
                1};
    Walk(root, frame, "", PathIs::Parents);
}

// `frame` is a copy, so the group alpha multiplied in below reaches this node and its children but
// not its siblings.
void ContrastCheck::Walk(Node& node, Frame frame, const std::string& path, PathIs pathIs) {
    std::string here = pathIs == PathIs::Own ? path : path + "/" + node.name();
    // Alpha is settled in a pass of its own because a group may be listed after the image or text
    // it fades. Two groups of 0.5 on one branch leave 0.25.
    for (const auto& c : node.Components()) {
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get()); group && group->enabled())
            frame.alpha *= group->alpha;
    }
    Rect rect = RectOf(frame.centre, frame.size, frame.scale);
    // Component order is drawing order: a text is compared with an image on its own node only if
    // the image comes first.
    for (const auto& c : node.Components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<Image*>(c.get())) {
            if (image->type == ImageType::Filled && image->fillAmount <= 0) continue;
            Color tint = image->color;
            tint.a *= frame.alpha;
            Rect drawn = image->sprite && image->preserveAspect ? Fitted(rect, *image->sprite) : rect;
            layers_.push_back({drawn, tint, image->sprite});
        } else if (auto* text = dynamic_cast<Text*>(c.get())) {
            CheckText(*text, frame, here);
        }
    }
    // The layout pass places children before they are drawn; nothing else of it matters here.
    for (const auto& c : node.Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) group->SetLayout();
    // Layout groups have run by now and each child's fitter runs before its rectangle is read;
    // reading it sooner would give the place it had before the layout.
    for (const auto& child : node.Children()) {
        for (const auto& c : child->Components())
            if (auto* fitter = dynamic_cast<AspectRatioFitter*>(c.get()); fitter && fitter->enabled())
                fitter->OnLayout();
        const RectTransform& r = child->rect();
        Vec3 local = r.LocalPosition(frame.size);
        // The size stays in the node's own units while the scale builds up separately. Under a
        // parent centred at x 960 with scale 2, a child offset of 100 lands at 1160.
        Frame inner = frame;
        inner.centre = {frame.centre.x + frame.scale.x * local.x, frame.centre.y + frame.scale.y * local.y};
        inner.scale = {frame.scale.x * r.localScale.x, frame.scale.y * r.localScale.y};
        inner.size = r.Size(frame.size);
        if (child->activeSelf()) {
            Walk(*child, inner, here, PathIs::Parents);
            continue;
        }
        // A hidden part (a panel, a hint) is checked as it will show: over what comes before it,
        // while nothing after it is drawn on it.
        std::size_t drawn = layers_.size();
        Walk(*child, inner, here, PathIs::Parents);
        // Cutting the list back drops the hidden part's images, so the siblings after it are not
        // judged against them.
        layers_.resize(drawn);
    }
}

void ContrastCheck::CheckText(const Text& label, const Frame& frame, const std::string& path) {
    Color colour = label.color;
    colour.a *= frame.alpha;
    // A text drawn fully see-through is not seen at all (it fades in later).
    if (colour.a < 0.05f) return;
    Rect box = RectOf(frame.centre, frame.size, frame.scale);
    if (box.width <= 0 || box.height <= 0) return;
    float scale = std::abs(frame.scale.y);
    float size = label.DrawnFontSize(frame.size);
    TextMetrics& metrics = label.world().System<TextMetrics>();
    Vec2 lines;
    if (label.text.empty()) {
        // Filled in play: one line across the box.
        lines = {frame.size.x, metrics.Measure("Mg", size, 0, label.bold).y};
    } else {
        lines = metrics.Measure(label.text.substr(0, Text::kMaxDrawnBytes), size,
                                label.wrap ? frame.size.x : 0, label.bold);
    }
    // The lines were measured in the node's units, so they are scaled to the screen before being
    // placed in the box.
    Rect glyphs = Placed(box, {lines.x * std::abs(frame.scale.x), lines.y * scale}, label.alignment);
    if (glyphs.width <= 0 || glyphs.height <= 0) return;
    // About one sample for each 12 pixels, with at least 2 each way and at most 64 x 16. Lines of
    // 600 x 30 get 50 columns and 2 rows.
    int columns = std::clamp(static_cast<int>(glyphs.width / 12), 2, 64);
    int rows = std::clamp(static_cast<int>(glyphs.height / 12), 2, 16);
    // Only the layers under the lines take part.
    std::vector<const Layer*> under;
    // The pointers stay valid because layers_ does not grow during this call, and they keep the
    // drawing order that Behind relies on.
    for (const Layer& layer : layers_)
        if (layer.rect.x < glyphs.x + glyphs.width && glyphs.x < layer.rect.x + layer.rect.width &&
            layer.rect.y < glyphs.y + glyphs.height && glyphs.y < layer.rect.y + layer.rect.height)
            under.push_back(&layer);
    struct Point {
        double ratio;
        Color text, ground;
    };
    std::vector<Point> points;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Samples sit in the middle of their cells: two columns over a width of 100 fall at 25
            // and 75, not on the edges.
            Vec2 p{glyphs.x + glyphs.width * (static_cast<float>(i) + 0.5f) / static_cast<float>(columns),
                   glyphs.y + glyphs.height * (static_cast<float>(j) + 0.5f) / static_cast<float>(rows)};
            // Off the screen nobody reads it.
            if (ground_ == Ground::Known && !Rect{0, 0, kReference.x, kReference.y}.Contains(p)) continue;
            Color ground;
            if (!Behind(p, under, ground)) continue;
            // A see-through text is judged by the colour it ends up with: white at alpha 0.5 on
            // black counts as mid grey.
            Color shown = Over(colour, ground);
            points.push_back({Ratio(shown, ground), shown, ground});
        }
    }
    // No usable point means the text is off the screen or, in a template, lies wholly on ground
    // the scene will supply.
    if (points.empty()) return;
    // What nine points in ten reach: a thin border or a detail of a picture under the box is not
    // where the letters are.
    std::size_t at = points.size() * (100 - kCoveredPercent) / 100;
    std::nth_element(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(at), points.end(),
                     [](const Point& a, const Point& b) { return a.ratio < b.ratio; });
    const Point& reached = points[at];
    // Size is judged as seen on the screen: a font of 16 under a scale of 1.5 counts as 24 and is
    // large.
    bool large = IsLarge(size * scale, label.bold);
    double needed = large ? kLargeRatio : kNormalRatio;
    if (reached.ratio >= needed) return;
    char found[96];
    // The comparison above used the unrounded ratio, so 4.498 is warned about although it prints
    // as 4.50:1.
    std::snprintf(found, sizeof found, "%.2f:1 (%s on %s)", reached.ratio, Hex(reached.text).c_str(),
                  Hex(reached.ground).c_str());
    problems_->Warning(file_, path + "/Text",
                       std::string("a contrast of at least ") + (large ? "3:1 (large text)" : "4.5:1") +
                           " with what is drawn behind it",
                       found);
}

bool ContrastCheck::Behind(Vec2 p, const std::vector<const Layer*>& under, Color& out) {
    // Over a scene the camera's background always gives an answer; in a template a point becomes
    // known only once a nearly opaque layer covers it.
    bool known = ground_ == Ground::Known;
    Color ground = background_;
    ground.a = 1;
    for (const Layer* layerAt : under) {
        const Layer& layer = *layerAt;
        if (!layer.rect.Contains(p)) continue;
        Color c = layer.tint;
        if (layer.sprite) {
            // Where no pixels can be had, the tint alone stands for the picture.
            const Pixels* px = PixelsOf(*layer.sprite);
            if (px && layer.rect.width > 0 && layer.rect.height > 0) {
                float u = (p.x - layer.rect.x) / layer.rect.width;
                float v = (p.y - layer.rect.y) / layer.rect.height;
                // The clamp catches a point on the far edge, where the product equals the width
                // and would index one pixel too far.
                int x = std::clamp(static_cast<int>(u * static_cast<float>(px->width)), 0, px->width - 1);
                // Rows run from the top; screen y runs up.
                int y =
                    std::clamp(static_cast<int>((1 - v) * static_cast<float>(px->height)), 0, px->height - 1);
                // Four bytes a pixel, row after row from the top. At v = 0.75 in a picture 100
                // high, the row is 25.
                const std::uint8_t* rgba = &px->rgba[(static_cast<std::size_t>(y) * px->width + x) * 4];
                c = {c.r * rgba[0] / 255.0f, c.g * rgba[1] / 255.0f, c.b * rgba[2] / 255.0f,
                     c.a * rgba[3] / 255.0f};
            }
        }
        if (c.a <= 0) continue;
        ground = Over(c, ground);
        // Each layer is tested alone: two layers of alpha 0.9 do not make a template's point
        // known, though both are blended in.
        if (c.a >= 0.99f) known = true;
    }
    out = ground;
    return known;
}

const ContrastCheck::Pixels* ContrastCheck::PixelsOf(const Sprite& sprite) {
    // The entry is made before loading, so a picture that fails stays as an empty one and is not
    // read again. Map entries do not move, so returned pointers survive later insertions.
    auto [it, fresh] = pixels_.try_emplace(sprite.path);
    Pixels& px = it->second;
    if (!fresh) return px.rgba.empty() ? nullptr : &px;
    std::span<const std::uint8_t> decoded = sprite.Pixels();
    // Pixels held by the sprite are used only if they fill width x height x 4 bytes, as Behind
    // indexes them without a further check.
    if (!decoded.empty() && decoded.size() == static_cast<std::size_t>(sprite.width) * sprite.height * 4) {
        px = {sprite.width, sprite.height, {decoded.begin(), decoded.end()}};
        return &px;
    }
    // A pack being checked keeps only the pictures' sizes: read the few under texts here.
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (pack_.root.empty() || !PackFileReader(pack_.root).Read(sprite.path, bytes, error) || bytes.empty())
        return nullptr;
    int width = 0, height = 0;
    const char* failure = nullptr;
    unsigned char* rgba =
        talvo_image_decode(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &failure);
    if (!rgba) return nullptr;
    // The size comes from the decoded file and not from the sprite, so that it matches the buffer
    // being copied.
    px.width = width;
    px.height = height;
    px.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    talvo_image_free(rgba);
    return &px;
}

}  // namespace talvo
