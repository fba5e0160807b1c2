/*
 * Times two costs of the platform without a content pack: a frame stepped while many routines
 * wait, and the copying of a node template. Sleeper serves both, as the owner of the routines and
 * as the component on the template's cells.
 */
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/layer/platform_types.h"
#include "platform/time/routine.h"

namespace talvo {
namespace {

class Sleeper : public Component {
  public:
    // At 1/60 s a step this wait takes 60 billion steps, so no routine wakes while the benchmark
    // runs.
    Routine Sleep() { co_await Wait(1e9); }
    Ref<Node> link;
    int value = 0;
    template <class V>
    void Fields(V& v) {
        v("link", link);
        v("value", value);
    }
};

// One frame of a world in which 10,000 routines are waiting.
void BM_FrameWith10000WaitingRoutines(benchmark::State& state) {
    World world;
    RegisterPlatformTypes(world.types());
    Node& n = world.CreateNode("sleepers");
    auto& s = n.AddComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i) s.StartRoutine(s.Sleep());
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_FrameWith10000WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Instantiating a 200-node template (20 rows of 9 children, each with a component and a Ref).
void BM_Instantiate200NodeTemplate(benchmark::State& state) {
    World world;
    RegisterPlatformTypes(world.types());
    world.types().Register<Sleeper>("Sleeper");
    auto root = world.MakeDetachedNode("Panel");
    for (int r = 0; r < 20; ++r) {
        // Each row counts with its 9 cells, so 20 rows make 200 nodes; the root comes on top.
        Node& row = world.CreateNode("Row", root.get());
        for (int c = 0; c < 9; ++c) {
            Node& cell = world.CreateNode("Cell", &row);
            // Gives the template 180 references between its own nodes.
            cell.AddComponent<Sleeper>().link = &row;
        }
    }
    world.AddTemplate("Prefabs/Panel", std::move(root));
    Node& canvas = world.CreateNode("Canvas");
    for (auto _ : state) {
        Node* copy = world.Instantiate("Prefabs/Panel", &canvas);
        benchmark::DoNotOptimize(copy);
        // Removing the copy is not timed, but it has to happen each round, or the canvas would
        // gather copies as the rounds go on.
        state.PauseTiming();
        world.Destroy(copy);
        world.Step(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate200NodeTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
