#include <benchmark/benchmark.h>

#include <memory>

#include "activities/game_types.h"
#include "activities/hands_on/experience_gm.h"
#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/friction_gm.h"
#include "activities/hands_on/slicing_fractions_gm.h"
#include "authoring/content_store.h"
#include "content/content_records.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/draw_list_builder.h"
#include "platform/ui/image.h"

namespace talvo {
namespace {

constexpr double kFrame = 1.0 / 60;

/// A world showing one hands-on scene of the demo pack, its welcome panel put away.
std::unique_ptr<World> StartScene(const char* scene) {
    static RecordRegistry records;
    static std::unique_ptr<ContentStore> store;
    if (!store) {
        RegisterContentRecords(records);
        store = std::make_unique<ContentStore>(records);
        store->Load(TALVO_SOURCE_DIR "/content/demo");
    }
    auto world = std::make_unique<World>(WorldOptions{7, false});
    RegisterGameTypes(world->types());
    store->Install(*world);
    world->scenes().LoadAsync(scene);
    for (int i = 0; i < 10; ++i) world->Step(kFrame);
    if (Node* canvas = world->FindWithTag("GameCanvas"))
        if (Node* welcome = canvas->Find("WelcomePanel")) welcome->SetActive(false);
    world->Step(kFrame);
    return world;
}

void Frame(World& world) {
    world.Step(kFrame);
    DrawList list = BuildDrawList(world);
    benchmark::DoNotOptimize(list.commands.data());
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
        Frame(*world);
    }
}
BENCHMARK(BM_SlicingCutFrame)->Unit(benchmark::kMicrosecond);

// A frame while the box and the strip slide (a new push whenever they stop).
void BM_FrictionSlideFrame(benchmark::State& state) {
    auto world = StartScene("Friction");
    FrictionGM* gm = world->FindFirstObjectOfType<FrictionGM>();
    for (auto _ : state) {
        if (!gm->IsMoving()) gm->MoveBox();
        Frame(*world);
    }
}
BENCHMARK(BM_FrictionSlideFrame)->Unit(benchmark::kMicrosecond);

// A frame of the journal list with one journal panel open over it.
void BM_JournalPanelFrame(benchmark::State& state) {
    auto world = StartScene("MyUnforgettableExperience");
    ExperienceGM* gm = world->FindFirstObjectOfType<ExperienceGM>();
    if (!gm->experiencePanelHandlers.empty() && gm->experiencePanelHandlers[0])
        gm->experiencePanelHandlers[0]->PanelShow();
    for (auto _ : state) Frame(*world);
}
BENCHMARK(BM_JournalPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
