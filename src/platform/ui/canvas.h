#pragma once

#include "platform/core/component.h"
#include "platform/core/field.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/gfx/camera.h"
#include "platform/ui/layout_hook.h"

namespace talvo {

class Node;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
TALVO_ENUM_NAMES(CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");

/// The root of a widget tree. Each layout pass it places its node so the canvas spans its
/// scaler's reference resolution scaled to the screen: in overlay mode a world position is a
/// screen pixel; in camera mode the canvas fills `worldCamera`'s view (world units).
class Canvas : public Component, public LayoutHook {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    /// Higher draws on top (and is hit first).
    int sortingOrder = 0;

    void Awake() override;
    void OnLayout() override { Fit(); }

    /// Places the canvas node for the current screen size.
    void Fit();
    /// Layout units to screen pixels (the scaler's factor).
    float ScaleFactor() const;
    /// The camera of a camera canvas; null for overlay or when the camera is gone.
    Camera* RenderCamera() const;

    /// The affine map from this canvas's world units to screen pixels: screen = world * k + b.
    void ScreenMapping(float& k, Vec2& b) const;
    /// A world point under this canvas to screen pixels, and back.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    /// The root canvas of a node (the outermost canvas above it), or null.
    static Canvas* Of(const Node& node);
    /// The node's rectangle on screen (pixels, lower left origin). For a node under no canvas
    /// the rectangle goes through the main camera (world units to pixels).
    static Rect ScreenRectOf(const Node& node);
    /// The node's centre on screen.
    static Vec2 ScreenPointOf(const Node& node);

    template <class V>
    void Fields(V& v) {
        v("renderMode", renderMode);
        v("worldCamera", worldCamera);
        v("sortingOrder", sortingOrder);
    }
};

}  // namespace talvo
