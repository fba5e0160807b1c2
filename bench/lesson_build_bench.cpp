// Building a 20-activity lesson into a copy of the demo pack: with every clip new (each text
// synthesised and encoded), and rebuilt after one question changed (one clip made). The pack
// check that `talvo lesson build` runs afterwards is measured by the pack-load benchmarks.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lessons/clip_maker.h"
#include "lessons/lesson_builder.h"
#include "lessons/lesson_pack.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

/// A copy of the demo pack, made once for the whole run.
const fs::path& Pack() {
    static const fs::path pack = [] {
        fs::path dir = fs::temp_directory_path() / ("talvo-lesson-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::copy(fs::path(TALVO_SOURCE_DIR) / "content/demo", dir, fs::copy_options::recursive);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Pack(), ec);
        });
        return dir;
    }();
    return pack;
}

/// Twenty activities of three questions each; `variant` changes the first question only.
std::string Lesson(int variant) {
    std::string text =
        "id = \"bench\"\ncategory = \"math\"\ntitle = \"Bench\"\ncard = \"images/pictures/apple.png\"\n";
    for (int a = 0; a < 20; ++a) {
        text += "[[activity]]\nkind = \"questions\"\ninstructions = \"Listen, then tap.\"\n";
        for (int q = 0; q < 3; ++q) {
            std::string n = std::to_string(a * 3 + q);
            std::string question = a == 0 && q == 0 ? "Which is number " + std::to_string(variant) + "?"
                                                    : "Question " + n + ": which one is right?";
            text += "[[activity.question]]\ntext = \"" + question + "\"\nchoices = [\"Yes " + n +
                    "\", \"No " + n + "\", \"Maybe " + n + "\"]\nanswer = \"Yes " + n + "\"\n";
        }
    }
    return text;
}

void BuildInto(const std::string& text) {
    LessonOutput lesson = LessonBuilder::BuildText(text, "bench.toml", Pack());
    std::vector<ClipMaker::Wanted> wanted;
    for (const SpokenText& s : lesson.spoken) wanted.push_back({s.text, s.clip});
    std::map<std::string, std::string> clips;
    std::string error;
    if (!ClipMaker::Make(wanted, lesson.voice, Pack(), clips, error)) throw std::runtime_error(error);
    LessonPack(Pack()).Write(lesson, clips);
}

void BM_LessonBuildAllVoicesNew(benchmark::State& state) {
    std::string text = Lesson(0);
    for (auto _ : state) {
        state.PauseTiming();
        LessonPack(Pack()).Remove("bench");
        state.ResumeTiming();
        BuildInto(text);
    }
}
BENCHMARK(BM_LessonBuildAllVoicesNew)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LessonRebuildOneQuestionChanged(benchmark::State& state) {
    BuildInto(Lesson(0));
    int variant = 0;
    for (auto _ : state) BuildInto(Lesson(++variant));
    LessonPack(Pack()).Remove("bench");
}
BENCHMARK(BM_LessonRebuildOneQuestionChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace talvo
