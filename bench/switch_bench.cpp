// A scene switch as the window draws it: SDL's software renderer in a 1280 x 720 window of
// the dummy video driver, each frame stepped and presented as GameLoop does. The switch goes
// back and forth between two scenes through the loader, as a tap does; each iteration is one
// switch. "Arrival" is the frame the new scene arrives on (under its cover), "Fade" the
// slowest of the cover's fade frames after it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench_pack.h"
#include "flow/loading_manager.h"
#include "front/sdl/font_library.h"
#include "front/sdl/game_loop.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/sdl_window.h"
#include "platform/core/world.h"

namespace talvo {
namespace {

enum class SwitchFrame { Arrival, Fade };

struct Window {
    Window() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        fonts.Load({BenchPackFolder() + "/fonts"});
        WindowOptions options;
        options.vsync = false;
        options.renderer = RendererChoice::Software;
        std::string error;
        open = sdl.ok() && window.Open(options, error);
    }
    SdlContext sdl{SdlContext::Video};
    SdlWindow window;
    FontLibrary fonts;
    bool open = false;
};

// One frame stepped and presented; its seconds.
double Frame(World& world, GameLoop& loop) {
    auto start = std::chrono::steady_clock::now();
    world.SetScreenSize({1280, 720});
    world.Step(kBenchFrame);
    loop.Present();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Switch(benchmark::State& state, SwitchFrame measured, const char* from, const char* to) {
    Window window;
    if (!window.open) {
        state.SkipWithError("no window");
        return;
    }
    auto world = BenchWorld();
    GameLoop loop(*world, window.window, window.fonts);
    world->scenes().LoadAsync(from);
    for (int i = 0; i < 120; ++i) Frame(*world, loop);
    if (!LoadingManager::instance) {
        state.SkipWithError("no loader");
        return;
    }
    bool there = false;
    for (auto _ : state) {
        const std::string target = there ? from : to;
        there = !there;
        // Asked between frames, the load is done at the start of the next one: that frame is
        // the one a tap's load arrives on.
        LoadingManager::Load(*world, target);
        double arrival = Frame(*world, loop);
        if (world->activeScene().name() != target) {
            state.SkipWithError("the scene did not arrive on the next frame");
            return;
        }
        double slowestFade = 0;
        // The cover clears in ten steps of 0.02 s: 20 frames.
        for (int i = 0; i < 22; ++i) slowestFade = std::max(slowestFade, Frame(*world, loop));
        state.SetIterationTime(measured == SwitchFrame::Arrival ? arrival : slowestFade);
    }
}
BENCHMARK_CAPTURE(BM_Switch, MenuArrival, SwitchFrame::Arrival, "CategorySelectionScreen",
                  "MathSelectionScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Switch, MenuFade, SwitchFrame::Fade, "CategorySelectionScreen", "MathSelectionScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Switch, ActivityArrival, SwitchFrame::Arrival, "MathSelectionScreen",
                  "MCOneImageFourChoices")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Switch, ActivityFade, SwitchFrame::Fade, "MathSelectionScreen", "MCOneImageFourChoices")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvo
