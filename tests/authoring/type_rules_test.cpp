/*
 * Registers two test records and the game's own, and follows their rules from the type to the
 * problem list. Register picks up a static Rules function from the type, and ContentStore::Load
 * runs it on the records it reads, telling problems with file and place. The registry has to be
 * filled before Load, which needs it to make sense of the "type" in a record file.
 */
#include <gtest/gtest.h>

#include "activities/multiple_choice/multiple_choice.h"
#include "pack_fixture.h"

namespace talvo {
namespace {

/// A record type the game does not know: its rules come with it, and no central file names it.
struct FxNote : Record {
    std::string text;
    std::vector<std::string> lines;
    template <class V>
    void Fields(V& v) {
        // The names are the keys of the record file. A key left out leaves the member at its
        // default, so bad.json below ends up with an empty list.
        v("text", text);
        v("lines", lines);
    }
    // Found by its name and static form; a type without it, such as FxPlain, gets null `rules`.
    static void Rules(const FxNote& note, RuleReport& report) {
        report.NeedFirst(note.lines, "lines", "at least one line");
        // Normalised ignores case and spaces: "bigdog" answers "Big Dog", "cat" doesn't. Warning
        // takes the place with its slash, while NeedFirst takes the bare field name.
        if (!report.Answers(note.text, "Big Dog", RuleReport::AnswerRule::Normalised))
            report.Warning("/text", "big dog", report.Quote(note.text));
    }
};

/// A plain record type without rules.
struct FxPlain : Record {
    std::string text;
    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
};

TEST(TypeRules, TheRegistryFindsAStaticRulesFunctionOnTheType) {
    RecordRegistry records;
    records.Register<FxNote>("FxNote", "Test/Note");
    records.Register<FxPlain>("FxPlain", "Test/Plain");
    EXPECT_NE(records.Find("FxNote")->rules, nullptr);
    EXPECT_EQ(records.Find("FxPlain")->rules, nullptr);
    // A type inherits the rules of the base that holds its fields.
    records.Register<ScriptableMCQuestionnaireTwoChoices>("Q2", "Test/Q2");
    EXPECT_NE(records.Find("Q2")->rules, nullptr);
}

TEST(TypeRules, ANewRecordTypesRulesRunInThePackCheck) {
    TempPack pack;
    pack.Write("records/good.json", R"({"type": "FxNote", "id": "good", "text": "bigdog", "lines": ["a"]})");
    pack.Write("records/bad.json", R"({"type": "FxNote", "id": "bad", "text": "cat"})");
    pack.Write("records/plain.json", R"({"type": "FxPlain", "id": "plain"})");
    RecordRegistry records;
    RegisterGame({.records = &records});
    records.Register<FxNote>("FxNote", "Test/Note");
    records.Register<FxPlain>("FxPlain", "Test/Plain");
    ContentStore store(records);
    store.Load(pack.root(), FixtureAssetOptions());
    const ProblemList& p = store.problems();
    EXPECT_TRUE(
        p.Mentions("records/bad.json: /lines: warning: expected at least one line, found an empty list"))
        << Dump(p);
    EXPECT_TRUE(p.Mentions("records/bad.json: /text: warning: expected big dog, found \"cat\"")) << Dump(p);
    EXPECT_FALSE(p.Mentions("records/good.json")) << Dump(p);
    // Both come from bad.json, one for /lines and one for /text, so plain.json adds none.
    EXPECT_EQ(p.WarningCount(), 2) << Dump(p);
}

TEST(TypeRules, AnEmptyEntryInAHoldersQuestionsIsAnError) {
    TempPack pack;
    pack.Write("records/q.json", R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q",
        "question": "Q", "answer": "A"})");
    pack.Write("records/h.json", R"({"type": "ScriptableHolderMCQuestionnaireThreeChoices", "id": "h",
        "mCQuestionnaire_3_ChoicesHolder": ["q", null]})");
    RecordRegistry records;
    RegisterGame({.records = &records});
    ContentStore store(records);
    store.Load(pack.root(), FixtureAssetOptions());
    const ProblemList& p = store.problems();
    EXPECT_TRUE(
        p.Mentions("records/h.json: /mCQuestionnaire_3_ChoicesHolder/1: error: expected a question, "
                   "found null (an empty entry)"))
        << Dump(p);
    // The valid neighbour must stay unmentioned. No totals are counted, so other problems of
    // q.json wouldn't matter here.
    EXPECT_FALSE(p.Mentions("/mCQuestionnaire_3_ChoicesHolder/0")) << Dump(p);
}

}  // namespace
}  // namespace talvo
