// The window's textures follow the scene in play: at a switch, only what the new scene draws stays.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "front/sdl/draw_list_renderer.h"
#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_window.h"
#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/dummy_window.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

// 4 x 4 pixels of 4 bytes make the 64 bytes that the texture totals below count in.
Sprite Picture(const char* path) {
    Sprite sprite(path, 4, 4);
    sprite.SetPixels(std::vector<std::uint8_t>(64, 180));
    return sprite;
}

TEST(SceneSwitchTextures, OnlyWhatTheNewSceneDrawsStays) {
    WindowOptions options;
    options.vsync = false;
    options.renderer = RendererChoice::Software;
    DummyWindow shown(options);
    ASSERT_TRUE(shown.Opened());
    SdlWindow& window = shown.window;
    FontLibrary& fonts = shown.fonts;

    // The scenes' images point at these sprites, so they are declared before the world and outlive
    // it. Both scenes use the same shared object, which lets its texture carry over.
    Sprite splash = Picture("splash.png"), shared = Picture("button.png"), menu = Picture("menu.png");
    TestWorld world;
    // Null until the Splash builder has run; used only while that scene is in play.
    Image* splashImage = nullptr;
    world->scenes().Register("Splash", [&](World& w) {
        Canvas& canvas = ui_scene::AddCanvas(w);
        splashImage = &ui_scene::AddImage(canvas.node(), "Splash", {-300, 0}, {200, 200});
        splashImage->sprite = &splash;
        ui_scene::AddImage(canvas.node(), "Button", {300, 0}, {200, 200}).sprite = &shared;
    });
    world->scenes().Register("Menu", [&](World& w) {
        Canvas& canvas = ui_scene::AddCanvas(w);
        ui_scene::AddImage(canvas.node(), "Button", {300, 0}, {200, 200}).sprite = &shared;
        ui_scene::AddImage(canvas.node(), "Menu", {-300, 0}, {200, 200}).sprite = &menu;
    });
    GameLoop loop(world.world(), window, fonts);
    const TextureCache& textures = loop.renderer().textures();
    constexpr bool kForce = true;  // each frame drawn, changed or not

    world->scenes().LoadAsync("Splash");
    // The scene must be built by the end of this step: the frame after it draws the scene, and
    // splashImage is dereferenced further down.
    world.Step();
    ASSERT_TRUE(loop.Present(kForce));
    EXPECT_EQ(textures.spriteCount(), 2u);
    // Within a scene a picture hidden for a moment keeps its texture.
    splashImage->node().SetActive(false);
    world.Step();
    ASSERT_TRUE(loop.Present(kForce));
    EXPECT_EQ(textures.spriteCount(), 2u);

    // The count is two before and after the switch, so it cannot show alone that the right texture
    // went. The uploads can: splash, button and menu make 3, and sending the button again would
    // make 4.
    world->scenes().LoadAsync("Menu");
    world.Step();
    ASSERT_TRUE(loop.Present(kForce));
    EXPECT_EQ(textures.spriteCount(), 2u) << "the splash's picture went, the menu's came";
    EXPECT_EQ(textures.spriteUploads(), 3) << "the picture both scenes draw was not uploaded again";
    EXPECT_EQ(textures.bytes(), 2u * 64u);
    // Two textures are 128 bytes. Had the menu's been created while the splash's was still held,
    // the peak would be 3 x 64 = 192.
    EXPECT_EQ(textures.peakBytes(), 2u * 64u) << "the splash's picture went before the menu's came";
}

}  // namespace
}  // namespace talvo
