// Loading and checking a generated pack of 500 records and 30 scenes (the size of a full
// game's content): the aim is under 100 ms wall for `talvo check`. The same ten times over
// shows what grows with the pack: loading for play should not.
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

#include "activities/game_types.h"
#include "activities/graph/graph.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "authoring/content_store.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// The text component of the generated scenes. The names given in Fields are the JSON keys, and a
// key that a node leaves out keeps its default: the Decor nodes set only "text", so their fontSize
// stays 40.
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

// A button whose click event is wired up in the scene files. Methods publishes Press under the
// name that the Activity node's onClick entry uses, so renaming it here means renaming it in
// WriteSet too. Press does nothing, which leaves only the cost of the wiring.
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

// Holds the kinds of reference a scene file can make: a list of components and a single one, both
// given by node path ("Answers/Answer1"), and a list of records given by id ("holder/0").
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

// These names must match the "type" strings in the generated scenes and templates. Call it before
// a world builds any of them.
void RegisterBenchTypes(TypeRegistry& types) {
    types.Register<BenchLabel>("Label");
    types.Register<BenchButton>("Button");
    types.Register<BenchManager>("Manager");
}

void Write(const fs::path& file, const std::string& text) {
    // An ofstream does not create folders, and record ids such as "2/q/1" contain slashes that
    // become nested ones. The temporary stream closes at the end of its statement, so the file is
    // complete when Write returns.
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
    // The seed shifts the whole pattern: with seed 1 the first bytes are 13, 20, 27, and byte 34
    // wraps to 0 (238 + 13 = 251). The 40 pictures of a set therefore all differ.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 7 + seed * 13) % 251);
    std::string out;
    // The callback is a plain function pointer, so the lambda can capture nothing and gets the
    // output string through the context argument. The last argument is the length of a row in
    // bytes, 128 pixels of 4 bytes.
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
/// 2 templates; 30 scenes of about 45 nodes each, with template instances and overrides. A pack
/// of `copies` holds that many such sets under their own names ("2/q/1", "Scene2/5", ...).
class GeneratedPack {
  public:
    explicit GeneratedPack(int copies) {
        // The random suffix keeps two runs at the same time out of each other's folder.
        root_ = fs::temp_directory_path() / ("talvo_bench_pack_" + std::to_string(std::random_device{}()));
        const std::string voice = Ogg();
        std::string buildList;
        for (int copy = 1; copy <= copies; ++copy) {
            // The first set keeps the plain names, so the 1x pack is the one it always was.
            const std::string p = copy == 1 ? "" : std::to_string(copy) + "/";
            // For copy 2, p is "2/" and sp is "C2-", which gives the record "2/q/1" and the scene
            // "C2-Scene5". The scene prefix has no slash, so all scene files lie directly in the
            // scenes folder.
            const std::string sp = copy == 1 ? "" : "C" + std::to_string(copy) + "-";
            for (int i = 0; i < 40; ++i)
                Write(root_ / ("images/" + p + "p" + std::to_string(i) + ".png"), Png(i + copy));
            for (int i = 0; i < 60; ++i)
                Write(root_ / ("audio/" + p + "v" + std::to_string(i) + ".ogg"), voice);
            WriteSet(p, sp, buildList);
        }
        // The templates are written once and shared by every set, so their number does not grow
        // with the pack. NavigationBar itself contains two AnswerButton instances, which makes
        // templates nest.
        Write(root_ / "templates/Prefabs/AnswerButton.json", R"({"name": "AnswerButton",
            "rect": {"size": [600, 200]}, "components": [{"type": "Button"}],
            "children": [{"name": "Label", "components": [{"type": "Label", "text": "?", "fontSize": 56}]}]})");
        Write(root_ / "templates/Prefabs/NavigationBar.json", R"({"name": "NavigationBar",
            "children": [{"template": "Prefabs/AnswerButton", "name": "Home"},
                         {"template": "Prefabs/AnswerButton", "name": "Next"},
                         {"name": "Title", "components": [{"type": "Label", "text": "Talvo"}]}]})");
        // Written after the sets because each WriteSet call appends its scene names to buildList.
        // Scene0 belongs to the first set, so it exists at any size.
        Write(root_ / "pack.json", R"({"name": "bench", "version": "1", "buildList": [)" + buildList +
                                       R"(], "firstScene": "Scene0"})");
    }
    ~GeneratedPack() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

  private:
    // One set of records and scenes; `p` prefixes its record ids and file paths, `sp` its scene names.
    void WriteSet(const std::string& p, const std::string& sp, std::string& buildList) {
        int records = 0;
        auto n = [](int i) { return std::to_string(i); };
        // Takes the record's members as JSON text without the outer braces and adds the id. The id
        // and the file path are built from the same p, so they stay in step, and each call counts
        // towards the 500.
        auto rec = [&](const std::string& id, const std::string& body) {
            Write(root_ / "records" / (p + id + ".json"), "{\"id\": \"" + p + id + "\", " + body + "}");
            ++records;
        };
        // There are 60 records for 40 pictures, so the last 20 reuse files: img/40 shows p0 again.
        for (int i = 0; i < 60; ++i)
            rec("img/" + n(i), R"("type": "ScriptableImageAssets", "objectName": ["thing )" + n(i) +
                                   R"("], "imageAsset": "images/)" + p + "p" + n(i % 40) +
                                   R"(.png", "voiceOver": ["audio/)" + p + "v" + n(i % 60) + R"(.ogg"])");
        for (int i = 0; i < 120; ++i)
            rec("choice/" + n(i), R"("type": "ScriptableMCChoice", "item": ["Choice )" + n(i) +
                                      R"("], "images": [")" + p + "img/" + n(i % 60) +
                                      R"("], "voiceOver": ["audio/)" + p + "v" + n(i % 60) + R"(.ogg"])");
        for (int i = 0; i < 120; ++i) {
            // Each question takes three neighbouring choices: q/1 takes 3, 4 and 5, q/39 takes 117
            // to 119, and q/40 starts again at 0. Each choice thus serves three questions. The
            // answer repeats the text of the first choice, so it always matches one on offer.
            int c = (i * 3) % 120;
            rec("q/" + n(i), R"("type": "ScriptableMCQuestionnaireThreeChoices", "instructions": "Tap.",
                "question": "Question )" +
                                 n(i) + R"(?", "answer": "Choice )" + n(c) + R"(", "questionVO": ["audio/)" +
                                 p + "v" + n(i % 60) + R"(.ogg"], "scriptableMCChoice": [")" + p + "choice/" +
                                 n(c) + R"(", ")" + p + "choice/" + n((c + 1) % 120) + R"(", ")" + p +
                                 "choice/" + n((c + 2) % 120) + "\"]");
        }
        // Holder i takes questions 3i to 3i + 2, so 40 holders cover the 120 questions once each.
        // The instruction clip has no prefix: every set shares the one in the first set.
        for (int i = 0; i < 40; ++i)
            rec("holder/" + n(i), R"("type": "ScriptableHolderMCQuestionnaireThreeChoices",
                "instruction": "audio/v1.ogg", "mCQuestionnaire_3_ChoicesHolder": [")" +
                                      p + "q/" + n(i * 3) + R"(", ")" + p + "q/" + n(i * 3 + 1) + R"(", ")" +
                                      p + "q/" + n(i * 3 + 2) + "\"]");
        for (int i = 0; i < 30; ++i)
            rec("flow/" + n(i), R"("type": "ScriptableFlow", "title": "Topic", "gameCategory": "science",
                "gameFlowIndex": 3, "nameOfScenesInFlow": [")" +
                                    sp + "Scene" + n(i) + R"(", ")" + sp + "Scene" + n((i + 1) % 30) + "\"]");
        // rec() counts what it makes: fill up to 500 records.
        for (int i = 0;; ++i) {
            // The loops above make 60 + 120 + 120 + 40 + 30 = 370 records, so this adds 130, half
            // of each kind. New records above simply shrink the filling, but they must not pass
            // 500 in total, because BM_CheckPack expects exactly 500 per set.
            if (records >= 500) break;
            if (i % 2)
                rec("praise/" + n(i), R"("type": "ScriptableCongratulations", "congratulatoryText": "Great",
                    "congratulatoryVO": "audio/v2.ogg")");
            else
                rec("tab/" + n(i), R"("type": "ScriptableTabsandGraphs", "label": ["a", "b", "c"],
                    "labelValue": [1, 2, 3], "question": "How many?")");
        }
        for (int s = 0; s < 30; ++s) {
            std::string name = sp + "Scene" + n(s);
            // The list runs on across sets, so only the very first scene of the pack goes without
            // a comma.
            buildList += std::string(buildList.empty() ? "" : ", ") + "\"" + name + "\"";
            std::string nodes = R"({"template": "Prefabs/NavigationBar"},
                {"name": "Question", "rect": {"position": [0, 300], "size": [1600, 160]},
                 "components": [{"type": "Label", "fontSize": 72, "color": "#1F2A5A"}]},
                {"name": "Answers", "children": [)";
            // The override reaches the template's child by its name, "Label", and changes its text
            // to "A1", "A2" or "A3". The instance names are the paths the Manager below refers to.
            for (int a = 1; a <= 3; ++a)
                nodes += std::string(a > 1 ? "," : "") +
                         R"({"template": "Prefabs/AnswerButton", "name": "Answer)" + n(a) +
                         R"(", "overrides": {"Label": {"components": [{"type": "Label", "text": "A)" + n(a) +
                         R"("}]}}})";
            nodes += "]},";
            for (int d = 0; d < 30; ++d)
                nodes += R"({"name": "Decor)" + n(d) + R"(", "rect": {"position": [)" + n(d) +
                         R"(, 0]}, "components": [{"type": "Label", "text": "x"}]},)";
            // This node comes last, so it closes the list without a comma. Its holders decide how
            // much a scene pulls in: Scene0 names holders 0 and 1, which lead to questions 0 to 5
            // and through them to choices 0 to 17.
            nodes += R"({"name": "Activity", "components": [{"type": "Manager",
                "choiceButtonHandlers": ["Answers/Answer1", "Answers/Answer2", "Answers/Answer3"],
                "question": "Question", "science_3": [")" +
                     p + "holder/" + n(s % 40) + R"(", ")" + p + "holder/" + n((s + 1) % 40) + R"("]},
                {"type": "Button", "onClick": [{"target": "Answers/Answer1", "method": "Press"}]}]})";
            Write(root_ / "scenes" / (name + ".json"),
                  R"({"scene": ")" + name +
                      R"(", "nodes": [{"name": "GameCanvas", "tag": "GameCanvas", "children": [)" + nodes +
                      "]}]}");
        }
    }

    fs::path root_;
};

/// The pack of one set, or of ten (`state.range(0)`), made once each.
const GeneratedPack& Pack(int copies = 1) {
    // Each pack is built on the first call that needs it, so a run filtered to size 1 never writes
    // the large one. Callers ask before their timing loop, which keeps the writing out of the
    // results. The folders are removed when the statics are destroyed at exit.
    static GeneratedPack one(1);
    if (copies == 1) return one;
    static GeneratedPack ten(10);
    return ten;
}

/// `talvo check`: records, picture headers, clips, then every scene and template built off stage.
void BM_CheckPack(benchmark::State& state) {
    const auto& pack = Pack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RecordRegistry records;
        RegisterGame({.records = &records});
        ContentStore store(records);
        AssetOptions options;
        options.decodeImages = false;
        options.decodeClips = false;
        store.Load(pack.root(), options);
        // Declared after the store and the registry, so it is destroyed before them at the end of
        // each iteration.
        World world;
        RegisterPlatformTypes(world.types());
        RegisterBenchTypes(world.types());
        store.CheckScenes(world);
        // The count guards against a pack that loads without errors but is incomplete: 500 records
        // for one set, 5000 for ten.
        if (store.problems().HasErrors() ||
            store.Records().size() != 500 * static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("pack has problems");
        benchmark::DoNotOptimize(store.problems().All().size());
    }
}
// Wall time is reported, as the aim is set in wall time and waiting for files would not show in
// CPU time.
BENCHMARK(BM_CheckPack)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Reading every file of the pack, with the pictures' and sounds' headers (what play did once).
void BM_LoadWholePack(benchmark::State& state) {
    const auto& pack = Pack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RecordRegistry records;
        RegisterGame({.records = &records});
        ContentStore store(records);
        store.Load(pack.root());
        if (store.problems().HasErrors()) state.SkipWithError("pack has problems");
        benchmark::DoNotOptimize(store.SpriteCount());
    }
}
BENCHMARK(BM_LoadWholePack)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Loading for play, to the first scene's first frame: the pack's index, then what that scene needs.
void BM_LoadPackForPlay(benchmark::State& state) {
    const auto& pack = Pack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RecordRegistry records;
        RegisterGame({.records = &records});
        ContentStore store(records);
        store.Load(pack.root(), {}, PackReading::OnDemand);
        World world;
        RegisterPlatformTypes(world.types());
        RegisterBenchTypes(world.types());
        // The store must be installed before the load below, which asks for a scene by a name only
        // the pack knows.
        store.Install(world);
        world.scenes().LoadAsync(store.info().firstScene);
        world.Step(1.0 / 60);
        if (store.problems().HasErrors() || world.activeScene().name() != "Scene0")
            state.SkipWithError("pack has problems");
        benchmark::DoNotOptimize(store.SpriteCount());
    }
}
BENCHMARK(BM_LoadPackForPlay)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A scene change in play into a scene not read yet: its file, its records and their pictures'
/// and sounds' headers, then its nodes.
void BM_SwitchToUnreadScene(benchmark::State& state) {
    const auto& pack = Pack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Everything is made anew for each iteration, untimed, because Scene5 counts as unread
        // only once per store.
        RecordRegistry records;
        RegisterGame({.records = &records});
        auto store = std::make_unique<ContentStore>(records);
        store->Load(pack.root(), {}, PackReading::OnDemand);
        auto world = std::make_unique<World>();
        RegisterPlatformTypes(world->types());
        RegisterBenchTypes(world->types());
        store->Install(*world);
        world->scenes().LoadAsync(store->info().firstScene);
        world->Step(1.0 / 60);
        state.ResumeTiming();
        // Scene5 names holders 5 and 6, hence questions 15 to 20 and choices 45 to 62, none of
        // which Scene0 refers to.
        world->scenes().LoadAsync("Scene5");
        world->Step(1.0 / 60);
        state.PauseTiming();
        if (store->problems().HasErrors() || world->activeScene().name() != "Scene5")
            state.SkipWithError("pack has problems");
        // Torn down by hand while the clock is stopped, the world before the store it was
        // installed from.
        world.reset();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SwitchToUnreadScene)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

/// One scene change: the scene's nodes built from its parsed file (templates already made).
void BM_BuildScene(benchmark::State& state) {
    const auto& pack = Pack();
    RecordRegistry records;
    RegisterGame({.records = &records});
    ContentStore store(records);
    // The whole pack is read up front, outside the loop, so the iterations do not include reading
    // files.
    store.Load(pack.root());
    World world;
    RegisterPlatformTypes(world.types());
    RegisterBenchTypes(world.types());
    store.Install(world);
    int i = 0;
    for (auto _ : state) {
        // Loads by position in the build list, going through the 30 scenes and back to the first,
        // so each load is a change to a different scene.
        world.scenes().LoadAsync(i++ % 30);
        world.Step(1.0 / 60);
    }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
