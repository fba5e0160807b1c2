#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "activities/game_types.h"
#include "activities/graph/graph_coordinates_ui.h"
#include "activities/graph/graph_input_handler.h"
#include "activities/graph/tabs_and_graphs_gm.h"
#include "activities/kit/welcome_manager.h"
#include "authoring/content_store.h"
#include "bench_pack.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/layer/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace talvo {
namespace {

/// The pack's flows, in the store's order.
const std::vector<const ScriptableFlow*>& Flows() {
    static const std::vector<const ScriptableFlow*> flows = BenchPack().RecordsOf<ScriptableFlow>();
    return flows;
}

/// A world playing the first activity of flow `index` (its welcome panel still showing).
std::unique_ptr<World> StartFlow(std::size_t index) {
    auto world = BenchWorld();
    world->scenes().LoadAsync(BenchPack().info().firstScene);
    StepFrames(*world, 10);
    if (index < Flows().size() && GameManager::instance)
        GameManager::instance->SetupSelectedFlow(Flows()[index]);
    StepFrames(*world, 60);
    return world;
}

// One frame (all passes) plus the draw list, in the first activity of each demo flow.
void BM_DemoActivityFrame(benchmark::State& state) {
    auto world = StartFlow(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(world->activeScene().name());
    for (auto _ : state) {
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK(BM_DemoActivityFrame)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// A scene switch without its fade: freeing the old scene, building and waking the new one.
void BM_DemoSceneSwitch(benchmark::State& state) {
    auto world = StartFlow(static_cast<std::size_t>(state.range(0)));
    std::string name = world->activeScene().name();
    state.SetLabel(name);
    for (auto _ : state) {
        world->scenes().LoadAsync(name);
        world->Step(kBenchFrame);
    }
}
BENCHMARK(BM_DemoSceneSwitch)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// The same switch in play, into a scene not read yet: its file, its records and their
// pictures' and sounds' headers are read on the way.
void BM_DemoSwitchToUnreadScene(benchmark::State& state) {
    std::string name = Flows()[static_cast<std::size_t>(state.range(0))]->nameOfScenesInFlow.front();
    state.SetLabel(name);
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<ContentStore>(BenchRecords());
        store->Load(BenchPackFolder(), {}, PackReading::OnDemand);
        auto world = std::make_unique<World>(WorldOptions{7, false});
        RegisterPlatformTypes(world->types());
        RegisterGame({.types = &world->types()});
        store->Install(*world);
        world->scenes().LoadAsync(store->info().firstScene);
        StepFrames(*world, 10);
        if (state.range(1)) {
            world->scenes().Prefetch(name);
            store->SpriteCount();  // waits for the read ahead
        }
        state.ResumeTiming();
        world->scenes().LoadAsync(name);
        world->Step(kBenchFrame);
        state.PauseTiming();
        world.reset();
        store.reset();
        state.ResumeTiming();
    }
}
// Second argument 1: the scene was read ahead while the one before it played.
BENCHMARK(BM_DemoSwitchToUnreadScene)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 8, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

/// The tables-and-graphs scene with its first table filled in and its drawn graph showing.
std::unique_ptr<World> GraphShowing() {
    std::size_t index = 0;
    while (index < Flows().size() && Flows()[index]->id != "flows/graph_tables_graphs") ++index;
    auto world = StartFlow(index);
    auto* gm = world->FindFirstObjectOfType<TabsAndGraphsGM>();
    if (!gm) return world;
    gm->StartTheGame();
    world->Step(kBenchFrame);
    for (auto* row : world->FindObjectsOfType<GraphInputHandler>()) {
        row->labelDropdown->SetValue(row->labelDropdown->IndexOf(row->fieldLabel));
        row->valueInput->SetText(std::to_string(row->fieldValue));
    }
    StepFrames(*world, 10);
    return world;
}

// A frame of the busiest graph scene: the table's rows, the grid, its labels and handles.
void BM_GraphSceneFrame(benchmark::State& state) {
    auto world = GraphShowing();
    state.SetLabel(std::to_string(world->FindObjectsOfType<GraphCoordinatesUI>().size()) + " handles");
    for (auto _ : state) {
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK(BM_GraphSceneFrame)->Unit(benchmark::kMicrosecond);

// A frame while the learner drags a line from the origin handle: the line's end follows.
void BM_GraphDragFrame(benchmark::State& state) {
    auto world = GraphShowing();
    Vec2 from{0, 0};
    for (auto* h : world->FindObjectsOfType<GraphCoordinatesUI>())
        if (h->indexPosition == 0) from = Canvas::ScreenPointOf(h->node());
    auto& events = world->System<EventSystem>();
    events.PointerDown(from);
    world->Step(kBenchFrame);
    float dx = 0;
    for (auto _ : state) {
        dx = dx > 300 ? 20 : dx + 7;
        events.PointerMove({from.x + dx, from.y + dx * 0.5f});
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK(BM_GraphDragFrame)->Unit(benchmark::kMicrosecond);

/// A world playing the first scene of the flow `flowId`, its welcome panel pressed away.
std::unique_ptr<World> StartFlowPlaying(const std::string& flowId) {
    std::size_t index = Flows().size();
    for (std::size_t i = 0; i < Flows().size(); ++i)
        if (Flows()[i]->id == flowId) index = i;
    auto world = StartFlow(index);
    if (auto* welcome = world->FindFirstObjectOfType<WelcomeManager>()) welcome->StartGameMode();
    StepFrames(*world, 30);
    return world;
}

// One frame plus the draw list in a presentation scene after play: the flash cards (four
// picture cards), a step-by-step sequence (its dots) and a story (its long text).
void BM_PresentationFrame(benchmark::State& state, const char* flowId) {
    auto world = StartFlowPlaying(flowId);
    state.SetLabel(world->activeScene().name());
    for (auto _ : state) {
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK_CAPTURE(BM_PresentationFrame, cards, "flows/science_animal_cards")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PresentationFrame, steps, "flows/english_follow_steps")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PresentationFrame, story, "flows/english_story_time")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
