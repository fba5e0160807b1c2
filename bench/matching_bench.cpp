#include <benchmark/benchmark.h>

#include <memory>

#include "activities/game_types.h"
#include "activities/kit/welcome_manager.h"
#include "activities/matching/line_handler.h"
#include "authoring/content_store.h"
#include "bench_pack.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace talvo {
namespace {

/// A world in the first scene of the flow, its welcome panel gone.
std::unique_ptr<World> StartMatching(const std::string& flowId) {
    auto world = BenchWorld();
    world->scenes().LoadAsync(BenchPack().info().firstScene);
    StepFrames(*world, 10);
    for (auto* flow : BenchPack().RecordsOf<ScriptableFlow>())
        if (flow->id == flowId && GameManager::instance) GameManager::instance->SetupSelectedFlow(flow);
    StepFrames(*world, 60);
    if (auto* welcome = world->FindFirstObjectOfType<WelcomeManager>()) welcome->StartGameMode();
    StepFrames(*world, 300);
    return world;
}

Node* LeftItem(World& world, int n) {
    Node* canvas = world.FindWithTag("GameCanvas");
    return canvas ? canvas->Find("Left/Left" + std::to_string(n)) : nullptr;
}

// A frame of the words-to-image board (four pictures, four words) with its draw list.
void BM_MatchingFrame(benchmark::State& state) {
    auto world = StartMatching("flows/matching_homes_coats");
    state.SetLabel(world->activeScene().name());
    for (auto _ : state) {
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK(BM_MatchingFrame)->Unit(benchmark::kMicrosecond);

// A frame of a line being drawn: the pointer moves, the line follows, the draw list is made.
void BM_MatchingLineDragFrame(benchmark::State& state) {
    auto world = StartMatching("flows/matching_homes_coats");
    Node* left = LeftItem(*world, 1);
    if (!left) {
        state.SkipWithError("no left item");
        return;
    }
    EventSystem& events = world->System<EventSystem>();
    Vec2 from = Canvas::ScreenPointOf(*left);
    events.PointerDown(from);
    world->Step(kBenchFrame);
    int k = 0;
    for (auto _ : state) {
        ++k;
        events.PointerMove(from + Vec2{200.0f + static_cast<float>(k % 400), static_cast<float>(k % 97)});
        StepAndBuildDrawList(*world);
    }
    state.SetLabel(left->Child(1)->GetComponent<LineHandler>()->CurrentState() == LineHandler::State::Drawing
                       ? "drawing"
                       : "not drawing");
}
BENCHMARK(BM_MatchingLineDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
