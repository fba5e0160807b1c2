// A window that waits for its first picture stays hidden until the game loop presents one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "support/test_world.h"

namespace talvo {
namespace {

// Asks SDL for the live flag instead of relying on the options the window was opened with.
bool Hidden(const SdlWindow& window) {
    return (SDL_GetWindowFlags(window.window()) & SDL_WINDOW_HIDDEN) != 0;
}

// Both modes run the same steps, so the window shown at once serves as the control: it is visible
// before and after, while the waiting one changes only at Present.
TEST(FirstFrameWindow, ShowsOnlyWithItsFirstPicture) {
    // Has to come before the context, as SDL picks its video driver when video starts. The final 0
    // keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlContext sdl(SdlContext::Video);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    for (WindowShown shown : {WindowShown::AtOnce, WindowShown::WithFirstFrame}) {
        SdlWindow window;
        WindowOptions options;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        options.shown = shown;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        EXPECT_EQ(Hidden(window), shown == WindowShown::WithFirstFrame);

        TestWorld world;
        world->SetScreenSize(window.PixelSize());
        FontLibrary fonts;
        fonts.Load({});
        GameLoop loop(world.world(), window, fonts);
        constexpr bool kForce = true;  // draw though nothing changed
        EXPECT_TRUE(loop.Present(kForce));
        EXPECT_FALSE(Hidden(window));
    }
}

}  // namespace
}  // namespace talvo
