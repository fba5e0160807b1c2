// What outlives scenes, pointed from one reading of a pack to the next: fields, lists, the
// arguments its events pass; a record the new reading lacks leaves its place empty.

#include "scripting/reading_hand_over.h"

#include <gtest/gtest.h>

#include "activities/game_types.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

/// A service kept across scenes that holds records as fields, in a list and in a call.
struct HeldContent : Component {
    const ScriptableImageAssets* picture = nullptr;
    std::vector<const ScriptableImageAssets*> pictures;
    Event onTap;

    template <class V>
    void Fields(V& v) {
        v("picture", picture);
        v("pictures", pictures);
        v("onTap", onTap);
    }
};

// Whether a pack's files hold record b, which the later reading has lost.
enum class RecordB { Held, Lost };

std::vector<std::pair<std::string, std::string>> Files(RecordB b) {
    std::vector<std::pair<std::string, std::string>> files = {
        {"pack.json", R"({"name": "t", "version": "1", "buildList": [], "firstScene": ""})"},
        {"records/a.json", R"({"type": "ScriptableImageAssets", "id": "a", "objectName": ["A"]})"}};
    if (b == RecordB::Held)
        files.push_back(
            {"records/b.json", R"({"type": "ScriptableImageAssets", "id": "b", "objectName": ["B"]})"});
    return files;
}

TEST(ReadingHandOver, TheServicesReferencesMoveByIdAndWhatTheNewReadingLacksIsLeftEmpty) {
    RecordRegistry records;
    RegisterGame({.records = &records});
    ContentStore before(records), after(records);
    before.LoadTexts(Files(RecordB::Held), "/nonexistent-talvo-pack");
    after.LoadTexts(Files(RecordB::Lost), "/nonexistent-talvo-pack");
    const auto* oldA = before.Find<ScriptableImageAssets>("a");
    const auto* oldB = before.Find<ScriptableImageAssets>("b");
    const auto* newA = after.Find<ScriptableImageAssets>("a");
    ASSERT_TRUE(oldA && oldB && newA);
    ScriptableImageAssets madeInCode;
    madeInCode.id = "a";

    World world;
    RegisterPlatformTypes(world.types());
    world.types().Register<HeldContent>("HeldContent");
    Node& services = world.CreateNode("Services");
    world.DontDestroyOnLoad(&services);
    auto& held = services.AddComponent<HeldContent>();
    held.picture = oldA;
    held.pictures = {oldB, oldA, &madeInCode};
    held.onTap.AddBinding({nullptr, nullptr, BindingArg{static_cast<const Record*>(oldA)}, {}});

    EXPECT_EQ(ReadingHandOver::Apply(world, before, after), 1u) << "b is gone";
    EXPECT_EQ(held.picture, newA);
    EXPECT_EQ(held.pictures, (std::vector<const ScriptableImageAssets*>{nullptr, newA, &madeInCode}));
    EXPECT_EQ(std::get<const Record*>(held.onTap.Bindings().front().arg), newA);
    EXPECT_TRUE(after.Holds(*held.picture));
    EXPECT_FALSE(before.Holds(madeInCode));
}

}  // namespace
}  // namespace talvo
