/*
 * Writes small content packs to a temporary folder, loads them, and checks both the linked records
 * that come out and the exact wording of the problems reported. A test fills a TempPack first and
 * then builds a LoadedPack from it, because loading reads what is on disk at that moment. After
 * that it asks the store for records by type and id, or searches the problem list for a piece of
 * text. A fault leaves the rest of the pack loaded, so several tests check the problem and the
 * surviving record side by side.
 */
#include <gtest/gtest.h>

#include "activities/drag_drop/drag_drop.h"
#include "activities/graph/graph.h"
#include "activities/multiple_choice/multiple_choice.h"
#include "pack_fixture.h"

namespace talvo {
namespace {

// The question sits in a file that sorts before its choices, and the cat choice names an image
// record in a later file still. References therefore cannot be resolved while a file is being
// read; the targets have to exist first.
TEST(RecordLoading, RecordsReferToEachOtherByIdInAnyFileOrder) {
    TempPack pack;
    // The colour is read as red, green, blue, alpha from the high byte down: 0xff000080 gives a
    // first byte of 0xff and a fourth of 0x80, which the pixel checks below rely on.
    pack.WritePng("images/cat.png", 3, 2, 0xff000080);
    // These bytes are not real Ogg. LoadedPack without options still accepts them and the test
    // expects 1.5 seconds from 150 bytes, so the clip length here follows the file size at 100
    // bytes a second.
    pack.Write("audio/cat.ogg", std::string(150, 'x'));
    // The third choice is null on purpose. An empty slot is kept in place as a null pointer, so
    // the list still has three entries and the positions of the others do not shift.
    pack.Write("records/a/question.json", R"({
        // comments are allowed
        "type": "ScriptableMCQuestionnaireThreeChoices", "id": "q1",
        "question": "Which one is living?", "answer": "Cat",
        "questionVO": ["audio/cat.ogg"],
        "scriptableMCChoice": ["choices/cat", "choices/rock", null]})");
    // The id img/cat belongs to a record stored in records/img.json. Ids are the text inside the
    // record and need not match the file's path.
    pack.Write("records/choices/cat.json", R"({"type": "ScriptableMCChoice", "id": "choices/cat",
        "item": ["Cat"], "voiceOver": ["audio/cat.ogg"], "images": ["img/cat"]})");
    pack.Write("records/choices/rock.json",
               R"({"type": "ScriptableMCChoice", "id": "choices/rock", "item": ["Rock"],
        "voiceOver": ["audio/cat.ogg"]})");
    pack.Write("records/img.json",
               R"({"type": "ScriptableImageAssets", "id": "img/cat", "objectName": ["cat"],
        "imageAsset": "images/cat.png"})");
    // Two spellings are mixed for each kind of value: a point as a pair or as an object with x and
    // y, and an enum as its number or its name. Here the number 1 must come out as
    // GraphDataType::number. The label written as an empty object still counts as one label.
    pack.Write("records/graph.json", R"({"type": "GraphScriptable", "id": "g", "answerType": "SlidePoints",
        "coordinates": [[1, 2], {"x": 3, "y": 4.5}],
        "xCoorData": {"type": 1, "labels": [{"dataString": "A", "dataInterger": 7}]},
        "yCoorData": {"type": "letter", "labels": [{}]}})");
    // A value of 4.0 is accepted for a whole-number field because it has no fraction; 2.5 is
    // refused in the fault table further down.
    pack.Write("records/tab.json", R"({"type": "ScriptableTabsandGraphs", "id": "t", "label": ["a", "b"],
        "labelValue": [3, 4.0], "graphScriptable": "g", "questionVO": ["audio/cat.ogg"]})");
    LoadedPack loaded(pack);
    // All() holds warnings as well as errors, so this pack must also satisfy the authoring rules,
    // not merely load.
    ASSERT_EQ(loaded.problems().All().size(), 0u) << Dump(loaded.problems());

    auto* q = loaded.store->Find<ScriptableMCQuestionnaireThreeChoices>("q1");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->question, "Which one is living?");
    ASSERT_EQ(q->scriptableMCChoice.size(), 3u);
    // Pointers are compared, not contents: the list must hold the very record the store hands out,
    // not a copy.
    EXPECT_EQ(q->scriptableMCChoice[0], loaded.store->Find<ScriptableMCChoice>("choices/cat"));
    EXPECT_EQ(q->scriptableMCChoice[1]->item, std::vector<std::string>{"Rock"});
    EXPECT_EQ(q->scriptableMCChoice[2], nullptr);
    ASSERT_EQ(q->questionVO.size(), 1u);
    EXPECT_NEAR(q->questionVO[0]->length, 1.5, 1e-9);
    EXPECT_EQ(q->questionVO[0], q->scriptableMCChoice[0]->voiceOver[0]) << "one clip per path";

    const Sprite* cat = q->scriptableMCChoice[0]->images.at(0)->imageAsset;
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->path, "images/cat.png");
    EXPECT_EQ(cat->width, 3);
    EXPECT_EQ(cat->height, 2);
    // Three by two pixels at four bytes each make 24 bytes.
    ASSERT_EQ(cat->Pixels().size(), 24u);
    EXPECT_EQ(cat->Pixels()[0], 0xff);
    EXPECT_EQ(cat->Pixels()[3], 0x80);

    auto* graph = loaded.store->Find<GraphScriptable>("g");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->answerType, GraphAnswerType::SlidePoints);
    EXPECT_EQ(graph->coordinates, (std::vector<Vec2>{{1, 2}, {3, 4.5f}}));
    EXPECT_EQ(graph->xCoorData.type, GraphDataType::number);
    EXPECT_EQ(graph->xCoorData.labels.at(0).dataInterger, 7);
    EXPECT_EQ(graph->yCoorData.labels.size(), 1u);
    auto* tab = loaded.store->Find<ScriptableTabsandGraphs>("t");
    EXPECT_EQ(tab->labelValue, (std::vector<int>{3, 4}));
    EXPECT_EQ(tab->graphScriptable, graph);
    EXPECT_EQ(loaded.store->FileOf(*tab), "records/tab.json");
    // The lookup is by type across folders and files, so it finds the cat and the rock and leaves
    // out the other records.
    EXPECT_EQ(loaded.store->RecordsOf<ScriptableMCChoice>().size(), 2u);
}

// One row of the fault table. The problem is searched for as a piece of the reported text, so a
// row may give the full message or just the part that matters.
struct BadRecordCase {
    const char* name;
    const char* text;  // records/bad.json
    const char* problem;
};

TEST(RecordLoading, EveryFaultIsReportedWithFileJsonPathExpectedAndFound) {
    // The path after the file name is a JSON pointer with positions counted from 0:
    // /nameOfScenesInFlow/1 is the 3 in ["A", 3]. When the JSON cannot be parsed there is no such
    // path, and the message gives line and column instead.
    const BadRecordCase cases[] = {
        {"unknown type", R"({"type": "ScriptableNothing", "id": "x"})",
         R"(records/bad.json: /type: error: expected the name of a record type, found "ScriptableNothing")"},
        {"missing id", R"({"type": "ScriptableFlow", "title": "T"})",
         "records/bad.json: /id: error: expected the record's id, found nothing"},
        {"duplicate id", R"({"type": "ScriptableFlow", "id": "ok"})",
         R"(records/bad.json: /id: error: expected an id no other record has, found "ok" (also in records/a_good.json))"},
        {"unknown field", R"({"type": "ScriptableFlow", "id": "x", "titel": "T"})",
         R"(records/bad.json: /titel: error: expected a field of ScriptableFlow (title, gameCategory, gameFlowIndex, nameOfScenesInFlow, contentOfScenesInFlow), found "titel")"},
        {"wrong value type", R"({"type": "ScriptableFlow", "id": "x", "gameFlowIndex": "two"})",
         R"(records/bad.json: /gameFlowIndex: error: expected a whole number, found "two")"},
        {"fraction for an integer", R"({"type": "TableRow", "id": "x", "rowNumber": 2.5})",
         "records/bad.json: /rowNumber: error: expected a whole number, found 2.5"},
        {"list element of the wrong type",
         R"({"type": "ScriptableFlow", "id": "x", "nameOfScenesInFlow": ["A", 3]})",
         "records/bad.json: /nameOfScenesInFlow/1: error: expected a text, found 3"},
        {"unknown enum name", R"({"type": "GraphScriptable", "id": "x", "answerType": "Draw"})",
         R"(records/bad.json: /answerType: error: expected one of "DrawGraph", "SlidePoints", found "Draw")"},
        {"nested struct field",
         R"({"type": "GraphScriptable", "id": "x", "xCoorData": {"labels": [{"dataInteger": 1}]}})",
         R"(records/bad.json: /xCoorData/labels/0/dataInteger: error: expected a field of)"},
        {"missing record", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "x",
            "mCQuestionnaire_3_ChoicesHolder": ["nope"]})",
         R"(records/bad.json: /mCQuestionnaire_3_ChoicesHolder/0: error: expected the id of a ScriptableMCQuestionnaireThreeChoices record, found "nope" (no record has this id))"},
        {"record of the wrong type", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "x",
            "mCQuestionnaire_3_ChoicesHolder": ["ok"]})",
         R"(found "ok", a ScriptableFlow record)"},
        {"missing asset", R"({"type": "ScriptableImageAssets", "id": "x", "imageAsset": "images/none.png"})",
         R"(records/bad.json: /imageAsset: error: expected an image path in the pack or null, found "images/none.png" (no such file in the pack))"},
        {"asset outside the pack",
         R"({"type": "ScriptableImageAssets", "id": "x", "voiceOver": ["../secret.ogg"]})",
         R"(/voiceOver/0: error: expected a sound path in the pack or null, found "../secret.ogg" (a path outside the pack, refused))"},
        {"absolute asset path",
         R"({"type": "ScriptableCongratulations", "id": "x", "congratulatoryVO": "/etc/passwd"})",
         "(a path outside the pack, refused)"},
        {"undecodable picture", R"({"type": "TableRow", "id": "x", "rowSprite": "audio/fine.ogg"})",
         R"(found "audio/fine.ogg" (a file that is no PNG or JPEG picture)"},
        {"undecodable sound",
         R"({"type": "ScriptableCongratulations", "id": "x", "congratulatoryVO": "audio/bad.ogg"})",
         "(a file that is no sound the audio layer reads (not a sound))"},
        {"unreadable json", "{\"type\": \"ScriptableFlow\",\n  \"id\": \"x\",\n  }",
         "records/bad.json: line 3, column 3: error: expected valid JSON, found syntax error while parsing "
         "object key"},
        {"not an object", "[1, 2]",
         "records/bad.json: /: error: expected an object with a type and an id, found an array of 2"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pack for each row keeps the rows apart; several of them reuse the id "x".
        TempPack pack;
        pack.Write("audio/fine.ogg", "ok");
        // The decoder used by default in these tests refuses this content with the reason "not a
        // sound", which the undecodable sound row expects inside the message.
        pack.Write("audio/bad.ogg", "bad");
        // This record plays two parts besides being the survivor: it already holds the id "ok" for
        // the duplicate row, and it is the ScriptableFlow that the wrong-type row points at. The
        // duplicate is reported against bad.json with this file named as the other holder.
        pack.Write("records/a_good.json", R"({"type": "ScriptableFlow", "id": "ok", "title": "Kept",
            "gameCategory": "math", "gameFlowIndex": 2, "nameOfScenesInFlow": ["S"]})");
        pack.Write("records/bad.json", c.text);
        LoadedPack loaded(pack);
        EXPECT_TRUE(loaded.problems().Mentions(c.problem)) << Dump(loaded.problems());
        EXPECT_TRUE(loaded.problems().HasErrors());
        auto* good = loaded.store->Find<ScriptableFlow>("ok");
        // The assertion has to stop the test here, since the next line reads through the pointer.
        ASSERT_NE(good, nullptr) << "the other records still load";
        EXPECT_EQ(good->title, "Kept");
    }
}

TEST(RecordLoading, ALinkLeadingOutOfThePackIsRefused) {
    TempPack outside;
    // The picture outside is a valid PNG, so a refusal can only come from where it lies and not
    // from what it contains.
    outside.WritePng("secret.png", 1, 1, 0xffffffff);
    TempPack pack;
    // Creating a symlink does not create its parent folder, so images has to exist first.
    std::filesystem::create_directories(pack.root() / "images");
    // The path written in the record has no ".." and starts inside the pack. Checking the text
    // alone would let it through; the link must be followed to see that its target lies elsewhere.
    std::filesystem::create_symlink(outside.root() / "secret.png", pack.root() / "images/link.png");
    pack.Write("records/a.json", R"({"type": "TableRow", "id": "a", "rowSprite": "images/link.png"})");
    LoadedPack loaded(pack);
    EXPECT_TRUE(loaded.problems().Mentions(R"(found "images/link.png" (a path outside the pack, refused))"))
        << Dump(loaded.problems());
    // The refused picture leaves a null field on a record that is otherwise kept.
    EXPECT_EQ(loaded.store->Find<TableRow>("a")->rowSprite, nullptr);
}

TEST(RecordLoading, AuthoringRulesAreWarningsWithTheSamePrecision) {
    TempPack pack;
    // Flow records are checked against the scenes of the pack, so S has to exist for "S" to pass
    // and "Missing" to be the one name reported.
    pack.WritePackFile(R"(["S"])", "S");
    pack.Write("scenes/S.json", R"({"nodes": []})");
    pack.Write("audio/v.ogg", "voice");
    // This record breaks three rules at once: no scene names, a capital in "Math", and no
    // gameFlowIndex, which is then reported as 0.
    pack.Write("records/flow.json", R"({"type": "ScriptableFlow", "id": "flow", "gameCategory": "Math",
        "nameOfScenesInFlow": []})");
    pack.Write("records/flow2.json", R"({"type": "ScriptableFlow", "id": "flow2", "gameCategory": "math",
        "gameFlowIndex": 3, "nameOfScenesInFlow": ["S", "Missing"]})");
    // Both lists are measured against 8 separately, so seven phases and no info texts give two
    // warnings for one record.
    pack.Write("records/moon.json", R"({"type": "ScriptableMoonPhases", "id": "moon",
        "PhasesOfTheMoon": ["p", "p", "p", "p", "p", "p", "p"], "PhasesOfTheMoonInfo": []})");
    pack.Write("records/p.json",
               R"({"type": "ScriptableImageAssets", "id": "p", "objectName": ["new moon"]})");
    // Two faults in one table: three labels against two values, and the label "a" at position 2
    // repeating the one at position 0.
    pack.Write("records/tab.json",
               R"({"type": "ScriptableTabsandGraphs", "id": "tab", "label": ["a", "b", "a"],
        "labelValue": [1, 2], "questionVO": ["audio/v.ogg"]})");
    // Answers are compared in lower case with spaces removed, so "Big Cat" becomes "bigcat" and
    // satisfies the answer of record q. Record q2 asks for "Dog" from the same choice and fails.
    pack.Write("records/choice.json", R"({"type": "ScriptableMCChoice", "id": "c", "item": ["Big Cat"],
        "voiceOver": ["audio/v.ogg"]})");
    pack.Write("records/q.json",
               R"({"type": "ScriptableMCQuestionnaireTwoChoices", "id": "q", "answer": "bigcat",
        "questionVO": ["audio/v.ogg"], "scriptableMCChoice": ["c"]})");
    pack.Write("records/q2.json",
               R"({"type": "ScriptableMCQuestionnaireTwoChoices", "id": "q2", "answer": "Dog",
        "questionVO": ["audio/v.ogg"], "scriptableMCChoice": ["c"]})");
    // The item "<" counts as "lessThan". Folded to lower case that equals "less than" without its
    // space, so the cmp record below finds its answer.
    pack.Write("records/lt.json", R"({"type": "ScriptableMCChoice", "id": "lt", "item": ["<"],
        "voiceOver": ["audio/v.ogg"]})");
    pack.Write("records/cmp.json",
               R"({"type": "ScriptableMCOneImageTwoChoices", "id": "cmp", "answer": "less than",
        "objects": ["p"], "questionVO": ["audio/v.ogg"], "scriptableMCChoice": ["lt"]})");
    // Only "sleep" at position 1 is unknown; "eat" is listed among the steps, and its different
    // position is no fault.
    pack.Write("records/seq.json", R"({"type": "ScriptableSequencingEvents", "id": "seq",
        "organizedSteps": ["wake", "eat"], "choicesToOrganize": ["eat", "sleep"]})");
    LoadedPack loaded(pack);
    const ProblemList& p = loaded.problems();
    // A table or a question that can never be completed is an error: play skips it.
    const char* errors[] = {
        "records/tab.json: /labelValue: error: expected as many values as labels (3), found 2",
        R"(records/tab.json: /label/2: error: expected labels that differ, found "a" again)",
        R"(records/q2.json: /answer: error: expected the first item of one of the choices (lower-case, spaces ignored), found "Dog" (no choice gives it: the question can never be finished))",
    };
    for (const char* text : errors) EXPECT_TRUE(p.Mentions(text)) << text << "\n" << Dump(p);
    // Counting as well as searching makes an unexpected extra error fail the test, which the
    // searches alone would miss.
    EXPECT_EQ(p.ErrorCount(), static_cast<int>(std::size(errors))) << Dump(p);
    const char* expected[] = {
        ("records/flow.json: /nameOfScenesInFlow: warning: expected at least one scene name, found an empty "
         "list"),
        "records/flow.json: /gameFlowIndex: warning: expected a flow index above 0, found 0",
        R"(records/flow.json: /gameCategory: warning: expected "math", "science" or "english", found "Math")",
        R"(records/flow2.json: /nameOfScenesInFlow/1: warning: expected the name of a scene of the pack, found "Missing" (no such scene))",
        "records/moon.json: /PhasesOfTheMoon: warning: expected exactly 8 phases, found 7",
        "records/moon.json: /PhasesOfTheMoonInfo: warning: expected exactly 8 phases, found 0",
        R"(records/seq.json: /choicesToOrganize/1: warning: expected one of the organizedSteps, found "sleep")",
    };
    for (const char* text : expected) EXPECT_TRUE(p.Mentions(text)) << text << "\n" << Dump(p);
    EXPECT_FALSE(p.Mentions("records/q.json")) << "\"Big Cat\" matches \"bigcat\" once normalised";
    EXPECT_FALSE(p.Mentions("records/cmp.json")) << "the comparison buttons answer \"<\" as \"lessThan\"";
    EXPECT_EQ(p.WarningCount(), static_cast<int>(std::size(expected))) << Dump(p);
}

TEST(RecordLoading, PackFileFaultsAreReported) {
    TempPack pack;
    // Five faults share one file, and all must be reported in a single load. The second "A" is
    // named at its own position, 2, not at the first occurrence.
    pack.Write("pack.json", R"({"name": "p", "version": 2, "buildList": ["A", "Nope", "A"], "firstScene": "B",
        "extra": 1})");
    pack.Write("scenes/A.json", R"({"nodes": []})");
    // Scene B does exist, so the firstScene message comes from its absence in the build list and
    // not from a missing scene file.
    pack.Write("scenes/B.json", R"({"nodes": []})");
    LoadedPack loaded(pack);
    const ProblemList& p = loaded.problems();
    EXPECT_TRUE(p.Mentions("pack.json: /version: error: expected a text, found 2")) << Dump(p);
    EXPECT_TRUE(p.Mentions(
        R"(pack.json: /buildList/1: error: expected the name of a scene of scenes/, found "Nope" (no such scene))"));
    EXPECT_TRUE(p.Mentions(
        R"(pack.json: /buildList/2: error: expected each scene once in the build list, found "A" again)"));
    EXPECT_TRUE(
        p.Mentions(R"(pack.json: /firstScene: error: expected a scene of the build list, found "B")"));
    EXPECT_TRUE(p.Mentions(
        R"(pack.json: /extra: error: expected one of name, version, buildList, firstScene, sprites, found "extra")"));
}

TEST(RecordLoading, CheckingReadsOnlyThePicturesHeaders) {
    TempPack pack;
    pack.WritePng("images/big.png", 40, 30, 0x00ff00ff);
    pack.Write("records/r.json", R"({"type": "TableRow", "id": "r", "rowSprite": "images/big.png"})");
    // With decoding off the size must still be known, since it stands in the picture's header,
    // while the pixel buffer stays empty.
    LoadedPack loaded(pack, FixtureAssetOptions(/*decodeImages=*/false));
    const Sprite* sprite = loaded.store->Find<TableRow>("r")->rowSprite;
    ASSERT_NE(sprite, nullptr) << Dump(loaded.problems());
    EXPECT_EQ(sprite->width, 40);
    EXPECT_EQ(sprite->height, 30);
    EXPECT_TRUE(sprite->Pixels().empty());
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

// Builds a silent 16-bit mono WAV in memory. The clip lasts samples / rate seconds, so 250 samples
// at 1000 a second give the 0.25 checked below.
std::string MonoWav(int rate, int samples) {
    // Appends the low byte first, as WAV requires. The data size 500 is 0x01F4 and is written in
    // four bytes as F4 01 00 00.
    auto le = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string s = "RIFF";
    // The RIFF size leaves out its own eight leading bytes: 36 bytes of remaining header plus two
    // per sample, so 536 for 250 samples in a file of 544 bytes.
    le(s, 36 + samples * 2, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);  // PCM
    le(s, 1, 2);  // mono
    le(s, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample. With one channel of 16
    // bits a frame is two bytes, and the three fields must agree with each other.
    le(s, rate * 2, 4);
    le(s, 2, 2);
    le(s, 16, 2);
    s += "data";
    le(s, samples * 2, 4);
    s += std::string(samples * 2, '\0');
    return s;
}

TEST(RecordLoading, ClipsAreDecodedByTheAudioLayerUnlessADecoderIsGiven) {
    TempPack pack;
    pack.Write("audio/tone.wav", MonoWav(1000, 250));
    pack.Write("audio/junk.ogg", "not a sound at all");
    pack.Write("records/a.json",
               R"({"type": "ScriptableCongratulations", "id": "a", "congratulatoryVO": "audio/tone.wav"})");
    pack.Write("records/b.json",
               R"({"type": "ScriptableCongratulations", "id": "b", "congratulatoryVO": "audio/junk.ogg"})");
    // With decoding off a clip is judged by its kind alone: the WAV gives a clip without samples,
    // and the junk is refused for being neither WAV nor Ogg.
    AssetOptions checking;
    checking.decodeClips = false;
    LoadedPack sniffed(pack, checking);
    ASSERT_NE(sniffed.store->Find<ScriptableCongratulations>("a")->congratulatoryVO, nullptr);
    EXPECT_TRUE(sniffed.store->Find<ScriptableCongratulations>("a")->congratulatoryVO->Samples().empty());
    EXPECT_TRUE(
        sniffed.problems().Mentions("(a file that is no sound the audio layer reads (neither WAV nor Ogg))"))
        << Dump(sniffed.problems());

    // Plain AssetOptions name no decoder, so the audio layer itself decodes the files. That is why
    // this test needs a real WAV where others use filler bytes.
    LoadedPack loaded(pack, AssetOptions{});
    const AudioClip* clip = loaded.store->Find<ScriptableCongratulations>("a")->congratulatoryVO;
    ASSERT_NE(clip, nullptr) << Dump(loaded.problems());
    EXPECT_EQ(clip->path, "audio/tone.wav");
    EXPECT_EQ(clip->sampleRate, 1000);
    EXPECT_NEAR(clip->length, 0.25, 1e-9);
    EXPECT_EQ(loaded.store->Find<ScriptableCongratulations>("b")->congratulatoryVO, nullptr)
        << "a sound that doesn't decode leaves the field empty";
    // The text searched for ends before the closing bracket, so any detail the audio layer adds
    // after it is left open.
    EXPECT_TRUE(loaded.problems().Mentions(
        R"(records/b.json: /congratulatoryVO: error: expected a sound path in the pack or null, found "audio/junk.ogg" (a file that is no sound the audio layer reads)"))
        << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo
