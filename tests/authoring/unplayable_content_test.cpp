/*
 * Pins down where a content problem turns from a warning into an error. The first test lays one
 * set record among a few helper records, loads the pack and expects a single error; the second
 * holds near misses that must load without errors. Sets name the helpers by id, such as "cat" or
 * "pic", so the names inside those records decide whether a set has anything to match. The rules
 * run during loading, so the files are written before LoadedPack is built.
 */
#include <gtest/gtest.h>

#include "authoring/problem_list.h"
#include "pack_fixture.h"

namespace talvo {
namespace {

// Content an activity can never be finished with is an error of `talvo check`; content that only
// falls short (an answer too many, a step no choice fills) stays a warning.
TEST(UnplayableContent, ContentThatCanNeverBeCompletedIsAnError) {
    // The cases are of two kinds: a list with nothing in it, and one whose entries match nothing.
    // For example, "big dog" is given by neither "Big Cat" nor "Cow", the steps "wake" and "eat"
    // find only "sleep", and a null left entry makes no pair with "Cat".
    struct Case {
        const char* record;  // records/set.json
        // A part of the message is enough; some cases stop before its end.
        const char* expected;
    } cases[] = {
        {R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "set", "answer": "big dog",
            "questionVO": ["audio/v.ogg"], "scriptableMCChoice": ["cat", "cow"]})",
         R"(records/set.json: /answer: error: expected the first item of one of the choices (lower-case, spaces ignored), found "big dog" (no choice gives it: the question can never be finished))"},
        {R"({"type": "ScriptableMCOneImageThreeChoices", "id": "set", "answer": "cat", "objects": ["pic"],
            "questionVO": ["audio/v.ogg"], "scriptableMCChoice": []})",
         "records/set.json: /scriptableMCChoice: error: expected at least one choice, found an empty list"},
        {R"({"type": "ScriptableMCOneQuestionThreeImages", "id": "set", "answer": "big cat",
            "questionVO": ["audio/v.ogg"], "choices": ["pic"]})",
         R"(records/set.json: /answer: error: expected the first name of one of the choices (exactly), found "big cat" (no picture gives it)"},
        {R"({"type": "ScriptableDragToTheBasketChoices", "id": "set", "questionClip": "audio/v.ogg",
            "scriptableImageAssets": ["pic"], "answers": ["dog", "cow"]})",
         "records/set.json: /answers: error: expected at least one answer that names a thing to drag (the "
         "things "
         "that belong), found none of its 2 (nothing belongs in the basket: the set can't be played)"},
        {R"({"type": "ScriptableDragTheWordsToBasketChoices", "id": "set", "questionClip": ["audio/v.ogg"],
            "choices": ["word"], "answers": []})",
         "records/set.json: /answers: error: expected at least one answer that names a thing to drag (the "
         "things "
         "that belong), found an empty list"},
        {R"({"type": "ScriptableSequencingEvents", "id": "set", "organizedSteps": ["wake", "eat"],
            "choicesToOrganize": ["sleep"]})",
         "records/set.json: /organizedSteps: error: expected at least one step that a choice of "
         "choicesToOrganize "
         "fills, found none (the sequence can't be played)"},
        {R"({"type": "ScriptableMatchingImageToWords", "id": "set", "questionVO": ["audio/v.ogg"],
            "leftColumn": [null], "rightColumn": ["Cat"]})",
         "records/set.json: /leftColumn: error: expected at least one pair: an entry of leftColumn with its "
         "partner in rightColumn, found none (the set can't be played)"},
        {R"({"type": "ScriptableMatchingImageToImage", "id": "set", "questionVO": ["audio/v.ogg"],
            "leftColumn": ["pic"], "rightColumn": []})",
         "records/set.json: /leftColumn: error: expected at least one pair"},
        {R"({"type": "ScriptableMatchingWordsToWordsPairHolder", "id": "set", "questionVO": ["audio/v.ogg"],
            "scriptableMatchingWordsToWordsPairs": [null]})",
         "records/set.json: /scriptableMatchingWordsToWordsPairs: error: expected at least one pair, found "
         "only "
         "null entries (the set can't be played)"},
    };
    for (auto& c : cases) {
        // A new pack for each case keeps one case's set.json out of the next.
        TempPack pack;
        // Plain text, not sound: it gives the audio paths in the records a file to name.
        pack.Write("audio/v.ogg", "voice");
        pack.Write("records/cat.json", R"({"type": "ScriptableMCChoice", "id": "cat", "item": ["Big Cat"],
            "voiceOver": ["audio/v.ogg"]})");
        pack.Write("records/cow.json", R"({"type": "ScriptableMCChoice", "id": "cow", "item": ["Cow"],
            "voiceOver": ["audio/v.ogg"]})");
        // "Cat" is only a part of "big cat", so the three-image set, which compares exactly, finds
        // no picture for its answer.
        pack.Write("records/pic.json",
                   R"({"type": "ScriptableImageAssets", "id": "pic", "objectName": ["Cat"],
            "voiceOver": ["audio/v.ogg"]})");
        pack.Write("records/word.json",
                   R"({"type": "ScriptableWordAssets", "id": "word", "objectName": ["Cat"],
            "voiceOver": ["audio/v.ogg"]})");
        pack.Write("records/set.json", c.record);
        LoadedPack loaded(pack);
        EXPECT_TRUE(loaded.problems().Mentions(c.expected)) << c.expected << "\n" << Dump(loaded.problems());
        // The basket's two unmatched answers are told together at /answers, not one by one.
        // Warnings aren't counted, so a set may have some beside its error.
        EXPECT_EQ(loaded.problems().ErrorCount(), 1) << Dump(loaded.problems());
    }
}

// The game's own folding decides: an answer one of the choices gives after it is no fault.
TEST(UnplayableContent, AnswersTheGameFoldsToAChoiceAreFine) {
    TempPack pack;
    pack.Write("audio/v.ogg", "voice");
    pack.Write("records/cat.json", R"({"type": "ScriptableMCChoice", "id": "cat", "item": ["Big Cat"],
        "voiceOver": ["audio/v.ogg"]})");
    pack.Write("records/pic.json",
               R"({"type": "ScriptableImageAssets", "id": "pic", "objectName": ["Big Cat"]})");
    // Lower-cased and without spaces, "BIGcat" and "Big Cat" both become "bigcat".
    pack.Write("records/q.json", R"({"type": "ScriptableMCQuestionnaireThreeChoices", "id": "q",
        "answer": "BIGcat", "questionVO": ["audio/v.ogg"], "scriptableMCChoice": ["cat"]})");
    // One matching answer makes the set playable: "big cat" names the picture, so "dog" is only a
    // warning at its own index, where the basket with no match at all got an error for the whole
    // list.
    pack.Write("records/basket.json", R"({"type": "ScriptableDragToTheBasketChoices", "id": "basket",
        "questionClip": "audio/v.ogg", "scriptableImageAssets": ["pic"], "answers": ["big cat", "dog"]})");
    // "eat" fills the second step and nothing fills "wake"; one filled step is enough to keep this
    // from being an error.
    pack.Write("records/seq.json", R"({"type": "ScriptableSequencingEvents", "id": "seq",
        "organizedSteps": ["wake", "eat"], "choicesToOrganize": ["eat"]})");
    LoadedPack loaded(pack);
    EXPECT_EQ(loaded.problems().ErrorCount(), 0) << Dump(loaded.problems());
    EXPECT_TRUE(loaded.problems().Mentions(
        R"(records/basket.json: /answers/1: warning: expected the first name of one of the things to drag, found "dog")"))
        << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo
