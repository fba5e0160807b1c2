/*
 * Compares a pack read on demand with the same pack read whole: the content must be the same and
 * the faults told in the same words, only later. Most tests start from WriteTwoQuizzes, change
 * some files, and open the pack with PackReading::OnDemand. Where scenes are loaded, the store
 * must first be installed in a TestWorld whose types are registered; loads, prefetches and lookups
 * then cause the reading. The problem list holds what was found, and the world's log what was
 * told. The last test covers the scan that finds a scene's name without a full parse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "activities/multiple_choice/multiple_choice.h"
#include "authoring/json_text.h"
#include "pack_fixture.h"
#include "support/test_world.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Two quiz scenes, each with its own holder, question, choices, picture and sounds, and a
// record no scene names.
void WriteTwoQuizzes(const TempPack& pack) {
    // Capital letters name the scenes, small ones their files and ids, so scene A leads to h/a,
    // q/a, c/a1 to c/a3 and img/a, and shares none of these with B.
    pack.WritePackFile(R"(["A", "B"])", "A");
    for (const char* n : {"a", "b"}) {
        std::string s = n;
        pack.WritePng("images/" + s + ".png", 2, 2, 0x00ff00ff);
        // Not real sound data, so a clip can come out of it only through the asset options of the
        // fixture.
        pack.Write("audio/" + s + ".ogg", std::string(200, 'x'));
        // The id repeats the path under records without its ending. On-demand reading goes by
        // this: it can open the right file from an id without looking into the others.
        pack.Write("records/img/" + s + ".json", R"({"type": "ScriptableImageAssets", "id": "img/)" + s +
                                                     R"(", "objectName": ["x"], "imageAsset": "images/)" + s +
                                                     R"(.png"})");
        for (int c = 1; c <= 3; ++c)
            pack.Write("records/c/" + s + std::to_string(c) + ".json",
                       R"({"type": "ScriptableMCChoice", "id": "c/)" + s + std::to_string(c) +
                           R"(", "item": ["x"], "voiceOver": ["audio/)" + s + R"(.ogg"], "images": ["img/)" +
                           s + R"("]})");
        pack.Write(
            "records/q/" + s + ".json", R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q/)" + s +
                                            R"(", "answer": "x", "questionVO": ["audio/)" + s + R"(.ogg"],
            "scriptableMCChoice": ["c/)" + s +
                                            R"(1", "c/)" + s + R"(2", "c/)" + s + R"(3"]})");
        pack.Write("records/h/" + s + ".json",
                   R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "h/)" + s +
                       R"(", "mCQuestionnaire_3_ChoicesHolder": ["q/)" + s + R"("]})");
    }
    // Named by both scenes, unlike the rest of their content.
    pack.Write("records/praise.json",
               R"({"type": "ScriptableCongratulations", "id": "praise", "congratulatoryText": "Well done"})");
    pack.Write("records/unused.json", R"({"type": "ScriptableFlow", "id": "unused", "title": "T",
        "gameCategory": "math", "gameFlowIndex": 1, "nameOfScenesInFlow": ["A"]})");
    for (const char* n : {"A", "B"}) {
        // Turns the scene's letter into its holder's: 'B' - 'A' + 'a' is 'b', so scene B names
        // h/b.
        std::string holder = std::string("h/") + static_cast<char>(n[0] - 'A' + 'a');
        pack.Write(std::string("scenes/") + n + ".json",
                   std::string(R"({"scene": ")") + n + R"(", "nodes": [{"name": "Activity",
            "components": [{"type": "Quiz", "science_3": [")" +
                       holder + R"("], "congratulationsSpeeches": ["praise"]}]}]})");
    }
}

// Looks at the first root alone and gives null for a scene without roots. The component belongs to
// the scene, so the tests ask again after another scene has loaded.
const FxQuiz* QuizOf(World& world) {
    auto& roots = world.activeScene().Roots();
    return roots.empty() ? nullptr : roots[0]->GetComponent<FxQuiz>();
}

// Sorted: read on demand, a batch's rules are run with the batch, not after every record.
std::vector<std::string> Texts(const ProblemList& problems) {
    std::vector<std::string> out;
    for (auto& p : problems.All()) out.push_back(p.Text());
    // Sorting keeps repeats, so a fault listed twice still makes two lists differ.
    std::sort(out.begin(), out.end());
    return out;
}

// Follows one pack from its start through both scenes to a full read, checking at each stage what
// has been read and what has not.
TEST(OnDemandReading, StartReadsNoRecordAndEachSceneReadsWhatItLeadsTo) {
    TempPack pack;
    WriteTwoQuizzes(pack);
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    ASSERT_FALSE(loaded.problems().HasErrors()) << Dump(loaded.problems());
    // The scene names are known at start, before any scene is loaded.
    EXPECT_EQ(loaded.store->SceneNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(loaded.store->SpriteCount() + loaded.store->ClipCount(), 0u)
        << "no picture or sound read at start";

    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    // Connects the store to the world; the scene loads by name below depend on it.
    loaded.store->Install(tw.world());
    tw->scenes().LoadAsync("A");
    // The load is asynchronous; one step is enough to have the scene built and active.
    tw.Step();
    const FxQuiz* quiz = QuizOf(tw.world());
    ASSERT_NE(quiz, nullptr);
    ASSERT_EQ(quiz->science_3.size(), 1u);
    ASSERT_NE(quiz->science_3[0], nullptr);
    // at() throws on a short list, which fails the test, where [] would read past the end.
    const auto* question = quiz->science_3[0]->mCQuestionnaire_3_ChoicesHolder.at(0);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->id, "q/a");
    EXPECT_NEAR(question->questionVO.at(0)->length, 2.0, 1e-9);
    // The far end of the chain: holder, question, third choice, picture record, and the 2 x 2
    // image itself.
    EXPECT_EQ(question->scriptableMCChoice.at(2)->images.at(0)->imageAsset->width, 2);
    EXPECT_NE(loaded.store->FindClip("audio/a.ogg"), nullptr);
    // Also shows that asking for a clip does not itself cause it to be read.
    EXPECT_EQ(loaded.store->FindClip("audio/b.ogg"), nullptr) << "the other scene's sound waits for it";

    tw->scenes().LoadAsync("B");
    tw.Step();
    ASSERT_NE(QuizOf(tw.world()), nullptr);
    EXPECT_EQ(QuizOf(tw.world())->science_3.at(0)->id, "h/b");
    EXPECT_NE(loaded.store->FindClip("audio/b.ogg"), nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(tw.log().Lines().empty()) << tw.log().Lines().front().text;

    // Asking for every record reads the rest, in the order a whole read has them.
    LoadedPack whole(pack);
    std::vector<std::string> lazyIds, wholeIds;
    for (const Record* r : loaded.store->Records()) lazyIds.push_back(r->id);
    for (const Record* r : whole.store->Records()) wholeIds.push_back(r->id);
    EXPECT_EQ(lazyIds, wholeIds);
    // No scene leads to this record; it is here because Records() above asked for everything.
    EXPECT_NE(loaded.store->Find<ScriptableFlow>("unused"), nullptr);
}

TEST(OnDemandReading, BrokenRecordsMetLateAreLoggedAsAWholeReadTellsThemAndTheSceneGoesOn) {
    TempPack pack;
    WriteTwoQuizzes(pack);
    // A missing choice, a sound that is no sound, a record that is no JSON, a rule broken.
    pack.Write("records/q/a.json", R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q/a",
        "answer": "x", "questionVO": ["audio/bad.ogg"], "scriptableMCChoice": ["c/a1", "c/none", "c/a3"]})");
    // The question's sound is this file, which exists but can't be decoded, a different fault from
    // a missing file.
    pack.Write("audio/bad.ogg", "bad sound");
    // Ends after a comma, so the file at c/a3's path yields no record and the third choice is
    // lost.
    pack.Write("records/c/a3.json", R"({"type": "ScriptableMCChoice", "id": "c/a3", "item": ["x"],)");
    // The second entry has no record anywhere, while the first leads to the question with the
    // faults above.
    pack.Write("records/h/a.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "h/a",
        "mCQuestionnaire_3_ChoicesHolder": ["q/a", "q/gone"]})");
    LoadedPack whole(pack);
    // The whole read is the yardstick. Without errors in it the comparisons below would hold for
    // nothing.
    ASSERT_TRUE(whole.problems().HasErrors());

    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    EXPECT_FALSE(loaded.problems().HasErrors()) << "nothing read yet: " << Dump(loaded.problems());
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    loaded.store->Install(tw.world());
    tw->scenes().LoadAsync("A");
    tw.Step();
    // Faults in the content don't stop the scene from becoming active.
    ASSERT_EQ(tw->activeScene().name(), "A");
    const FxQuiz* quiz = QuizOf(tw.world());
    ASSERT_NE(quiz, nullptr);
    const auto* question = quiz->science_3.at(0)->mCQuestionnaire_3_ChoicesHolder.at(0);
    ASSERT_NE(question, nullptr);
    // The entry is null but keeps its place, as at(0) would throw on an emptied list. Code that
    // uses these lists must expect nulls in them.
    EXPECT_EQ(question->questionVO.at(0), nullptr) << "a sound that fails is left out";
    EXPECT_NE(question->scriptableMCChoice.at(0), nullptr);
    // Entry 1 has no record and entry 2 has a file that can't be parsed; both end as null, and
    // entry 0 before them is unharmed.
    EXPECT_EQ(question->scriptableMCChoice.at(1), nullptr);
    EXPECT_EQ(question->scriptableMCChoice.at(2), nullptr);
    EXPECT_EQ(quiz->science_3.at(0)->mCQuestionnaire_3_ChoicesHolder.at(1), nullptr);

    // Each fault is logged once, in the words of the whole read.
    std::vector<std::string> logged;
    for (auto& line : tw.log().Lines()) logged.push_back(line.text);
    // Warnings are skipped here, so the log is held to errors, with a count of exactly one for
    // each.
    for (const std::string& text : Texts(whole.problems())) {
        if (text.find(": error: ") == std::string::npos) continue;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), text), 1) << text;
    }
    // This covers the warnings as well, and the number of times each problem is listed.
    EXPECT_EQ(Texts(loaded.problems()), Texts(whole.problems()));

    // The other scene still plays.
    tw->scenes().LoadAsync("B");
    tw.Step();
    EXPECT_EQ(QuizOf(tw.world())->science_3.at(0)->id, "h/b");
}

// Finding a fault and telling it are separate steps here: reading ahead puts it in the problem
// list, and the log gets it when the scene is built.
TEST(OnDemandReading, ASceneReadAheadIsInPlaceAtItsLoadAndItsFaultsAreToldOnce) {
    TempPack pack;
    WriteTwoQuizzes(pack);
    // The middle choice has no record, which gives the read-ahead a fault to find.
    pack.Write("records/q/b.json", R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q/b",
        "answer": "x", "questionVO": ["audio/b.ogg"], "scriptableMCChoice": ["c/b1", "c/none", "c/b3"]})");
    // This version of B names a picture and a sound directly, not through records, and the sound's
    // file does not exist.
    pack.Write("scenes/B.json",
               R"({"scene": "B", "nodes": [{"name": "Activity", "components": [{"type": "Quiz",
        "science_3": ["h/b"], "congratulationsSpeeches": ["praise"], "picture": "images/b.png",
        "clip": "audio/missing.ogg"}]}]})");
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    loaded.store->Install(tw.world());
    tw->scenes().LoadAsync("A");
    tw.Step();
    // Asks for B while A stays active.
    tw->scenes().Prefetch("B");
    // No such scene is in the pack; the request must not disturb the one before it.
    tw->scenes().Prefetch("Nowhere");
    // The store's next use waits for the read: the scene's records, pictures and sounds are in.
    EXPECT_NE(loaded.store->FindClip("audio/b.ogg"), nullptr);
    EXPECT_NE(loaded.store->FindSprite("images/b.png"), nullptr);
    const std::string missing =
        R"(records/q/b.json: /scriptableMCChoice/1: error: expected the id of a ScriptableMCChoice record, found "c/none" (no record has this id))";
    // Already listed, though B has not been loaded; the next check shows the log still silent
    // about it.
    EXPECT_TRUE(loaded.problems().Mentions(missing));
    EXPECT_EQ(tw.log().Count(missing), 0) << "told by the next build";

    tw->scenes().LoadAsync("B");
    tw.Step();
    const FxQuiz* quiz = QuizOf(tw.world());
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->science_3.at(0)->mCQuestionnaire_3_ChoicesHolder.at(0)->scriptableMCChoice.at(1),
              nullptr);
    // The same object, not an equal one: the build uses the picture that was read ahead.
    EXPECT_EQ(quiz->picture, loaded.store->FindSprite("images/b.png"));
    EXPECT_EQ(quiz->clip, nullptr);
    // The read-ahead and the load both pass this record, and still there is one line.
    EXPECT_EQ(tw.log().Count(missing), 1) << "told once";
    EXPECT_EQ(
        tw.log().Count(
            R"(scenes/B.json: /nodes/0/components/0/clip: error: expected a sound path in the pack or null, found "audio/missing.ogg" (no such file in the pack))"),
        1)
        << Dump(loaded.problems());
}

// Covers a world that goes away before a scene read ahead for it is loaded.
TEST(OnDemandReading, AReadAheadOutlivingItsWorldIsKeptAndToldToNoOne) {
    TempPack pack;
    WriteTwoQuizzes(pack);
    // A holder whose only question does not exist, so reading B ahead must find a fault.
    pack.Write("records/h/b.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "h/b",
        "mCQuestionnaire_3_ChoicesHolder": ["q/gone"]})");
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    {
        // The inner block ends the world while the store lives on outside it. The order matters:
        // the store is used again after the world is gone.
        TestWorld tw;
        RegisterFixtureTypes(tw->types());
        loaded.store->Install(tw.world());
        tw->scenes().Prefetch("B");
    }
    // No scene was built, so the fault can be seen only in the store's own list; it must not be
    // lost with the world.
    EXPECT_TRUE(loaded.problems().Mentions(R"(found "q/gone" (no record has this id))"))
        << Dump(loaded.problems());
}

TEST(OnDemandReading, RecordsOffTheCustomPathAreFoundByReadingTheRest) {
    TempPack pack;
    WriteTwoQuizzes(pack);
    // The id h/a now has no file at its usual path, and the record lies under another name.
    fs::remove(pack.root() / "records/h/a.json");
    pack.Write("records/elsewhere/holder.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices",
        "id": "h/a", "mCQuestionnaire_3_ChoicesHolder": ["q/a"]})");
    // A file on the custom path that holds another id is no stand-in.
    pack.Write("records/h/b.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices",
        "id": "h/b2", "mCQuestionnaire_3_ChoicesHolder": ["q/b"]})");
    pack.Write("records/other/b.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices",
        "id": "h/b", "mCQuestionnaire_3_ChoicesHolder": ["q/b"]})");
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    // The untyped and the typed lookup must agree. This would hold for two nulls as well, so the
    // next line is needed.
    EXPECT_EQ(loaded.store->FindRecord("h/a"),
              loaded.store->Find<ScriptableHolderMCQuestionnaireThreeChoices>("h/a"));
    ASSERT_NE(loaded.store->FindRecord("h/a"), nullptr);
    EXPECT_EQ(loaded.store->FileOf(*loaded.store->FindRecord("h/a")), "records/elsewhere/holder.json");
    ASSERT_NE(loaded.store->FindRecord("h/b"), nullptr);
    // records/h/b.json exists but holds h/b2, so the id in the file counts and not its path.
    EXPECT_EQ(loaded.store->FileOf(*loaded.store->FindRecord("h/b")), "records/other/b.json");
    EXPECT_NE(loaded.store->FindRecord("h/b2"), nullptr);
    EXPECT_EQ(loaded.store->FindRecord("no/such"), nullptr);
    // An id that climbs out of the records folder is simply not found.
    EXPECT_EQ(loaded.store->FindRecord("../escape"), nullptr);
    // Asking for an unknown id is no error, in contrast to a record that refers to one. A record
    // away from its usual path is no error either.
    EXPECT_FALSE(loaded.problems().HasErrors()) << Dump(loaded.problems());
}

TEST(OnDemandReading, SceneAndTemplateFilesAreParsedWhenBuiltAndTheirFaultsTold) {
    TempPack pack;
    WriteTwoQuizzes(pack);
    // Replaces the list written by WriteTwoQuizzes, adding the three scenes below.
    pack.WritePackFile(R"(["A", "B", "Late", "Early", "Named"])", "A");
    // The stray brace is the 12th character and comes before any scene name, so the scan for the
    // name already meets the fault.
    pack.Write("scenes/Early.json", R"({"nodes": [}]})");
    // The name is readable and the fault comes later, at the bracket in column 43, so nothing is
    // noticed until the scene is built.
    pack.Write("scenes/Late.json", R"({"scene": "Late", "nodes": [{"name": "X"},]})");
    // The scene is called Named although its file is not, and the name stands after the nodes, so
    // the scan has to pass over them to reach it.
    pack.Write("scenes/file.json",
               R"({"nodes": [{"name": "Y", "components": [{"type": "Label", "text": "scene"}]}],
        "scene": "Named"})");
    // Claims the name that scenes/A.json already has.
    pack.Write("scenes/Twice.json", R"({"scene": "A", "nodes": []})");
    // Ends at column 10, where the value is missing.
    pack.Write("templates/Prefabs/Broken.json", R"({"name": )");
    LoadedPack whole(pack);
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    // A scene that breaks before its name, or names itself twice, is told at start like a whole read does.
    for (const char* part :
         {"scenes/Early.json: line 1, column 12: error", "scenes/Twice.json: /scene: error"}) {
        EXPECT_TRUE(whole.problems().Mentions(part)) << Dump(whole.problems());
        EXPECT_TRUE(loaded.problems().Mentions(part)) << Dump(loaded.problems());
    }
    EXPECT_FALSE(loaded.problems().Mentions("scenes/Late.json")) << "its fault lies past its name";
    EXPECT_TRUE(loaded.store->HasScene("Named"));
    // A template is known by its path, so one that can't be parsed still counts as present until
    // it is used.
    EXPECT_TRUE(loaded.store->HasTemplate("Prefabs/Broken"));

    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    loaded.store->Install(tw.world());
    tw->scenes().LoadAsync("Named");
    tw.Step();
    ASSERT_EQ(tw->activeScene().name(), "Named");
    ASSERT_EQ(tw->activeScene().Roots().size(), 1u);
    EXPECT_EQ(tw->activeScene().Roots()[0]->name(), "Y");
    tw->scenes().LoadAsync("Late");
    tw.Step();
    // A scene that fails to parse still becomes the active one, but without any nodes.
    EXPECT_EQ(tw->activeScene().name(), "Late");
    EXPECT_TRUE(tw->activeScene().Roots().empty());
    // Finds the first problem of the whole read that starts with the given place, then asks
    // whether the log has that exact text. The wording comes from the whole read and is not
    // repeated here. If the whole read has no such problem the answer is false, so a wrong column
    // fails the test.
    auto told = [&](const std::string& file) {
        for (auto& p : whole.problems().All())
            if (p.Text().rfind(file, 0) == 0) return tw.log().HasError(p.Text());
        return false;
    };
    EXPECT_TRUE(told("scenes/Late.json: line 1, column 43")) << Dump(whole.problems());
    // The template is parsed at this point, and its fault is logged now and not at start.
    EXPECT_EQ(tw->Instantiate("Prefabs/Broken"), nullptr);
    EXPECT_TRUE(told("templates/Prefabs/Broken.json: line 1, column 10"));
}

TEST(OnDemandReading, LinksInsideThePackAreFollowedAndLinksOutRefused) {
    // A second temporary folder, so its file is truly outside the pack's root.
    TempPack outside;
    outside.Write("secret.json", R"({"type": "ScriptableCongratulations", "id": "secret"})");
    TempPack pack;
    WriteTwoQuizzes(pack);
    pack.Write("shared/praise.json", R"({"type": "ScriptableCongratulations", "id": "near"})");
    // A relative target is resolved from the folder of the link, here records, so ../shared stays
    // inside the pack.
    fs::create_symlink("../shared/praise.json", pack.root() / "records/near.json");
    // Made relative as well, so the two links differ in where they end and not in how they are
    // written.
    fs::create_symlink(fs::relative(outside.root() / "secret.json", pack.root() / "records"),
                       pack.root() / "records/secret.json");
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    EXPECT_NE(loaded.store->FindRecord("near"), nullptr) << Dump(loaded.problems());
    // The id matches the link's path, so the lookup goes straight to this link and must still come
    // back empty.
    EXPECT_EQ(loaded.store->FindRecord("secret"), nullptr);
    EXPECT_TRUE(loaded.problems().Mentions("records/secret.json: /: error: expected "));
    EXPECT_TRUE(loaded.problems().Mentions("a path outside the pack, refused"));
}

// Found ends the scan at the name, so broken text after it goes unnoticed, as with "D". Absent
// needs a text that is well formed to its end and has no such member at the top; one inside a node
// does not count. Other covers what the scan can't settle: a value that is no text, a top level
// that is no object, a fault before the name, text after the end, or no text at all.
TEST(TopLevelText, TheNameIsReadOnlyAtTheTopAndAnythingElseAsksForTheWholeParse) {
    struct Case {
        const char* text;
        TopLevelText result;
        const char* name;
    } cases[] = {
        {R"({"scene": "A", "nodes": []})", TopLevelText::Found, "A"},
        {R"({"nodes": [{"scene": "inner"}], "scene": "B"})", TopLevelText::Found, "B"},
        {"// a comment\n{\"scene\": \"C\"}", TopLevelText::Found, "C"},
        {R"({"scene": "D", broken)", TopLevelText::Found, "D"},
        {R"({"nodes": [{"scene": "inner"}]})", TopLevelText::Absent, ""},
        {R"({"scene": 3})", TopLevelText::Other, ""},
        {R"({"scene": ["A"]})", TopLevelText::Other, ""},
        {R"(["scene", "A"])", TopLevelText::Other, ""},
        {R"({"nodes": [}], "scene": "A"})", TopLevelText::Other, ""},
        {R"({"nodes": []} trailing)", TopLevelText::Other, ""},
        {"", TopLevelText::Other, ""},
    };
    for (auto& c : cases) {
        // New for each case, so a name from the case before can't hide one that was not set. Where
        // the result is not Found, it must still be empty afterwards.
        std::string name;
        EXPECT_EQ(FindTopLevelText(c.text, "scene", name), c.result) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
}

}  // namespace
}  // namespace talvo
