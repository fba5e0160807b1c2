// Loading and checking a generated pack of 500 records and 30 scenes (the size of a full
// game's content): the aim is under 100 ms wall for `talvo check`.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "authoring/content_store.h"
#include "content/content_records.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

struct BenchLabel : Component {
    std::string text;
    float fontSize = 40;
    Color color;
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("fontSize", fontSize);
        v("color", color);
    }
};

struct BenchButton : Component {
    Event onClick;
    void Press() {}
    template <class V>
    void Fields(V& v) {
        v("onClick", onClick);
    }
    template <class M>
    static void Methods(M& m) {
        m("Press", &BenchButton::Press);
    }
};

struct BenchManager : Component {
    std::vector<Ref<BenchButton>> choiceButtonHandlers;
    std::vector<const ScriptableHolderMCQuestionnaireThreeChoices*> science_3;
    Ref<BenchLabel> question;
    template <class V>
    void Fields(V& v) {
        v("choiceButtonHandlers", choiceButtonHandlers);
        v("science_3", science_3);
        v("question", question);
    }
};

void RegisterBenchTypes(TypeRegistry& types) {
    types.Register<BenchLabel>("Label");
    types.Register<BenchButton>("Button");
    types.Register<BenchManager>("Manager");
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// A spoken Ogg Vorbis clip, as the packs ship their voices.
std::string Ogg() {
    std::ifstream in(TALVO_SOURCE_DIR "/tests/platform/audio/data/the_cat.ogg", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A 128 x 128 PNG with a gradient, so decoding costs what a small picture costs.
std::string Png(int seed) {
    std::vector<unsigned char> pixels(128 * 128 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7 + seed * 13) % 251);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, 128, 128, 4, pixels.data(), 128 * 4);
    return out;
}

/// 30 scenes and 500 records: 60 pictures, 120 choices, 120 questions, 40 holders, 30 flows,
/// 130 more assorted records; 40 pictures (128 x 128) and 60 spoken Ogg voice clips on disk;
/// 2 templates; 30 scenes of about 45 nodes each, with template instances and overrides.
class GeneratedPack {
  public:
    GeneratedPack() {
        root_ = fs::temp_directory_path() / ("talvo_bench_pack_" + std::to_string(std::random_device{}()));
        for (int i = 0; i < 40; ++i) Write(root_ / ("images/p" + std::to_string(i) + ".png"), Png(i));
        const std::string voice = Ogg();
        for (int i = 0; i < 60; ++i) Write(root_ / ("audio/v" + std::to_string(i) + ".ogg"), voice);
        int records = 0;
        auto rec = [&](const std::string& id, const std::string& body) {
            Write(root_ / "records" / (id + ".json"), "{\"id\": \"" + id + "\", " + body + "}");
            ++records;
        };
        for (int i = 0; i < 60; ++i)
            rec("img/" + std::to_string(i), R"("type": "ScriptableImageAssets", "objectName": ["thing )" +
                                                std::to_string(i) + R"("], "imageAsset": "images/p)" +
                                                std::to_string(i % 40) + R"(.png", "voiceOver": ["audio/v)" +
                                                std::to_string(i % 60) + R"(.ogg"])");
        for (int i = 0; i < 120; ++i)
            rec("choice/" + std::to_string(i), R"("type": "ScriptableMCChoice", "item": ["Choice )" +
                                                   std::to_string(i) + R"("], "images": ["img/)" +
                                                   std::to_string(i % 60) + R"("], "voiceOver": ["audio/v)" +
                                                   std::to_string(i % 60) + R"(.ogg"])");
        for (int i = 0; i < 120; ++i) {
            int c = (i * 3) % 120;
            rec("q/" + std::to_string(i),
                R"("type": "ScriptableMCQuestionnaireThreeChoices", "instructions": "Tap.",
                "question": "Question )" +
                    std::to_string(i) + R"(?", "answer": "Choice )" + std::to_string(c) +
                    R"(", "questionVO": ["audio/v)" + std::to_string(i % 60) +
                    R"(.ogg"], "scriptableMCChoice": ["choice/)" + std::to_string(c) + R"(", "choice/)" +
                    std::to_string((c + 1) % 120) + R"(", "choice/)" + std::to_string((c + 2) % 120) + "\"]");
        }
        for (int i = 0; i < 40; ++i)
            rec("holder/" + std::to_string(i), R"("type": "ScriptableHolderMCQuestionnaireThreeChoices",
                "instruction": "audio/v1.ogg", "mCQuestionnaire_3_ChoicesHolder": ["q/)" +
                                                   std::to_string(i * 3) + R"(", "q/)" +
                                                   std::to_string(i * 3 + 1) + R"(", "q/)" +
                                                   std::to_string(i * 3 + 2) + "\"]");
        for (int i = 0; i < 30; ++i)
            rec("flow/" + std::to_string(i),
                R"("type": "ScriptableFlow", "title": "Topic", "gameCategory": "science",
                "gameFlowIndex": 3, "nameOfScenesInFlow": ["Scene)" +
                    std::to_string(i) + R"(", "Scene)" + std::to_string((i + 1) % 30) + "\"]");
        for (int i = 0; records < 500; ++i) {
            if (i % 2)
                rec("praise/" + std::to_string(i),
                    R"("type": "ScriptableCongratulations", "congratulatoryText": "Great",
                    "congratulatoryVO": "audio/v2.ogg")");
            else
                rec("tab/" + std::to_string(i),
                    R"("type": "ScriptableTabsandGraphs", "label": ["a", "b", "c"],
                    "labelValue": [1, 2, 3], "question": "How many?")");
        }

        Write(root_ / "templates/Prefabs/AnswerButton.json", R"({"name": "AnswerButton",
            "rect": {"size": [600, 200]}, "components": [{"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "Label", "text": "?", "fontSize": 56}]}]})");
        Write(root_ / "templates/Prefabs/NavigationBar.json", R"({"name": "NavigationBar",
            "children": [{"template": "Prefabs/AnswerButton", "name": "Home"},
                         {"template": "Prefabs/AnswerButton", "name": "Next"},
                         {"name": "Title", "components": [{"type": "Label", "text": "Talvo"}]}]})");
        std::string buildList;
        for (int s = 0; s < 30; ++s) {
            std::string name = "Scene" + std::to_string(s);
            buildList += std::string(s ? ", " : "") + "\"" + name + "\"";
            std::string nodes = R"({"template": "Prefabs/NavigationBar"},
                {"name": "Question", "rect": {"position": [0, 300], "size": [1600, 160]},
                 "components": [{"type": "Label", "fontSize": 72, "color": "#1F2A5A"}]},
                {"name": "Answers", "children": [)";
            for (int a = 1; a <= 3; ++a)
                nodes += std::string(a > 1 ? "," : "") +
                         R"({"template": "Prefabs/AnswerButton", "name": "Answer)" + std::to_string(a) +
                         R"(", "overrides": {"Label": {"components": [{"type": "Label", "text": "A)" +
                         std::to_string(a) + R"("}]}}})";
            nodes += "]},";
            for (int d = 0; d < 30; ++d)
                nodes += R"({"name": "Decor)" + std::to_string(d) + R"(", "rect": {"position": [)" +
                         std::to_string(d) + R"(, 0]}, "components": [{"type": "Label", "text": "x"}]},)";
            nodes += R"({"name": "Activity", "components": [{"type": "Manager",
                "choiceButtonHandlers": ["Answers/Answer1", "Answers/Answer2", "Answers/Answer3"],
                "question": "Question", "science_3": ["holder/)" +
                     std::to_string(s % 40) + R"(", "holder/)" + std::to_string((s + 1) % 40) + R"("]},
                {"type": "Button", "onClick": [{"target": "Answers/Answer1", "method": "Press"}]}]})";
            Write(root_ / "scenes" / (name + ".json"),
                  R"({"scene": ")" + name +
                      R"(", "nodes": [{"name": "GameCanvas", "tag": "GameCanvas", "children": [)" + nodes +
                      "]}]}");
        }
        Write(root_ / "pack.json", R"({"name": "bench", "version": "1", "buildList": [)" + buildList +
                                       R"(], "firstScene": "Scene0"})");
    }
    ~GeneratedPack() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

const GeneratedPack& Pack() {
    static GeneratedPack pack;
    return pack;
}

/// `talvo check`: records, picture headers, clips, then every scene and template built off stage.
void BM_CheckPack(benchmark::State& state) {
    const auto& pack = Pack();
    for (auto _ : state) {
        RecordRegistry records;
        RegisterContentRecords(records);
        ContentStore store(records);
        AssetOptions options;
        options.decodeImages = false;
        options.decodeClips = false;
        store.Load(pack.root(), options);
        World world;
        RegisterBenchTypes(world.types());
        store.CheckScenes(world);
        if (store.problems().HasErrors() || store.Records().size() != 500)
            state.SkipWithError("pack has problems");
        benchmark::DoNotOptimize(store.problems().All().size());
    }
}
BENCHMARK(BM_CheckPack)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Loading for play: pictures decoded to pixels, clips decoded.
void BM_LoadPackForPlay(benchmark::State& state) {
    const auto& pack = Pack();
    for (auto _ : state) {
        RecordRegistry records;
        RegisterContentRecords(records);
        ContentStore store(records);
        store.Load(pack.root());
        if (store.problems().HasErrors()) state.SkipWithError("pack has problems");
        benchmark::DoNotOptimize(store.SpriteCount());
    }
}
BENCHMARK(BM_LoadPackForPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

/// One scene change: the scene's nodes built from its parsed file (templates already made).
void BM_BuildScene(benchmark::State& state) {
    const auto& pack = Pack();
    RecordRegistry records;
    RegisterContentRecords(records);
    ContentStore store(records);
    store.Load(pack.root());
    World world;
    RegisterBenchTypes(world.types());
    store.Install(world);
    int i = 0;
    for (auto _ : state) {
        world.scenes().LoadAsync(i++ % 30);
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
