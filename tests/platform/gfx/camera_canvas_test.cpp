/*
 * Checks how positions map between world, viewport, screen and canvas, and how canvases follow the
 * window size. GraphScreen holds one camera on a 1920 x 1080 screen; its tests convert points and
 * then place the same image on a camera canvas and on an overlay canvas to see both land on the
 * same pixels. The scaler and resize tests change the window size, run a frame and measure the
 * result. The last test covers which camera counts as the main one.
 */
#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/gfx/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

// The graph layout's numbers: a 1920 x 1080 canvas over a camera that shows x -9.6..9.6 and
// y -5.4..5.4, so one world unit is 100 canvas units.
struct GraphScreen : ::testing::Test {
    // Declared before camera, which is created in this world while the members are set up in
    // order.
    TestWorld tw;
    // 5.4 is half the visible height; half the width follows from the screen shape: 5.4 * 1920 /
    // 1080 = 9.6.
    Camera& camera = ui_scene::AddCamera(tw.world(), 5.4f);

    // World to canvas position, through the viewport as the graph code does it.
    Vec2 WorldToCanvas(Vec2 w) {
        Vec3 v = camera.WorldToViewportPoint({w.x, w.y, 0});
        // The viewport runs from 0 to 1 from the bottom left, the canvas from its centre. World x
        // -8 is (-8 + 9.6) / 19.2 = 1/12 of the width, so 160 - 960 = -800.
        return {v.x * 1920 - 960, v.y * 1080 - 540};
    }
};

TEST_F(GraphScreen, ConversionsBetweenScreenViewportAndWorld) {
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 0}).xy(), {-9.6f, -5.4f});
    ExpectNear(camera.ScreenToWorldPoint({1920, 1080, 0}).xy(), {9.6f, 5.4f});
    ExpectNear(camera.ScreenToWorldPoint({960, 540, 0}).xy(), {0, 0});
    // 100 pixels a unit from the bottom left corner: (-8 + 9.6) * 100 = 160 and (-4 + 5.4) * 100 =
    // 140.
    ExpectNear(camera.WorldToScreenPoint({-8, -4, 0}).xy(), {160, 140});
    ExpectNear(camera.ScreenToViewportPoint({480, 270, 0}).xy(), {0.25f, 0.25f});
    ExpectNear(camera.ViewportToScreenPoint({0.5f, 1, 0}).xy(), {960, 1080});
    ExpectNear(camera.ViewportToWorldPoint({1, 0, 0}).xy(), {9.6f, -5.4f});
    // Round trip.
    Vec3 back = camera.WorldToViewportPoint(camera.ViewportToWorldPoint({0.3f, 0.7f, 0}));
    ExpectNear(back.xy(), {0.3f, 0.7f});
}

TEST_F(GraphScreen, GridOriginAndSubdivisionsInCanvasUnits) {
    Vec2 origin = WorldToCanvas({-8, -4});
    ExpectNear(origin, {-800, -400});
    // width 8 over 4 labels, height 6 over 3 labels: 200 canvas units each.
    EXPECT_NEAR(WorldToCanvas({-8 + 2, -4}).x - origin.x, 200, kEps);
    EXPECT_NEAR(WorldToCanvas({-8, -4 + 2}).y - origin.y, 200, kEps);
    // The clamp range of a handle: x -800..0, y -400..200.
    EXPECT_NEAR(WorldToCanvas({-8 + 8, -4}).x, 0, kEps);
    EXPECT_NEAR(WorldToCanvas({-8, -4 + 6}).y, 200, kEps);
}

TEST_F(GraphScreen, CameraCanvasFillsTheViewAndOverlayCanvasIsInPixels) {
    Canvas& cam = ui_scene::AddCanvas(tw.world(), "CameraCanvas", &camera);
    Image& onCam = ui_scene::AddImage(cam.node(), "Dot", {-800, -400}, {40, 40});
    Canvas& overlay = ui_scene::AddCanvas(tw.world(), "Overlay");
    Image& onOverlay = ui_scene::AddImage(overlay.node(), "Dot", {-800, -400}, {40, 40});
    tw.Step();

    EXPECT_EQ(cam.node().Size(), (Vec2{1920, 1080}));
    // On a camera canvas, world positions are in camera units: -800 / 100 = -8.
    ExpectNear(onCam.node().WorldPosition().xy(), {-8, -4});
    // On an overlay canvas, world positions are pixels: 960 - 800 = 160 and 540 - 400 = 140.
    ExpectNear(onOverlay.node().WorldPosition().xy(), {160, 140});
    // Both land on the same pixels.
    Rect a = Canvas::ScreenRectOf(onCam.node());
    Rect b = Canvas::ScreenRectOf(onOverlay.node());
    // The rect starts at the lower left corner, half of the 40-pixel size away from the centre:
    // 160 - 20 and 140 - 20.
    ExpectNear({a.x, a.y}, {140, 120});
    ExpectNear({a.width, a.height}, {40, 40});
    ExpectNear({b.x, b.y}, {a.x, a.y});
    ExpectNear(cam.ScreenToWorld({160, 140}).xy(), {-8, -4});
}

TEST(CanvasScaler, KeepsTheReferenceResolutionOnAnyWindow) {
    struct Case {
        Vec2 screen;
        // 0 follows the width, 1 the height, and values between blend the two ratios.
        float match;
        float scale;
    };
    // A 2400 x 1080 window is 1.25 times the reference width and 1 times its height. Halfway, the
    // two are blended as a geometric mean: the square root of 1.25 * 1 is 1.118034, not the 1.125
    // of a plain average.
    const Case cases[] =
        {
            {{1920, 1080}, 0.5f, 1}, {{1280, 720}, 0.5f, 2.0f / 3}, {{3840, 2160}, 0, 2},
            {{2400, 1080}, 1, 1},    {{2400, 1080}, 0, 1.25f},      {{2400, 1080}, 0.5f, 1.118034f},
            {{0, 0}, 0.5f, 1},  // a minimised window: no division by zero
        };
    for (const Case& c : cases) {
        TestWorld tw;
        tw->SetScreenSize(c.screen);
        Canvas& canvas = ui_scene::AddCanvas(tw.world());
        canvas.node().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        tw.Step();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // An empty window has no area to compare, so only its scale of 1 is checked.
        if (c.screen.x > 0) {
            // The canvas covers the window, and a world position is a pixel.
            Rect r = Canvas::ScreenRectOf(canvas.node());
            EXPECT_NEAR(r.width, c.screen.x, 0.01f);
            EXPECT_NEAR(r.height, c.screen.y, 0.01f);
            Image& img = ui_scene::AddImage(canvas.node(), "Corner", {100, 0}, {10, 10});
            // The offset is in canvas units and gets scaled, while the centre is in pixels: 2400 /
            // 2 + 100 * 1.25 = 1325 for a match of 0.
            EXPECT_NEAR(img.node().WorldPosition().x, c.screen.x / 2 + 100 * c.scale, 0.01f);
        }
    }
}

TEST(CanvasLayout, CanvasFollowsAWindowResize) {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    // Centred at 910 and 100 wide, so its right edge is at 960, the edge of the 1920-wide canvas.
    Image& img = ui_scene::AddImage(canvas.node(), "Right", {960 - 50, 0}, {100, 100});
    tw->SetScreenSize({960, 540});
    tw.Step();
    Rect r = Canvas::ScreenRectOf(img.node());
    // At half scale the image shrinks from 100 to 50 pixels but still touches the right edge of
    // the window.
    EXPECT_NEAR(r.x + r.width, 960, 0.01f);
    EXPECT_NEAR(r.width, 50, 0.01f);
}

TEST(CameraMain, PrefersTheTaggedActiveCamera) {
    TestWorld tw;
    EXPECT_EQ(Camera::Main(tw.world()), nullptr);
    Node& other = tw->CreateNode("Other");
    auto& first = other.AddComponent<Camera>();
    // Without a preferred camera, any active one is better than none.
    EXPECT_EQ(Camera::Main(tw.world()), &first);
    Camera& main = ui_scene::AddCamera(tw.world());
    // Chosen although the other camera was there first.
    EXPECT_EQ(Camera::Main(tw.world()), &main);
    main.node().SetActive(false);
    // An inactive node's camera is passed over, so the choice falls back to the first one.
    EXPECT_EQ(Camera::Main(tw.world()), &first);
}

}  // namespace
}  // namespace talvo
