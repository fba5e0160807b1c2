#include <gtest/gtest.h>

#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/software_canvas.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/layer/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// A fixture scene on a 1920 x 1080 canvas, drawn at half size: a half-filled bar, a pie at
// three quarters, a label.
TEST(SceneShot, AFixtureSceneHasItsPixelsWhereTheWidgetsAre) {
    SdlContext sdl(SdlContext::None);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    FontLibrary fonts;
    ASSERT_TRUE(fonts.Load({}));

    World world(WorldOptions{.seed = 1});
    RegisterPlatformTypes(world.types());
    world.SetScreenSize({960, 540});
    Canvas& canvas = ui_scene::AddCanvas(world);
    Image& bar = ui_scene::AddImage(canvas.node(), "Bar", {-600, 200}, {400, 200});
    bar.color = {1, 0, 0, 1};
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.5f);
    Image& pie = ui_scene::AddImage(canvas.node(), "Pie", {0, 200}, {300, 300});
    pie.color = {0, 0, 1, 1};
    pie.type = ImageType::Filled;
    pie.fillMethod = FillMethod::Radial360;
    pie.fillOrigin = 0;
    pie.SetFillAmount(0.75f);
    Node& labelNode = world.CreateNode("Label", &canvas.node());
    labelNode.rect().anchoredPosition = {0, -250};
    labelNode.rect().sizeDelta = {800, 200};
    Text& label = labelNode.AddComponent<Text>();
    label.text = "Hello";
    label.fontSize = 80;
    label.color = {1, 1, 1, 1};
    world.Step(1.0 / 60);

    SoftwareCanvas picture(960, 540, fonts);
    picture.Draw(BuildDrawList(world));
    // Half scale, y from the top: the bar spans x 80..280, y 120..220, filled on its left half.
    EXPECT_EQ(picture.Pixel(130, 170), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.Pixel(230, 170), (Pixel{0, 0, 0, 255}));
    // The pie spans x 405..555, y 95..245; clockwise from the bottom, its lower right stays empty.
    EXPECT_EQ(picture.Pixel(440, 130), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(picture.Pixel(520, 130), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(picture.Pixel(440, 210), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(picture.Pixel(520, 210), (Pixel{0, 0, 0, 255}));
    // The label's ink sits inside its rect (x 280..680, y 345..445), centred, 40 px type.
    int left = 960, right = -1, top = 540, bottom = -1;
    for (int y = 250; y < 540; ++y)
        for (int x = 0; x < 960; ++x)
            if (picture.Pixel(x, y)[0] > 128 && picture.Pixel(x, y)[2] > 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text";
    EXPECT_GE(left, 280);
    EXPECT_LE(right, 680);
    EXPECT_GE(top, 345);
    EXPECT_LE(bottom, 445);
    EXPECT_NEAR((left + right) / 2.0, 480, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 395, 10);
    EXPECT_GT(right - left, 60);  // five letters at 40 px
    EXPECT_LT(right - left, 140);
}

}  // namespace
}  // namespace talvo
