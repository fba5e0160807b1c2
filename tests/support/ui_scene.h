#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace talvo {

class Camera;
class Canvas;
class Image;
class Node;

/// Small builders for widget tests: a camera, canvases and plain image nodes.
namespace ui_scene {

/// A camera tagged "MainCamera" at the origin, `orthographicSize` half the view height.
Camera& AddCamera(World& world, float orthographicSize = 5.4f);
/// A root canvas with a 1920 x 1080 scaler (overlay, or filling `camera`'s view).
Canvas& AddCanvas(World& world, const std::string& name = "Canvas", Camera* camera = nullptr,
                  int sortingOrder = 0);
/// A node with an image of `size` at `position` (anchored, from the parent's centre).
Image& AddImage(Node& parent, const std::string& name, Vec2 position, Vec2 size);

}  // namespace ui_scene

}  // namespace talvo
