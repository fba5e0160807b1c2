// libFuzzer target for the pack's JSON loaders: the input becomes one file of a small pack
// (its first byte picks which: pack.json, a record, a scene or a template), and the pack is
// loaded and every scene and template built off stage. Nothing may crash, hang or leak.
//
// Build: see docs/authoring.md ("Fuzzing the loaders").
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "activities/game_types.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "authoring/content_store.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"

namespace {

using namespace talvo;

// Stands behind the "Label" type of the JSON texts below. Its fields give the loader a text, a
// number and a colour to read from fuzzed values.
struct FuzzLabel : Component {
    std::string text;
    float size = 1;
    Color color;
    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("size", size);
        v("color", color);
    }
};

// Stands behind the "Button" type. Its fields span the harder kinds of value: an event, lists,
// references to nodes and components, and pointers to records and sprites.
struct FuzzButton : Component {
    Event onClick;
    std::vector<Ref<FuzzLabel>> labels;
    Ref<Node> target;
    std::vector<const ScriptableMCChoice*> choices;
    const Sprite* sprite = nullptr;
    Vec3 spot;
    int count = 0;
    void Add(int n) { count += n; }
    void Pick(const ScriptableMCChoice*) {}
    void Say(std::string) {}
    template <class V>
    void Fields(V& v) {
        v("onClick", onClick);
        v("labels", labels);
        v("target", target);
        v("choices", choices);
        v("sprite", sprite);
        v("spot", spot);
        v("count", count);
    }
    // The names an event's "method" can give, as kScene's onClick does with "Add" and the argument
    // 1. The three take different argument types: a number, a record and a text.
    template <class M>
    static void Methods(M& m) {
        m("Add", &FuzzButton::Add);
        m("Pick", &FuzzButton::Pick);
        m("Say", &FuzzButton::Say);
    }
};

// The four texts lean on each other: the pack lists scene S, and S places template T as its node
// B. Renaming one means changing the others.
const char* kPack = R"({"name": "fuzz", "version": "1", "buildList": ["S"], "firstScene": "S"})";
const char* kRecord = R"({"type": "ScriptableMCChoice", "id": "c", "item": ["A"]})";
const char* kScene =
    R"({"nodes": [{"name": "A", "components": [{"type": "Label"}, {"type": "Button", "labels": ["."],
        "onClick": [{"target": ".", "method": "Add", "arg": 1}]}]}, {"template": "T", "name": "B"}]})";
const char* kTemplate =
    R"({"name": "T", "components": [{"type": "Label", "text": "t"}], "children": [{"name": "C"}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is nothing to pick a file with, and size - 1 below would wrap
    // around.
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::pair<std::string, std::string>> files = {{"pack.json", kPack},
                                                              {"records/c.json", kRecord},
                                                              {"scenes/S.json", kScene},
                                                              {"templates/T.json", kTemplate}};
    // The remainder picks the file: a first byte of 6 gives 6 % 4 = 2, the scene. The other three
    // keep their fixed texts.
    files[data[0] % files.size()].second = std::move(text);
    // The top bit adds a second copy of the record, so two files carry the same id. As 128 is a
    // multiple of 4, the bit does not change which file was picked. This must follow the
    // replacement above, so that a fuzzed record is the one copied.
    if (data[0] & 0x80) files.emplace_back("records/extra.json", files[1].second);

    RecordRegistry records;
    RegisterGame({.records = &records});
    ContentStore store(records);
    store.LoadTexts(files, "/nonexistent-talvo-fuzz-pack");
    World world;
    RegisterPlatformTypes(world.types());
    // These names must match the "type" strings in the JSON and be registered before CheckScenes
    // builds the components.
    world.types().Register<FuzzLabel>("Label");
    world.types().Register<FuzzButton>("Button");
    store.CheckScenes(world);
    return 0;
}
