#include <benchmark/benchmark.h>

#include <memory>

#include "activities/drag_drop/drag_words_to_basket_gm.h"
#include "activities/drag_drop/obj_manager.h"
#include "activities/game_types.h"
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

/// A world playing `scene` of the demo pack, from the flow `flowId` when given, its welcome
/// panel put away.
std::unique_ptr<World> StartScene(const char* scene, const char* flowId = nullptr) {
    auto world = BenchWorld();
    world->scenes().LoadAsync(flowId ? "CategorySelectionScreen" : scene);
    StepFrames(*world, 10);
    if (flowId && GameManager::instance)
        if (const ScriptableFlow* flow = BenchPack().Find<ScriptableFlow>(flowId))
            GameManager::instance->SetupSelectedFlow(flow);
    for (int i = 0; i < 90 && world->activeScene().name() != scene; ++i) world->Step(kBenchFrame);
    StepFrames(*world, 60);
    PutAwayWelcomePanel(*world);
    world->Step(kBenchFrame);
    return world;
}

/// Frames of a drag in progress: the pointer goes down on `thing` and moves every frame,
/// back and forth over the board, as a finger does.
void DragFrames(benchmark::State& state, World& world, Node* thing) {
    if (!thing) {
        state.SkipWithError("nothing to drag");
        return;
    }
    EventSystem& events = world.System<EventSystem>();
    Vec2 from = Canvas::ScreenPointOf(*thing);
    events.PointerDown(from);
    StepAndBuildDrawList(world);
    int k = 0;
    for (auto _ : state) {
        float dx = static_cast<float>((k++ % 40) - 20) * 12;
        events.PointerMove(from + Vec2{dx + 30, 60});
        StepAndBuildDrawList(world);
    }
    events.PointerCancel();
    StepAndBuildDrawList(world);
}

// The busiest of these scenes, idle: eight places, the clues and a tray of phases.
void BM_MoonPatternsFrame(benchmark::State& state) {
    auto world = StartScene("PatternsOfTheMoon");
    for (auto _ : state) StepAndBuildDrawList(*world);
}
BENCHMARK(BM_MoonPatternsFrame)->Unit(benchmark::kMicrosecond);

// A moon phase dragged out of its tray, which holds still meanwhile.
void BM_MoonPatternsDragFrame(benchmark::State& state) {
    auto world = StartScene("PatternsOfTheMoon");
    Node* tray = world->FindWithTag("GameCanvas")->Find("Tray");
    DragFrames(state, *world, tray && tray->ChildCount() > 0 ? tray->Child(0) : nullptr);
}
BENCHMARK(BM_MoonPatternsDragFrame)->Unit(benchmark::kMicrosecond);

// An event text dragged over the rows of the sequence.
void BM_SequencingDragFrame(benchmark::State& state) {
    auto world = StartScene("SequencingEvents");
    DragFrames(state, *world, world->FindWithTag("GameCanvas")->Find("Choices/Choice1"));
}
BENCHMARK(BM_SequencingDragFrame)->Unit(benchmark::kMicrosecond);

// A word dragged over the basket, its grid switched off.
void BM_WordBasketDragFrame(benchmark::State& state) {
    auto world = StartScene("DragTheWordsToBasket", "flows/english_word_baskets");
    DragWordsToBasketGM* gm = world->FindFirstObjectOfType<DragWordsToBasketGM>();
    DragFrames(state, *world,
               gm && !gm->draggableObjects.empty() ? &gm->draggableObjects[0]->node() : nullptr);
}
BENCHMARK(BM_WordBasketDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
