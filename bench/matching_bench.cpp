#include <benchmark/benchmark.h>

#include <memory>

#include "activities/game_types.h"
#include "activities/kit/welcome_manager.h"
#include "activities/matching/line_handler.h"
#include "authoring/content_store.h"
#include "content/content_records.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/draw_list_builder.h"
#include "platform/input/event_system.h"
#include "platform/ui/canvas.h"

namespace talvo {
namespace {

constexpr double kFrame = 1.0 / 60;

struct MatchingPack {
    RecordRegistry records;
    std::unique_ptr<ContentStore> store;

    MatchingPack() {
        RegisterContentRecords(records);
        store = std::make_unique<ContentStore>(records);
        store->Load(TALVO_SOURCE_DIR "/content/demo");
    }
    static MatchingPack& Get() {
        static MatchingPack pack;
        return pack;
    }
};

/// A world in the first scene of the flow, its welcome panel gone.
std::unique_ptr<World> StartMatching(const std::string& flowId) {
    MatchingPack& pack = MatchingPack::Get();
    auto world = std::make_unique<World>(WorldOptions{7, false});
    RegisterGameTypes(world->types());
    pack.store->Install(*world);
    world->scenes().LoadAsync(pack.store->info().firstScene);
    for (int i = 0; i < 10; ++i) world->Step(kFrame);
    for (auto* flow : pack.store->RecordsOf<ScriptableFlow>())
        if (flow->id == flowId && GameManager::instance) GameManager::instance->SetupSelectedFlow(flow);
    for (int i = 0; i < 60; ++i) world->Step(kFrame);
    if (auto* welcome = world->FindFirstObjectOfType<WelcomeManager>()) welcome->StartGameMode();
    for (int i = 0; i < 300; ++i) world->Step(kFrame);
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
        world->Step(kFrame);
        DrawList list = BuildDrawList(*world);
        benchmark::DoNotOptimize(list.commands.data());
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
    world->Step(kFrame);
    int k = 0;
    for (auto _ : state) {
        ++k;
        events.PointerMove(from + Vec2{200.0f + static_cast<float>(k % 400), static_cast<float>(k % 97)});
        world->Step(kFrame);
        DrawList list = BuildDrawList(*world);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.SetLabel(left->Child(1)->GetComponent<LineHandler>()->CurrentState() == LineHandler::State::Drawing
                       ? "drawing"
                       : "not drawing");
}
BENCHMARK(BM_MatchingLineDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
