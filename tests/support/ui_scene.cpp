/*
 * Builds the camera, canvas and image nodes that widget tests start from. Each builder creates a
 * node in the given world, adds its components and returns the one the test works with, so the
 * caller can adjust it further.
 */
#include "support/ui_scene.h"

#include "platform/core/node.h"
#include "platform/gfx/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"

namespace talvo::ui_scene {

Camera& AddCamera(World& world, float orthographicSize) {
    Node& node = world.CreateNode("Main Camera");
    node.SetTag("MainCamera");
    auto& camera = node.AddComponent<Camera>();
    camera.orthographicSize = orthographicSize;
    return camera;
}

Canvas& AddCanvas(World& world, const std::string& name, Camera* camera, int sortingOrder) {
    Node& node = world.CreateNode(name);
    node.AddComponent<CanvasScaler>();
    auto& canvas = node.AddComponent<Canvas>();
    if (camera) {
        canvas.renderMode = CanvasRenderMode::ScreenSpaceCamera;
        canvas.worldCamera = camera;
    }
    canvas.sortingOrder = sortingOrder;
    // Fit runs last, once the scaler, render mode and camera are in place; a change to them after
    // this would come too late for it.
    canvas.Fit();
    return canvas;
}

Image& AddImage(Node& parent, const std::string& name, Vec2 position, Vec2 size) {
    Node& node = parent.world().CreateNode(name, &parent);
    node.rect().anchoredPosition = position;
    node.rect().sizeDelta = size;
    return node.AddComponent<Image>();
}

}  // namespace talvo::ui_scene
