/*
 * Runs the schema command in process with the game's types registered, parses the JSON it prints
 * and checks chosen entries. Each test builds its own document through one helper, then walks down
 * it by key, through records, components and their tables. Most expected values are literals, but
 * the activity scenes are compared with GameManager's own answers, so the printed table cannot
 * drift from the controller unnoticed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "activities/game_types.h"
#include "authoring/schema_command.h"
#include "flow/game_manager.h"

namespace talvo {
namespace {

// A nonzero exit code is recorded without stopping, since a fatal assertion cannot be used in a
// function that returns a value; output that is not JSON then makes parse throw.
nlohmann::json Schema() {
    std::ostringstream out;
    EXPECT_EQ(RunSchemaCommand({}, out, [](TypeRegistry& types) { RegisterGame({.types = &types}); }), 0);
    return nlohmann::json::parse(out.str());
}

TEST(SchemaCommand, ListsRecordFieldsWithTheirKindsAndMenuPaths) {
    nlohmann::json s = Schema();
    const auto& holder = s["records"]["ScriptableHolderMCOneImage3Choices"];
    EXPECT_EQ(holder["menuPath"], "TalvoData/Holder/MC-1-Image-3-Choices");
    const auto& fields = holder["fields"];
    // Fatal, because indexing a const JSON array past its end is undefined.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]["name"], "instruction");
    EXPECT_EQ(fields[0]["kind"], "clip");
    EXPECT_EQ(fields[1]["kind"], "list");
    EXPECT_EQ(fields[1]["element"]["kind"], "record");
    EXPECT_EQ(fields[1]["element"]["type"], "ScriptableMCOneImageThreeChoices");
    EXPECT_TRUE(s["records"]["ScriptableFlow"]["rules"]);
    // The flow's named content takes a record of any type, one per scene.
    const auto& flowFields = s["records"]["ScriptableFlow"]["fields"];
    ASSERT_EQ(flowFields.size(), 5u);
    EXPECT_EQ(flowFields[4]["name"], "contentOfScenesInFlow");
    EXPECT_EQ(flowFields[4]["element"]["kind"], "record");
    EXPECT_EQ(flowFields[4]["element"]["type"], "Record");
}

TEST(SchemaCommand, ListsEachManagersSelectionTableAndEndRule) {
    nlohmann::json s = Schema();
    const auto& gm = s["components"]["QuestionnaireThreeChoicesGM"];
    EXPECT_TRUE(gm["rules"]);
    const auto& rows = gm["tables"]["selection"];
    ASSERT_EQ(rows.size(), 6u);
    // Compares the whole row: an extra or missing column fails, and so would a flowIndex printed
    // as the number 54 instead of a string. Key order does not matter.
    EXPECT_EQ(rows[1], (nlohmann::json{{"category", "science"},
                                       {"flowIndex", "54"},
                                       {"list", "science_5"},
                                       {"holderAt", "repeatCounter"},
                                       {"instruction", "keep"}}));
    EXPECT_EQ(s["components"]["MC1Image3ChoicesGM"]["tables"]["selection"][0]["holderAt"], "first");
    EXPECT_EQ(s["components"]["MCQ3ImageChoicesGM"]["tables"]["selection"][0]["holderAt"], "wholeList");
    EXPECT_EQ(s["components"]["MC1Image4ChoicesGM"]["tables"]["endRaises"][0]["raises"],
              "MCOneImageThreeChoices");
    EXPECT_FALSE(s["components"]["GameManager"]["tables"].contains("selection"));
    EXPECT_EQ(s["comparisonWords"]["<"], "lessThan");
    // Bindable methods with their argument kind.
    bool found = false;
    for (const auto& m : s["components"]["WelcomeManager"]["methods"])
        found = found || (m["name"] == "PlayDirectionVO" && m["arg"] == "clip");
    EXPECT_TRUE(found);
}

// The pack tools read the controller's scene names from here rather than keeping a copy; the table
// says which of them get their counter only at the first flow.
TEST(SchemaCommand, ListsTheControllersActivityScenesWithWhenTheirCountersStart) {
    nlohmann::json s = Schema();
    const auto& rows = s["components"]["GameManager"]["tables"]["activityScenes"];
    std::vector<std::string> names;
    // Collects only the scenes marked "creation", each at 0. With A marked "creation" and B
    // "firstFlow", names is {A, B} and this map is {A: 0}.
    std::map<std::string, int> atCreation;
    for (const auto& row : rows) {
        names.push_back(row["scene"]);
        if (row["counterFrom"] == "creation")
            atCreation[row["scene"]] = 0;
        else
            EXPECT_EQ(row["counterFrom"], "firstFlow");
    }
    // Order counts here: the rows must follow the controller's own sequence.
    EXPECT_EQ(names, GameManager::ActivitySceneNames());
    EXPECT_EQ(atCreation, GameManager::InitialCounters());
}

}  // namespace
}  // namespace talvo
