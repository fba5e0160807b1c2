/*
 * Tests the warnings about flow records, which list scenes by name, when the managers in those
 * scenes can't serve the content the flow asks for. For each case a fresh pack gets its records, a
 * flow and the scenes it visits; LoadedPack reads them, the types are registered with a World, and
 * CheckScenes does the walk. The problem texts that concern the flow are then compared as a whole
 * list, so an extra warning fails a case just as a missing one does. Content can come from the
 * manager's lists, chosen by category and index, or be named in the flow itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/hands_on/hands_on_types.h"
#include "activities/kit/kit_types.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_types.h"
#include "authoring/problem_list.h"
#include "flow/flow_types.h"
#include "pack_fixture.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

// The parts of the pack that differ from case to case. The two lists are raw JSON arrays and go in
// as they are; the category is put between quotes when the flow is written.
struct FlowCase {
    const char* name;
    const char* mathList;  // the picture-to-picture manager's math_2
    const char* category;
    // Chooses the manager's list together with the category: math with 2 leads to math_2, while
    // english with 3 leads to no list.
    int flowIndex;
    // The scenes in the order the flow visits them. A name that comes back is a further appearance
    // of that scene and moves on to the next position in the manager's list.
    const char* scenes;
    std::vector<std::string> expected;  // the flow check's warnings, exactly
};

// A bad entry is reported at the field, with /math_2 added to this path; a list that is missing
// altogether is reported at the component itself.
const char* kWhere = "scenes/MatchingImageToImage.json: /Activity/ImageToImageGM";

// The flow check walks each flow as the game plays it; only its own lines are compared.
TEST(FlowContentCheck, WarnsAboutListsTheFlowsReachAndCannotServe) {
    // Appearance n reads position n - 1. In the second case Blank comes between the two visits
    // without counting for the other scene, so appearance 2 needs position 1, and a list of one
    // entry ends at position 0. A null at that position is as bad as a missing entry but is worded
    // differently. The last case has an empty list that no flow reaches, so it stays quiet.
    const FlowCase cases[] = {
        {"long enough",
         R"(["set", "set"])",
         "math",
         2,
         R"(["MatchingImageToImage", "MatchingImageToImage"])",
         {}},
        {"short on the second appearance",
         R"(["set"])",
         "math",
         2,
         R"(["MatchingImageToImage", "Blank", "MatchingImageToImage"])",
         {std::string(kWhere) + "/math_2: warning: expected a holder at position 1 for appearance 2 of "
                                "MatchingImageToImage in flow records/flow.json (math flow index 2), "
                                "found a list of 1"}},
        {"no row for the category",
         R"(["set"])",
         "english",
         3,
         R"(["MatchingImageToImage"])",
         {std::string(kWhere) +
          ": warning: expected a content list of ImageToImageGM for english flow index 3 "
          "(flow records/flow.json (english flow index 3)), found none"}},
        {"null entry",
         R"(["set", null])",
         "math",
         2,
         R"(["MatchingImageToImage", "MatchingImageToImage"])",
         {std::string(kWhere) +
          "/math_2: warning: expected a holder at position 1 for appearance 2 of "
          "MatchingImageToImage in flow records/flow.json (math flow index 2), found null"}},
        {"scene without a manager", R"([])", "math", 2, R"(["Blank", "Blank"])", {}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempPack pack;
        // Both scenes are in every pack, even where the flow visits just one of them.
        pack.WritePackFile(R"(["MatchingImageToImage", "Blank"])", "Blank");
        // The content is a chain: the holder "set" names "pictures", which names "fish" on both
        // sides. The ids must agree all the way, or the load would report broken references.
        pack.Write("records/fish.json", R"({"type": "ScriptableImageAssets", "id": "fish",
            "objectName": ["Fish"], "voiceOver": []})");
        pack.Write("records/pictures.json", R"({"type": "ScriptableMatchingImageToImage", "id": "pictures",
            "leftColumn": ["fish"], "rightColumn": ["fish"]})");
        pack.Write("records/set.json", R"({"type": "MatchingImageToImageHolder", "id": "set",
            "matchingImageToImageHolder": ["pictures"]})");
        pack.Write("records/flow.json", std::string(R"({"type": "ScriptableFlow", "id": "flow", "title": "T",
            "gameCategory": ")") + c.category +
                                            R"(", "gameFlowIndex": )" + std::to_string(c.flowIndex) +
                                            R"(, "nameOfScenesInFlow": )" + c.scenes + "}");
        // Only math_2 is written, which is what leaves the english case without a list.
        pack.Write("scenes/MatchingImageToImage.json",
                   std::string(R"({"nodes": [{"name": "Activity", "components": [
            {"type": "ImageToImageGM", "math_2": )") +
                       c.mathList + "}]}]}");
        // A node without components, so the scene has no manager to ask for content.
        pack.Write("scenes/Blank.json", R"({"nodes": [{"name": "Panel"}]})");
        // The pack is read before the World exists, so reading records does not depend on the
        // types registered below; CheckScenes does get them.
        LoadedPack loaded(pack);
        World world;
        RegisterPlatformTypes(world.types());
        RegisterKitTypes(world.types());
        RegisterMatchingTypes(world.types());
        loaded.store->CheckScenes(world);
        std::vector<std::string> found;
        // The word "flow" before the file name matters: it picks the lines that cite the flow as
        // their reason, and leaves out those that are placed in the flow's own file.
        for (const Problem& p : loaded.problems().All())
            if (p.Text().find("flow records/flow.json") != std::string::npos) found.push_back(p.Text());
        EXPECT_EQ(found, c.expected) << Dump(loaded.problems());
    }
}

// A scene outside the controller's own names replays its first content on every appearance unless
// the pack's controller keeps its counter: the check says so, and is quiet once it is listed.
TEST(FlowContentCheck, WarnsAboutAFlowSceneWhoseCounterTheControllerDoesNotKeep) {
    // The same flow and scene in each case; just the controller template changes.
    struct CounterCase {
        const char* name;
        const char* controller;  // the GameManager template, or none
        std::vector<std::string> expected;
    };
    // Placed at the flow's list of scenes, not at the scene or its manager. The field name is
    // spelled as the data spells it and has to stay so.
    const std::string warning =
        "records/flow.json: /nameOfScenesInFlow: warning: expected a repeat counter the flow controller "
        "keeps for OddOneOut (a name in GameManager's scenesInDisctionary), as its manager picks its "
        "content by it, found none";
    // Without a template the controller's own names apply, and OddOneOut is not among them. With a
    // template its list decides: Story alone leaves the warning in place, and adding OddOneOut
    // removes it.
    const CounterCase cases[] = {
        {"no controller template: the controller's own names", nullptr, {warning}},
        {"a controller that does not list it", R"(["Story"])", {warning}},
        {"a controller that lists it", R"(["Story", "OddOneOut"])", {}},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempPack pack;
        pack.WritePackFile(R"(["OddOneOut"])", "OddOneOut");
        pack.Write("records/fish.json", R"({"type": "ScriptableImageAssets", "id": "fish",
            "objectName": ["Fish"], "voiceOver": []})");
        pack.Write("records/pictures.json", R"({"type": "ScriptableMatchingImageToImage", "id": "pictures",
            "leftColumn": ["fish"], "rightColumn": ["fish"]})");
        pack.Write("records/set.json", R"({"type": "MatchingImageToImageHolder", "id": "set",
            "matchingImageToImageHolder": ["pictures"]})");
        // The scene is visited twice, so without a counter the second visit would show the first
        // content again.
        pack.Write("records/flow.json", R"({"type": "ScriptableFlow", "id": "flow", "title": "T",
            "gameCategory": "math", "gameFlowIndex": 2, "nameOfScenesInFlow": ["OddOneOut", "OddOneOut"]})");
        // Two entries serve both appearances, at positions 0 and 1. No warning about a short list
        // can mix with the one under test.
        pack.Write("scenes/OddOneOut.json", R"({"nodes": [{"name": "Activity", "components": [
            {"type": "ImageToImageGM", "math_2": ["set", "set"]}]}]})");
        // A null controller leaves the template out of the pack altogether, which is a different
        // case from a template whose list lacks the name.
        if (c.controller)
            pack.Write("templates/Prefabs/Managers/GameManager.json",
                       std::string(R"({"name": "GameManager", "components": [{"type": "GameManager",
                "scenesInDisctionary": )") +
                           c.controller + "}]}");
        LoadedPack loaded(pack);
        World world;
        RegisterPlatformTypes(world.types());
        // The flow types are registered in this test and not in its neighbours; its packs are the
        // ones that can hold a GameManager component.
        RegisterFlowTypes(world.types());
        RegisterKitTypes(world.types());
        RegisterMatchingTypes(world.types());
        loaded.store->CheckScenes(world);
        std::vector<std::string> found;
        // Wider than the filter in the test above: it takes lines placed in the flow's file as
        // well as lines that cite it, so a stray warning about the manager's list would fail the
        // case too.
        for (const Problem& p : loaded.problems().All())
            if (p.Text().find("records/flow.json") != std::string::npos) found.push_back(p.Text());
        EXPECT_EQ(found, c.expected) << Dump(loaded.problems());
    }
}

// A flow's named content stands in for the table: it must be of the kind the scene's manager
// reads, and the table's list need not serve that appearance.
TEST(FlowContentCheck, NamedContentMustBeOfTheKindTheScenesManagerReads) {
    // The content is a raw JSON array whose entry i belongs to scene i of the flow.
    struct NamedCase {
        const char* name;
        const char* content;
        std::vector<std::string> expected;
    };
    // The table has nothing for this flow, so silence in the first case shows that named content
    // is enough. With "fish" the kind is wrong, and that is the one complaint: the table is not
    // blamed as well. With null the table is asked after all, and its missing list is reported at
    // the manager. In the last case entry 0 is of the right kind, so just the count, 2 entries for
    // 1 scene, is reported.
    const NamedCase cases[] = {
        {"a holder of the kind", R"(["set"])", {}},
        {"a picture",
         R"(["fish"])",
         {"records/flow.json: /contentOfScenesInFlow/0: warning: expected a MatchingImageToImageHolder "
          "(ImageToImageGM) for scene MatchingImageToImage, found \"fish\" (ScriptableImageAssets)"}},
        {"null leaves the table to choose",
         R"([null])",
         {std::string(kWhere) + ": warning: expected a content list of ImageToImageGM for english flow "
                                "index 3 (flow records/flow.json (english flow index 3)), found none"}},
        {"more entries than scenes",
         R"(["set", "set"])",
         {"records/flow.json: /contentOfScenesInFlow: warning: expected at most one entry per scene name, "
          "found 2 entries for 1 scenes"}},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempPack pack;
        pack.WritePackFile(R"(["MatchingImageToImage"])", "MatchingImageToImage");
        pack.Write("records/fish.json", R"({"type": "ScriptableImageAssets", "id": "fish",
            "objectName": ["Fish"], "voiceOver": []})");
        pack.Write("records/pictures.json", R"({"type": "ScriptableMatchingImageToImage", "id": "pictures",
            "leftColumn": ["fish"], "rightColumn": ["fish"]})");
        pack.Write("records/set.json", R"({"type": "MatchingImageToImageHolder", "id": "set",
            "matchingImageToImageHolder": ["pictures"]})");
        // The manager has no list for english with index 3, so it can't serve this flow by itself.
        pack.Write("records/flow.json", std::string(R"({"type": "ScriptableFlow", "id": "flow", "title": "T",
            "gameCategory": "english", "gameFlowIndex": 3, "nameOfScenesInFlow": ["MatchingImageToImage"],
            "contentOfScenesInFlow": )") + c.content +
                                            "}");
        pack.Write("scenes/MatchingImageToImage.json", R"({"nodes": [{"name": "Activity", "components": [
            {"type": "ImageToImageGM", "math_2": []}]}]})");
        LoadedPack loaded(pack);
        World world;
        RegisterPlatformTypes(world.types());
        RegisterKitTypes(world.types());
        RegisterMatchingTypes(world.types());
        loaded.store->CheckScenes(world);
        // Takes lines placed in the flow's file and lines that merely cite it, as the null case
        // expects the second sort.
        std::vector<std::string> found;
        for (const Problem& p : loaded.problems().All())
            if (p.Text().find("records/flow.json") != std::string::npos) found.push_back(p.Text());
        EXPECT_EQ(found, c.expected) << Dump(loaded.problems());
    }
}

// The hands-on scenes read a holder of their own kind, or (friction) nothing at all.
TEST(FlowContentCheck, AHandsOnSceneTakesOnlyTheHolderItsManagerReads) {
    // The scene, its manager's type, the id the flow names as content, and the warning without its
    // common beginning.
    const struct {
        const char* scene;
        const char* manager;
        const char* content;
        const char* expected;  // "" for none
    } cases[] = {
        {"SlicingFractions", "SlicingFractionsGM", "shapes", ""},
        {"SlicingFractions", "SlicingFractionsGM", "journal",
         "expected a ScriptableSlicingFractionsHolder (SlicingFractionsGM) for scene SlicingFractions, found "
         "\"journal\" (ScriptableExperienceHolder)"},
        {"MyUnforgettableExperience", "ExperienceGM", "journal", ""},
        {"Friction", "FrictionGM", "shapes",
         "expected no content at all (no activity of the scene reads one) for scene Friction, found "
         "\"shapes\" "
         "(ScriptableSlicingFractionsHolder)"},
    };
    for (const auto& c : cases) {
        // A scene name alone would not tell the first two rows apart.
        SCOPED_TRACE(std::string(c.scene) + " " + c.content);
        TempPack pack;
        // One name serves the pack's list, the flow and the scene's file, so the three can't drift
        // apart.
        pack.WritePackFile(std::string(R"([")") + c.scene + R"("])", c.scene);
        // Both records are written for every row; the flow's content picks one. Their empty lists
        // do no harm, as the filter below ignores what is said about them.
        pack.Write("records/shapes.json", R"({"type": "ScriptableSlicingFractionsHolder", "id": "shapes",
            "shapes": []})");
        pack.Write("records/journal.json", R"({"type": "ScriptableExperienceHolder", "id": "journal",
            "experiences": []})");
        pack.Write("records/flow.json", std::string(R"({"type": "ScriptableFlow", "id": "flow", "title": "T",
            "gameCategory": "math", "gameFlowIndex": 3, "nameOfScenesInFlow": [")") +
                                            c.scene + R"("], "contentOfScenesInFlow": [")" + c.content +
                                            R"("]})");
        pack.Write(std::string("scenes/") + c.scene + ".json",
                   std::string(R"({"nodes": [{"name": "Activity", "components": [{"type": ")") + c.manager +
                       R"("}]}]})");
        LoadedPack loaded(pack);
        World world;
        RegisterPlatformTypes(world.types());
        RegisterKitTypes(world.types());
        RegisterHandsOnTypes(world.types());
        loaded.store->CheckScenes(world);
        std::vector<std::string> found;
        // Narrowed to the flow's first content entry, so remarks on other fields or files don't
        // count.
        for (const Problem& p : loaded.problems().All())
            if (p.Text().find("records/flow.json: /contentOfScenesInFlow/0") != std::string::npos)
                found.push_back(p.Text());
        std::vector<std::string> expected;
        // The list stays empty for a row without a warning, so the comparison below also checks
        // that nothing was said.
        if (*c.expected)
            expected.push_back(std::string("records/flow.json: /contentOfScenesInFlow/0: warning: ") +
                               c.expected);
        EXPECT_EQ(found, expected) << Dump(loaded.problems());
    }
}

}  // namespace
}  // namespace talvo
