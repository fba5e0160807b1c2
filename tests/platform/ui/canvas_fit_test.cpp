// Fitting a 1920 x 1080 reference area into windows of any shape: the scaler's modes, elements
// anchored to the canvas edges, a covering background and a camera that keeps its width.

#include <gtest/gtest.h>

#include "platform/core/node.h"
#include "platform/gfx/camera.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

TEST(CanvasScaler, ModesTurnTheWindowIntoOneScale) {
    struct Case {
        ScreenMatchMode mode;
        Vec2 screen;
        float scale;
    } cases[] = {
        {ScreenMatchMode::Expand, {1920, 1080}, 1},
        {ScreenMatchMode::Expand, {1024, 768}, 1024.0f / 1920},
        {ScreenMatchMode::Expand, {1600, 500}, 500.0f / 1080},
        {ScreenMatchMode::Expand, {720, 1280}, 0.375f},
        {ScreenMatchMode::Shrink, {1024, 768}, 768.0f / 1080},
        {ScreenMatchMode::Shrink, {720, 1280}, 1280.0f / 1080},
        {ScreenMatchMode::MatchWidthOrHeight, {3840, 540}, 1},  // 2x wider, 2x shorter at match 0.5
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

struct Fitted : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());

    void SetUp() override {
        canvas.node().GetComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;
    }
    void Resize(Vec2 screen) {
        tw->SetScreenSize(screen);
        tw.Step();
    }
};

TEST_F(Fitted, ReferenceAreaStaysWholeAndEdgeAnchorsFollowTheWindow) {
    // A button at the reference area's right edge, and one anchored to the canvas's upper right.
    Image& centred = ui_scene::AddImage(canvas.node(), "Centred", {860, 0}, {200, 200});
    Image& corner = ui_scene::AddImage(canvas.node(), "Corner", {-100, -100}, {200, 200});
    corner.node().rect().anchorMin = corner.node().rect().anchorMax = {1, 1};
    for (Vec2 screen : {Vec2{1024, 768}, Vec2{720, 1280}, Vec2{2560, 1080}, Vec2{1600, 500}}) {
        Resize(screen);
        float k = std::min(screen.x / 1920, screen.y / 1080);
        Rect c = Canvas::ScreenRectOf(centred.node());
        // Centred placement keeps the reference layout, scaled, around the window's centre.
        EXPECT_NEAR(c.Center().x, screen.x / 2 + 860 * k, 0.01f);
        EXPECT_NEAR(c.width, 200 * k, 0.01f);
        EXPECT_LE(c.x + c.width, screen.x + 0.01f);
        // The anchored one keeps its distance to the window's corner.
        Rect r = Canvas::ScreenRectOf(corner.node());
        EXPECT_NEAR(r.x + r.width, screen.x, 0.01f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(r.y + r.height, screen.y, 0.01f);
    }
}

TEST_F(Fitted, EnvelopeBackgroundCoversTheWindowWithoutStretching) {
    Image& bg = ui_scene::AddImage(canvas.node(), "Background", {0, 0}, {100, 100});
    auto& fitter = bg.node().AddComponent<AspectRatioFitter>();
    fitter.aspectRatio = 16.0f / 9.0f;
    for (Vec2 screen : {Vec2{720, 1280}, Vec2{2560, 1080}, Vec2{900, 900}}) {
        Resize(screen);
        Rect r = Canvas::ScreenRectOf(bg.node());
        EXPECT_LE(r.x, 0.01f);
        EXPECT_LE(r.y, 0.01f);
        EXPECT_GE(r.x + r.width, screen.x - 0.01f);
        EXPECT_GE(r.y + r.height, screen.y - 0.01f);
        EXPECT_NEAR(r.width / r.height, 16.0f / 9.0f, 1e-3f);
    }
    fitter.aspectMode = AspectMode::FitInParent;
    Resize({720, 1280});
    Rect r = Canvas::ScreenRectOf(bg.node());
    EXPECT_NEAR(r.width, 720, 0.01f);
    EXPECT_NEAR(r.height, 405, 0.01f);
}

TEST(CameraFit, ReferenceAspectKeepsTheWidthOnNarrowScreens) {
    TestWorld tw;
    Camera& camera = ui_scene::AddCamera(tw.world(), 5.4f);
    camera.referenceAspect = 16.0f / 9.0f;
    tw->SetScreenSize({720, 1280});
    EXPECT_NEAR(camera.ViewSize().x, 19.2f, 1e-3f);
    EXPECT_NEAR(camera.ViewSize().y, 19.2f * 1280 / 720, 1e-3f);
    tw->SetScreenSize({2560, 1080});  // wider than the reference: the height holds
    EXPECT_NEAR(camera.ViewSize().y, 10.8f, 1e-3f);
    camera.referenceAspect = 0;
    tw->SetScreenSize({720, 1280});
    EXPECT_NEAR(camera.ViewSize().y, 10.8f, 1e-3f);
}

}  // namespace
}  // namespace talvo
