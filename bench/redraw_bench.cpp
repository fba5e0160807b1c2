// Frames drawn as the software window draws them, at 1280 x 720 into an off-screen picture:
// the world stepped, its draw list built, what changed found and drawn. "Whole" draws every
// frame entirely, as the window did before it redrew only what changed.

#include <benchmark/benchmark.h>

#include <memory>

#include "activities/game_types.h"
#include "activities/hands_on/friction_gm.h"
#include "authoring/content_store.h"
#include "bench_pack.h"
#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/software_canvas.h"
#include "platform/anim/tweens.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace talvo {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

enum class Redraw { Changed, Whole };

struct Screen {
    Screen() { fonts.Load({TALVO_SOURCE_DIR "/content/demo/fonts"}); }
    SdlContext sdl{SdlContext::None};
    FontLibrary fonts;
    SoftwareCanvas canvas{kWidth, kHeight, fonts};
};

// A world playing `scene` on a 1280 x 720 window, its welcome panel put away.
std::unique_ptr<World> Play(const char* scene) {
    auto world = BenchWorld();
    world->SetScreenSize({kWidth, kHeight});
    world->scenes().LoadAsync(scene);
    StepFrames(*world, 120);
    PutAwayWelcomePanel(*world);
    StepFrames(*world, 30);
    return world;
}

// Steps and draws a frame; the share of the picture drawn.
double Draw(Screen& screen, World& world, Redraw redraw) {
    world.Step(kBenchFrame);
    DrawList list = BuildDrawList(world);
    if (redraw == Redraw::Whole) {
        screen.canvas.Draw(list);
        return 1;
    }
    double area = 0;
    for (const SDL_Rect& r : screen.canvas.DrawChanges(list)) area += static_cast<double>(r.w) * r.h;
    return area / (kWidth * kHeight);
}

void Report(benchmark::State& state, double drawn) {
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

// A moon phase dragged out of its tray over the board, as a finger does.
void BM_DragFrame(benchmark::State& state, Redraw redraw) {
    Screen screen;
    auto world = Play("PatternsOfTheMoon");
    Node* tray = world->FindWithTag("GameCanvas")->Find("Tray");
    if (!tray || tray->ChildCount() == 0) {
        state.SkipWithError("nothing to drag");
        return;
    }
    EventSystem& events = world->System<EventSystem>();
    Vec2 from = Canvas::ScreenPointOf(*tray->Child(0));
    events.PointerDown(from);
    Draw(screen, *world, redraw);
    int k = 0;
    double drawn = 0;
    for (auto _ : state) {
        float dx = static_cast<float>((k++ % 40) - 20) * 8;
        events.PointerMove(from + Vec2{dx + 20, 40});
        drawn += Draw(screen, *world, redraw);
    }
    Report(state, drawn);
}
BENCHMARK_CAPTURE(BM_DragFrame, Changed, Redraw::Changed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DragFrame, Whole, Redraw::Whole)->Unit(benchmark::kMillisecond);

// The friction box and its strip sliding from side to side, pushed again whenever they stop.
void BM_SlideFrame(benchmark::State& state, Redraw redraw) {
    Screen screen;
    auto world = Play("Friction");
    FrictionGM* gm = world->FindFirstObjectOfType<FrictionGM>();
    if (!gm) {
        state.SkipWithError("no friction activity");
        return;
    }
    Draw(screen, *world, redraw);
    bool left = true;
    double drawn = 0;
    for (auto _ : state) {
        if (!gm->IsMoving()) {
            left ? gm->FrictionMoveLeft() : gm->FrictionMoveRight();
            left = !left;
        }
        drawn += Draw(screen, *world, redraw);
    }
    Report(state, drawn);
}
BENCHMARK_CAPTURE(BM_SlideFrame, Changed, Redraw::Changed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SlideFrame, Whole, Redraw::Whole)->Unit(benchmark::kMillisecond);

// The question picture shaking, as a wrong answer does.
void BM_ShakeFrame(benchmark::State& state, Redraw redraw) {
    Screen screen;
    auto world = Play("MCOneImageFourChoices");
    Node* canvas = world->FindWithTag("GameCanvas");
    Node* choice = canvas ? canvas->Find("QuestionPicture") : nullptr;
    if (!choice || choice->ChildCount() == 0) {
        state.SkipWithError("no choice to shake");
        return;
    }
    Node& shaken = *choice->Child(0);
    Draw(screen, *world, redraw);
    double drawn = 0;
    for (auto _ : state) {
        if (world->System<Tweens>().ActiveCount() == 0) TweenShakePosition(shaken, 0.5f, {20, 0, 0});
        drawn += Draw(screen, *world, redraw);
    }
    Report(state, drawn);
}
BENCHMARK_CAPTURE(BM_ShakeFrame, Changed, Redraw::Changed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShakeFrame, Whole, Redraw::Whole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvo
