/*
 * Times the emergency plan screen with its list filled in, one world step plus one draw list per
 * iteration. The fixture loads the scene, opens the steps panel and fills six entries before
 * timing starts, so the loop measures only steady frames. The fixture owns both the world and the
 * save folder, and is torn down after the last iteration.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "activities/emergency_plan/emergency_gm.h"
#include "activities/game_types.h"
#include "authoring/content_store.h"
#include "bench_pack.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/save/save_service.h"
#include "platform/ui/input_field.h"

namespace talvo {
namespace {

/// The emergency plan scene with its members step open and six typed entries, its saves in a
/// throwaway folder.
struct PlanScene {
    std::unique_ptr<World> world;
    std::string folder;

    PlanScene() {
        std::string templ = (std::filesystem::temp_directory_path() / "talvo_bench_XXXXXX").string();
        if (mkdtemp(templ.data())) folder = templ;
        world = BenchWorld();
        // The save store is swapped before the scene loads, so what the scene reads or saves goes
        // through the throwaway folder from its first frame.
        world->System<SaveService>().Use(std::make_unique<SaveStore>(&world->log(), folder + "/data"));
        world->scenes().LoadAsync("EmergencyPlan");
        StepFrames(*world, 10);
        EmergencyGM* gm = world->FindFirstObjectOfType<EmergencyGM>();
        gm->ShowStepsPanel(0);
        for (int i = 0; i < 6; ++i) {
            gm->AddMembers();
            world->Step(kBenchFrame);
            // AddMembers appends, so the entry just made is at the back.
            Node* entry = gm->_membs.back().get();
            entry->Find("NameField")
                ->GetComponent<InputField>()
                ->SetText("Family member " + std::to_string(i));
            entry->Find("NumberField")
                ->GetComponent<InputField>()
                ->SetText("0917 123 456" + std::to_string(i));
        }
        StepFrames(*world, 10);
    }
    ~PlanScene() {
        // The world goes first, while the folder its store points at still exists. The error_code
        // overload keeps a failed removal from throwing out of the destructor.
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// One frame (all passes) plus the draw list of the plan with its members step open.
void BM_EmergencyPlanFrame(benchmark::State& state) {
    PlanScene plan;
    for (auto _ : state) {
        plan.world->Step(kBenchFrame);
        DrawList list = BuildDrawList(*plan.world);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_EmergencyPlanFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
