/*
 * Runs the check and new commands in-process on temporary packs and judges them by exit code,
 * printed text and the files they leave. Check returns 0 when it finds no error, 1 when it finds
 * one and 2 when called without a pack. New turns a menu path and an id into a JSON record under
 * records/, which one test loads back to see what is still to be filled in. Expected messages
 * follow the pattern file, JSON path, severity, expectation and finding, so a change of wording
 * there shows up here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "activities/graph/graph.h"
#include "authoring/commands.h"
#include "pack_fixture.h"

namespace talvo {
namespace {

TEST(CheckCommand, AGoodPackPassesAndABadOnePrintsEveryProblem) {
    TempPack pack;
    pack.WritePackFile(R"(["S"])", "S");
    pack.Write("scenes/S.json",
               R"({"nodes": [{"name": "A", "components": [{"type": "Label", "text": "hi"}]}]})");
    pack.Write("records/flow.json", R"({"type": "ScriptableFlow", "id": "flow", "gameCategory": "math",
        "gameFlowIndex": 2, "nameOfScenesInFlow": ["S"]})");
    std::ostringstream out;
    EXPECT_EQ(RunCheckCommand({pack.root().string()}, out, RegisterFixtureTypes), 0) << out.str();
    EXPECT_NE(out.str().find(": 1 records, 1 scenes, 0 templates, 0 images, 0 sounds; 0 errors, 0 warnings"),
              std::string::npos)
        << out.str();

    // The pack is now damaged in place: an empty scene list, which is only a warning, a number
    // where a title belongs, and a component type nobody registered. The last two are the errors
    // counted below.
    pack.Write("records/flow.json", R"({"type": "ScriptableFlow", "id": "flow", "nameOfScenesInFlow": []})");
    pack.Write("records/bad.json", R"({"type": "ScriptableFlow", "id": "bad", "title": 3})");
    pack.Write("scenes/S.json", R"({"nodes": [{"name": "A", "components": [{"type": "NoSuchWidget"}]}]})");
    std::ostringstream bad;
    EXPECT_EQ(RunCheckCommand({pack.root().string()}, bad, RegisterFixtureTypes), 1);
    const std::string text = bad.str();
    EXPECT_NE(text.find("records/bad.json: /title: error: expected a text, found 3\n"), std::string::npos)
        << text;
    EXPECT_NE(
        text.find(
            R"(scenes/S.json: /nodes/0/components/0/type: error: expected a registered component type, found "NoSuchWidget")"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("records/flow.json: /nameOfScenesInFlow: warning: expected at least one scene name"),
              std::string::npos);
    // Only the error count is pinned; the number of warnings is left open.
    EXPECT_NE(text.find("; 2 errors, "), std::string::npos) << text;
}

// A pack font FreeType cannot read, or one with a glyph that does not load, is an error naming it.
TEST(CheckCommand, ABrokenFontIsAnErrorNamingIt) {
    TempPack pack;
    pack.WritePackFile(R"(["S"])", "S");
    pack.Write("scenes/S.json",
               R"({"nodes": [{"name": "A", "components": [{"type": "Label", "text": "hi"}]}]})");
    std::ifstream in(TALVO_SOURCE_DIR "/content/demo/fonts/Andika-Regular.ttf", std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(font.size(), 10000u);
    std::string glyphs = font;
    // Inverts bytes at fixed, scattered places, leaving the first 2000 alone so that the start of
    // the font stays intact. The places are 2000, then 9919 and so on, wrapped by the remainder so
    // that they stay inside the file; the size check above keeps the divisor well above zero.
    for (std::size_t i = 0; i < 200; ++i) glyphs[2000 + (i * 7919) % (glyphs.size() - 2000)] ^= '\xFF';
    pack.Write("fonts/Good-Regular.ttf", font);
    std::ostringstream good;
    EXPECT_EQ(RunCheckCommand({pack.root().string()}, good, RegisterFixtureTypes), 0) << good.str();

    // Overwrites the good font under the same name, so the file that just passed must now fail.
    pack.Write("fonts/Good-Regular.ttf", glyphs);
    pack.Write("fonts/Cut-Bold.ttf", font.substr(0, font.size() / 3));
    std::ostringstream bad;
    EXPECT_EQ(RunCheckCommand({pack.root().string()}, bad, RegisterFixtureTypes), 1);
    const std::string text = bad.str();
    EXPECT_NE(
        text.find("fonts/Good-Regular.ttf: /: error: expected a font whose every glyph loads, found glyph "),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("fonts/Cut-Bold.ttf: /: error: expected a font whose every glyph loads, found "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("; 2 errors, "), std::string::npos) << text;
}

TEST(CheckCommand, UsageAndMissingFolders) {
    std::ostringstream out;
    // A missing argument is a usage error with its own code, 2, while a folder that does not exist
    // is reported as a problem of the pack and gives 1.
    EXPECT_EQ(RunCheckCommand({}, out, nullptr), 2);
    std::ostringstream missing;
    EXPECT_EQ(RunCheckCommand({"/nonexistent/talvo/pack"}, missing, nullptr), 1);
    EXPECT_NE(
        missing.str().find("/nonexistent/talvo/pack: /: error: expected a pack folder, found no such folder"),
        std::string::npos)
        << missing.str();
}

TEST(NewCommand, WritesARecordWithDefaultsAndEmptyListsThatLoadsBackCleanly) {
    TempPack pack;
    std::ostringstream out;
    ASSERT_EQ(
        RunNewCommand(
            {"TalvoData/Tabular Form and Graphs Answer", "math/tab1", "--pack", pack.root().string()}, out),
        0)
        << out.str();
    // A slash in the id becomes a folder: math/tab1 is written to records/math/tab1.json.
    std::ifstream file(pack.root() / "records/math/tab1.json");
    ASSERT_TRUE(file);
    auto doc = nlohmann::json::parse(file);
    EXPECT_EQ(doc["type"], "ScriptableTabsandGraphs");
    EXPECT_EQ(doc["id"], "math/tab1");
    // Unset fields are written out and not left away: lists as [], texts as an empty string and
    // references as null, so an author sees what can be filled in.
    EXPECT_EQ(doc["label"], nlohmann::json::array());
    EXPECT_EQ(doc["labelValue"], nlohmann::json::array());
    EXPECT_EQ(doc["direction"], "");
    EXPECT_TRUE(doc["graphScriptable"].is_null());

    ASSERT_EQ(RunNewCommand({"Graph/ScriptableGraph", "g", "--pack", pack.root().string()}, out), 0);
    LoadedPack loaded(pack);
    // It loads; what a table and a graph still lack before they can be played is all it says.
    const char* lacking[] = {
        "records/math/tab1.json: /label: error: expected at least one row label",
        "records/g.json: /coordinates: error: expected at least one answer point",
        "records/g.json: /xCoorData/labels: error: expected at least one axis label",
        "records/g.json: /yCoorData/labels: error: expected at least one axis label",
    };
    for (const char* text : lacking) EXPECT_TRUE(loaded.problems().Mentions(text)) << text;
    // The exact count, 4, makes sure that the new records raise no other error than the ones
    // listed.
    EXPECT_EQ(loaded.problems().ErrorCount(), static_cast<int>(std::size(lacking)))
        << Dump(loaded.problems());
    auto* graph = loaded.store->Find<GraphScriptable>("g");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->answerType, GraphAnswerType::DrawGraph);
    EXPECT_NE(loaded.store->Find<ScriptableTabsandGraphs>("math/tab1"), nullptr);
}

TEST(NewCommand, RefusesUnknownMenuPathsBadIdsAndOverwriting) {
    TempPack pack;
    std::string dir = pack.root().string();
    std::ostringstream out;
    EXPECT_EQ(RunNewCommand({"TalvoData/Nothing", "x", "--pack", dir}, out), 1);
    EXPECT_NE(out.str().find("TalvoData/Game Flow  (ScriptableFlow)"), std::string::npos)
        << "lists the menu paths";
    // The id would climb out of records/ and land at the pack's root, which is where the next line
    // looks for the file.
    EXPECT_EQ(RunNewCommand({"TalvoData/Game Flow", "../escape", "--pack", dir}, out), 1);
    EXPECT_FALSE(std::filesystem::exists(pack.root() / "escape.json"));
    EXPECT_EQ(RunNewCommand({"TalvoData/Game Flow", "f", "--pack", dir}, out), 0);
    // The text is not JSON, so the second run could not have written it; finding it unchanged
    // shows that the existing file was left alone.
    pack.Write("records/f.json", "kept");
    EXPECT_EQ(RunNewCommand({"TalvoData/Game Flow", "f", "--pack", dir}, out), 1);
    std::ifstream file(pack.root() / "records/f.json");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace talvo
