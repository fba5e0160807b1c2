// On a still screen the loop sleeps until the next thing due instead of stepping every frame.

#include <gtest/gtest.h>

#include <cstdlib>

#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "support/test_world.h"

namespace talvo {
namespace {

class QuitLater : public Component {
  public:
    Routine Run() {
        co_await Wait(0.5);
        world().app().Quit();
    }
};

TEST(IdleLoop, AStillScreenRunsOnlyTheFramesWithSomethingDue) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlContext sdl(SdlContext::Video);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    SdlWindow window;
    WindowOptions options;
    options.vsync = false;
    options.renderer = RendererChoice::Software;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    FontLibrary fonts;
    fonts.Load({});

    TestWorld world;
    world->SetScreenSize(window.PixelSize());
    QuitLater& quit = world->CreateNode("quit").AddComponent<QuitLater>();
    world.Step();
    quit.StartRoutine(quit.Run());
    GameLoop loop(world.world(), window, fonts);
    loop.Run({});
    EXPECT_TRUE(world->app().QuitRequested());
    EXPECT_GE(world.time(), 0.5) << "the wait ran its length on the clock";
    // Thirty frames went by: the first ones, their settling and the one the wait ends in ran.
    EXPECT_LT(loop.framesStepped(), 12);
}

}  // namespace
}  // namespace talvo
