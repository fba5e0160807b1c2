// `talvo play --watch` reads the pack again on each change: a hundred reloads of the demo pack,
// each followed by half a second of play, with the readings held and the resident memory after.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/core/world.h"
#include "scripting/pack_run.h"

namespace talvo {
namespace {

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_PackReload(benchmark::State& state) {
    PackRun run;
    PackRunOptions options;
    options.seed = 5;
    options.decodeAudio = false;
    options.saves = SaveLocation::Throwaway;
    std::string error;
    if (!run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    run.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    for (int i = 0; i < 30; ++i) run.world().Step(1.0 / 60);
    const double before = ResidentMegabytes();
    for (auto _ : state) {
        run.Reload();
        for (int i = 0; i < 30; ++i) run.world().Step(1.0 / 60);
    }
    state.counters["readings_held"] = static_cast<double>(run.readingsHeld());
    state.counters["resident_MB_before"] = before;
    state.counters["resident_MB_after"] = ResidentMegabytes();
}
BENCHMARK(BM_PackReload)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvo
