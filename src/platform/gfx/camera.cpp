#include "platform/gfx/camera.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace talvo {

namespace {

/// Whether a component's dynamic type is a camera, worked out once per C++ type: the search
/// below runs every frame and needs no dynamic_cast per component.
class CameraTypes : public WorldSystem {
  public:
    explicit CameraTypes(World&) {}
    bool Is(const Component& component) {
        const std::type_info* type = &typeid(component);
        for (auto& [t, camera] : cache_)
            if (t == type) return camera;
        bool camera = dynamic_cast<const Camera*>(&component) != nullptr;
        cache_.emplace_back(type, camera);
        return camera;
    }

  private:
    std::vector<std::pair<const std::type_info*, bool>> cache_;
};

// Active subtrees only, in tree order; true once the tagged camera is found.
bool FindCamera(Node& node, CameraTypes& kinds, Camera*& first, Camera*& tagged) {
    if (!node.activeSelf()) return false;
    for (auto& c : node.Components()) {
        if (!kinds.Is(*c) || !c->enabled() || c->IsDestroyPending()) continue;
        auto* cam = static_cast<Camera*>(c.get());
        if (!first) first = cam;
        if (node.tag() == "MainCamera") {
            tagged = cam;
            return true;
        }
    }
    for (auto& child : node.Children())
        if (FindCamera(*child, kinds, first, tagged)) return true;
    return false;
}

}  // namespace

Camera* Camera::Main(World& world) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    CameraTypes& kinds = world.System<CameraTypes>();
    for (Scene* scene : {&world.activeScene(), &world.survivors()})
        for (auto& root : scene->Roots())
            if (FindCamera(*root, kinds, first, tagged)) return tagged;
    return first;
}

Vec2 Camera::ScreenSize() const {
    Vec2 s = node().world().screenSize();
    // Callers divide by both sides, so neither may be zero.
    if (s.x <= 0 || s.y <= 0) return {1, 1};  // a window being minimised still maps somewhere
    return s;
}

Vec2 Camera::ViewSize() const {
    Vec2 s = ScreenSize();
    float h = orthographicSize * 2;
    float aspect = s.x / s.y;
    // With size 5 and reference 2 on a 1000 by 1000 screen, h is 10 and w is 20, giving a 20 by 20
    // view. Dividing by the real aspect keeps the view in the screen's proportions.
    if (referenceAspect > 0 && aspect < referenceAspect) {
        float w = h * referenceAspect;
        return {w, w / aspect};
    }
    return {h * aspect, h};
}

Rect Camera::ViewRect() const {
    Vec2 v = ViewSize();
    Vec3 c = node().WorldPosition();
    return {c.x - v.x * 0.5f, c.y - v.y * 0.5f, v.x, v.y};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Vec2 s = ScreenSize();
    return {screen.x / s.x, screen.y / s.y, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Vec2 s = ScreenSize();
    return {viewport.x * s.x, viewport.y * s.y, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Rect r = ViewRect();
    // The z of a viewport point is a depth in front of the camera.
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, node().WorldPosition().z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Rect r = ViewRect();
    return {(world.x - r.x) / r.width, (world.y - r.y) / r.height, world.z - node().WorldPosition().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace talvo
