// On a still screen the loop sleeps until the next thing due instead of stepping every frame;
// whatever may have cost the window its picture has it drawn whole again.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "front/sdl/draw_list_renderer.h"
#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_window.h"
#include "support/dummy_window.h"
#include "support/test_world.h"

namespace talvo {
namespace {

// Gives the loop exactly one thing to wait for: nothing visible changes for half a second, then
// the quit request ends Run().
class QuitLater : public Component {
  public:
    Routine Run() {
        co_await Wait(0.5);
        world().app().Quit();
    }
};

// A software-drawn window without vsync: frames come when the loop asks.
struct Window : DummyWindow {
    Window() : DummyWindow(Options()) {}
    static WindowOptions Options() {
        WindowOptions options;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        return options;
    }
};

TEST(GameLoop, AStillScreenRunsOnlyTheFramesWithSomethingDue) {
    Window w;
    ASSERT_TRUE(w.Opened());
    SdlWindow& window = w.window;
    FontLibrary& fonts = w.fonts;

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

TEST(GameLoop, ALostPictureIsDrawnWhole) {
    Window w;
    ASSERT_TRUE(w.Opened());
    TestWorld world;
    world->SetScreenSize(w.window.PixelSize());
    GameLoop loop(world.world(), w.window, w.fonts);
    ASSERT_TRUE(loop.Present());
    struct Loss {
        const char* name;
        SDL_Event event;
    };
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto event = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const std::vector<Loss> losses = {
        {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED)},
        {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)},
        {"render targets reset", event(SDL_RENDER_TARGETS_RESET)},
        {"device reset", event(SDL_RENDER_DEVICE_RESET)},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        EXPECT_FALSE(loop.Present()) << "nothing changed";
        SDL_Event e = loss.event;
        SDL_PushEvent(&e);
        loop.PumpEvents({});
        ASSERT_TRUE(loop.Present());
        EXPECT_TRUE(loop.renderer().drewWhole());
    }
}

// A loop running late catches up the frames it owes in one pass; stepping one frame a pass,
// what comes in after a frame (an event a test pushes) is handled before the next frame,
// however late the loop runs. Each frame here takes longer than two, as under a heavy load.
TEST(GameLoop, SteppingOneFrameAPassHandlesWhatCameAfterAFrameBeforeTheNext) {
    Window w;
    ASSERT_TRUE(w.Opened());
    for (LoopStepping stepping : {LoopStepping::CatchUp, LoopStepping::OneFramePerPass}) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the last run's last key
        TestWorld world;
        world->SetScreenSize(w.window.PixelSize());
        GameLoop loop(world.world(), w.window, w.fonts);
        LoopOptions options;
        options.maxFrames = 8;
        options.stepping = stepping;
        std::vector<std::int64_t> pushed, handled;  // frames stepped when each key came and went in
        options.onKey = [&](Key, KeyModifiers) { handled.push_back(loop.framesStepped()); };
        options.onFrame = [&] {
            SDL_Delay(40);
            pushed.push_back(loop.framesStepped());
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_TAB;
            SDL_PushEvent(&e);
        };
        loop.Run(options);
        pushed.resize(handled.size());  // the last frame's key comes after the run
        if (stepping == LoopStepping::CatchUp)
            EXPECT_NE(handled, pushed) << "a late loop catches up frames in one pass";
        else
            EXPECT_EQ(handled, pushed) << "each key before the next frame";
        EXPECT_GE(handled.size(), 4u);
    }
}

}  // namespace
}  // namespace talvo
