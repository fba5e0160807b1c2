/*
 * Sizes a canvas in layout units, scales it to cover the screen or a camera's view, and converts
 * points between world and screen. Fit runs on Awake and again in each layout pass, so later
 * screen or camera changes are picked up. Both it and the conversions ask RenderCamera which space
 * applies, so a camera canvas whose camera is missing or inactive behaves as an overlay.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/ui_layout.h"

namespace talvo {

void Canvas::Awake() {
    world().System<UiLayout>();
    Fit();
}

float Canvas::ScaleFactor() const {
    auto* scaler = node().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFor(node().world().screenSize()) : 1.0f;
}

Camera* Canvas::RenderCamera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = worldCamera.get();
    if (cam && cam->IsActiveAndEnabled()) return cam;
    return nullptr;
}

void Canvas::Fit() {
    Vec2 screen = node().world().screenSize();
    float scale = ScaleFactor();
    if (scale <= 0) scale = 1;
    RectTransform& r = node().rect();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    // At 1920 by 1080 with scale 1.5 the canvas is 1280 by 720 units, and localScale below
    // enlarges it back to the full screen.
    r.sizeDelta = {screen.x / scale, screen.y / scale};
    Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    float worldScale = scale;
    if (Camera* cam = RenderCamera()) {
        // The canvas fills the camera's view: one screen pixel is this many world units.
        Vec2 view = cam->ViewSize();
        worldScale = scale * (screen.y > 0 ? view.y / screen.y : 1);
        Vec3 c = cam->node().WorldPosition();
        centre = {c.x, c.y, 0};
    }
    Vec3 parentScale = node().parent() ? node().parent()->LossyScale() : Vec3{1, 1, 1};
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    // Dividing by the parent's scale cancels it, so the canvas keeps its world size under a scaled
    // parent; a zero parent scale is left out of the division.
    r.localScale = {safeDiv(worldScale, parentScale.x), safeDiv(worldScale, parentScale.y), 1};
    node().SetWorldPosition(centre);
}

void Canvas::ScreenMapping(float& k, Vec2& b) const {
    k = 1;
    b = {0, 0};
    if (Camera* cam = RenderCamera()) {
        Rect view = cam->ViewRect();
        Vec2 screen = node().world().screenSize();
        k = view.height > 0 ? screen.y / view.height : 1;
        // The offset puts the view's lower left corner at pixel 0: with k = 108 and view.x = -5,
        // b.x is 540, and -5 * 108 + 540 = 0.
        b = {-view.x * k, -view.y * k};
    }
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    float k;
    Vec2 b;
    ScreenMapping(k, b);
    return {world.x * k + b.x, world.y * k + b.y};
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    float k;
    Vec2 b;
    ScreenMapping(k, b);
    if (k == 0) k = 1;
    return {(screen.x - b.x) / k, (screen.y - b.y) / k, node().WorldPosition().z};
}

Canvas* Canvas::Of(const Node& node) {
    Canvas* found = nullptr;
    // The walk goes on past the first hit, so an outer canvas replaces a nested one.
    for (const Node* n = &node; n; n = n->parent())
        if (auto* c = n->GetComponent<Canvas>()) found = c;
    return found;
}

Rect Canvas::ScreenRectOf(const Node& node) {
    Vec3 centre = node.WorldPosition();
    Vec3 scale = node.LossyScale();
    Vec2 size = node.Size();
    // Absolute scales keep `lo` below `hi` for a mirrored node.
    Vec2 half{size.x * std::abs(scale.x) * 0.5f, size.y * std::abs(scale.y) * 0.5f};
    Vec2 lo{centre.x - half.x, centre.y - half.y};
    Vec2 hi{centre.x + half.x, centre.y + half.y};
    if (Canvas* canvas = Of(node)) {
        lo = canvas->WorldToScreen(lo);
        hi = canvas->WorldToScreen(hi);
    } else if (Camera* cam = Camera::Main(node.world())) {
        lo = cam->WorldToScreenPoint(lo).xy();
        hi = cam->WorldToScreenPoint(hi).xy();
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 Canvas::ScreenPointOf(const Node& node) {
    return ScreenRectOf(node).Center();
}

}  // namespace talvo
