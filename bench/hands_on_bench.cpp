#include <benchmark/benchmark.h>

#include <memory>

#include "activities/game_types.h"
#include "activities/hands_on/experience_gm.h"
#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/friction_gm.h"
#include "activities/hands_on/slicing_fractions_gm.h"
#include "authoring/content_store.h"
#include "bench_pack.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/image.h"

namespace talvo {
namespace {

/// A world showing one hands-on scene of the demo pack, its welcome panel put away.
std::unique_ptr<World> StartScene(const char* scene) {
    auto world = BenchWorld();
    world->scenes().LoadAsync(scene);
    StepFrames(*world, 10);
    PutAwayWelcomePanel(*world);
    world->Step(kBenchFrame);
    return world;
}

// A frame while a shape is being cut (a new cut starts whenever one ends).
void BM_SlicingCutFrame(benchmark::State& state) {
    auto world = StartScene("SlicingFractions");
    SlicingFractionsGM* gm = world->FindFirstObjectOfType<SlicingFractionsGM>();
    for (auto _ : state) {
        if (!gm->IsCutting()) {
            gm->fgImage->SetFillAmount(1);
            gm->HandleFillAmount();
        }
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK(BM_SlicingCutFrame)->Unit(benchmark::kMicrosecond);

// A frame while the box and the strip slide (a new push whenever they stop).
void BM_FrictionSlideFrame(benchmark::State& state) {
    auto world = StartScene("Friction");
    FrictionGM* gm = world->FindFirstObjectOfType<FrictionGM>();
    for (auto _ : state) {
        if (!gm->IsMoving()) gm->MoveBox();
        StepAndBuildDrawList(*world);
    }
}
BENCHMARK(BM_FrictionSlideFrame)->Unit(benchmark::kMicrosecond);

// A frame of the journal list with one journal panel open over it.
void BM_JournalPanelFrame(benchmark::State& state) {
    auto world = StartScene("MyUnforgettableExperience");
    ExperienceGM* gm = world->FindFirstObjectOfType<ExperienceGM>();
    if (!gm->experiencePanelHandlers.empty() && gm->experiencePanelHandlers[0])
        gm->experiencePanelHandlers[0]->PanelShow();
    for (auto _ : state) StepAndBuildDrawList(*world);
}
BENCHMARK(BM_JournalPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
