/*
 * Holds what the benchmarks share. The record registry and the pack are made on first use and kept
 * for the whole process, while each call of BenchWorld makes a new world and installs that one
 * pack in it, so a benchmark can change its world without rereading the pack.
 */
#include "bench_pack.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "activities/game_types.h"
#include "authoring/content_store.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/layer/platform_types.h"

namespace talvo {

std::string BenchPackFolder() {
    const char* named = std::getenv("TALVO_BENCH_PACK");
    // A variable that is set but empty counts as not set.
    return named && *named ? named : TALVO_SOURCE_DIR "/content/demo";
}

RecordRegistry& BenchRecords() {
    static RecordRegistry records;
    static bool registered = false;
    if (!registered) {
        RegisterGame({.records = &records});
        registered = true;
    }
    return records;
}

ContentStore& BenchPack() {
    static std::unique_ptr<ContentStore> store;
    if (!store) {
        store = std::make_unique<ContentStore>(BenchRecords());
        // The folder is looked up on this first call only; changing the variable later has no
        // effect.
        store->Load(BenchPackFolder());
    }
    return *store;
}

std::unique_ptr<World> BenchWorld() {
    auto world = std::make_unique<World>(WorldOptions{7, false});
    RegisterPlatformTypes(world->types());
    RegisterGame({.types = &world->types()});
    BenchPack().Install(*world);
    return world;
}

void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kBenchFrame);
}

void PutAwayWelcomePanel(World& world) {
    if (Node* canvas = world.FindWithTag("GameCanvas"))
        if (Node* welcome = canvas->Find("WelcomePanel")) welcome->SetActive(false);
}

void StepAndBuildDrawList(World& world) {
    world.Step(kBenchFrame);
    DrawList list = BuildDrawList(world);
    // Keeps the compiler from dropping the list, which nothing else reads.
    benchmark::DoNotOptimize(list.commands.data());
}

}  // namespace talvo
