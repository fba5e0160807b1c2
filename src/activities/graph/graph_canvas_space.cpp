/*
 * Converts through screen pixels in both directions: the main camera links world to screen, and
 * the canvas's rectangle on the screen links pixels to centred canvas units. World z is dropped on
 * the way.
 */
#include "activities/graph/graph_canvas_space.h"

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/ui/canvas.h"

namespace talvo {

GraphCanvasSpace::GraphCanvasSpace(const Node* canvas) : canvas_(canvas) {}

Vec2 GraphCanvasSpace::HalfSize() const {
    if (!canvas_) return {0, 0};
    Vec2 size = canvas_->Size();
    return {size.x * 0.5f, size.y * 0.5f};
}

Vec2 GraphCanvasSpace::ScreenToCanvas(Vec2 screen) const {
    if (!canvas_) return screen;
    Rect r = Canvas::ScreenRectOf(*canvas_);
    Vec2 size = canvas_->Size();
    if (r.width <= 0 || r.height <= 0) return {0, 0};
    // With the rectangle starting at pixel 100 and 800 pixels wide, on a canvas 1600 wide, pixel
    // 300 becomes 200 / 800 * 1600 - 800 = -400.
    return {(screen.x - r.x) / r.width * size.x - size.x * 0.5f,
            (screen.y - r.y) / r.height * size.y - size.y * 0.5f};
}

Vec2 GraphCanvasSpace::WorldToCanvas(Vec3 world) const {
    Camera* camera = canvas_ ? Camera::Main(canvas_->world()) : nullptr;
    if (!camera) return world.xy();
    Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return ScreenToCanvas(screen.xy());
}

Vec3 GraphCanvasSpace::CanvasToWorld(Vec2 c) const {
    Camera* camera = canvas_ ? Camera::Main(canvas_->world()) : nullptr;
    if (!camera) return {c.x, c.y, 0};
    Rect r = Canvas::ScreenRectOf(*canvas_);
    Vec2 size = canvas_->Size();
    if (size.x <= 0 || size.y <= 0) return {0, 0, 0};
    // Undoes ScreenToCanvas: with the same numbers, -400 becomes 100 + 400 / 1600 * 800 = 300.
    Vec2 screen{r.x + (c.x + size.x * 0.5f) / size.x * r.width,
                r.y + (c.y + size.y * 0.5f) / size.y * r.height};
    Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

}  // namespace talvo
