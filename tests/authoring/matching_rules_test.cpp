/*
 * Builds one pack with many faults in its matching content and checks how each is reported. The
 * records are linked through their ids, and a scene at the end supplies a board larger than its
 * set can fill, so rules on single records and rules between a scene and its records are tested in
 * one run of CheckScenes. One fault is an error, a holder without any pair; the others must stay
 * warnings.
 */
#include <gtest/gtest.h>

#include "activities/kit/kit_types.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_types.h"
#include "authoring/problem_list.h"
#include "pack_fixture.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

// Each shortfall a matching activity meets at run time is a warning naming the file and field.
TEST(MatchingRules, ShortfallsOfTheMatchingContentAreWarnings) {
    TempPack pack;
    pack.WritePackFile(R"(["MatchingWordsToImage"])", "MatchingWordsToImage");
    // Has a name but no sound: enough for the picture-to-picture set, yet a shortfall in the words
    // set, where the picture's voiceOver speaks the match.
    pack.Write("records/fish.json", R"({"type": "ScriptableImageAssets", "id": "fish", "objectName": ["Fish"],
        "voiceOver": []})");
    pack.Write("records/nameless.json", R"({"type": "ScriptableImageAssets", "id": "nameless",
        "objectName": []})");
    // Causes four warnings: two left entries against one right, a picture without a voice, a null
    // picture, and too few pairs for the board.
    pack.Write("records/words.json", R"({"type": "ScriptableMatchingImageToWords", "id": "words",
        "leftColumn": ["fish", null], "rightColumn": ["Water"]})");
    pack.Write("records/pictures.json", R"({"type": "ScriptableMatchingImageToImage", "id": "pictures",
        "leftColumn": ["fish"], "rightColumn": ["nameless"]})");
    // The right word is empty and voiceOver is not written at all; the missing field is reported
    // like an empty list.
    pack.Write("records/pair.json", R"({"type": "ScriptableMatchingWordsToWordsPair", "id": "pair",
        "wordLeftColumn": ["big"], "wordRightColumn": []})");
    pack.Write("records/pairs.json", R"({"type": "ScriptableMatchingWordsToWordsPairHolder", "id": "pairs",
        "scriptableMatchingWordsToWordsPairs": []})");
    // The null comes after a usable set, so the warning has to name position 1.
    pack.Write("records/holder.json", R"({"type": "MatchingImageToWordsHolder", "id": "holder",
        "matchingImageToWordsHolder": ["words", null]})");
    pack.Write("records/empty.json", R"({"type": "MatchingImageToImageHolder", "id": "empty",
        "matchingImageToImageHolder": []})");
    // A board of three left items; the holder's set fills only one.
    pack.Write("scenes/MatchingWordsToImage.json", R"({"nodes": [
        {"name": "L1"}, {"name": "L2"}, {"name": "L3"},
        {"name": "Activity", "components": [{"type": "MatchingWordsToImageManager",
            "leftOptions": ["L1", "L2", "L3"], "eng_1v2": ["holder"]}]}]})");
    LoadedPack loaded(pack);
    World world;
    RegisterPlatformTypes(world.types());
    RegisterKitTypes(world.types());
    RegisterMatchingTypes(world.types());
    loaded.store->CheckScenes(world);
    const ProblemList& p = loaded.problems();
    // A set of no pairs can't be played at all.
    EXPECT_TRUE(
        p.Mentions("records/pairs.json: /scriptableMatchingWordsToWordsPairs: error: expected at least "
                   "one pair, found an empty list (the set can't be played)"))
        << Dump(p);
    // An exact count: if one of the shortfalls below became an error, this would fail even though
    // its wording still matched.
    EXPECT_EQ(p.ErrorCount(), 1) << Dump(p);
    // The warnings are looked up one by one, so additional ones do not fail the test. In the last
    // text /nodes/3 is Activity, the fourth node after L1 to L3; a node added before it changes
    // the path. That text says "found 1" though leftColumn has two entries, because the null fills
    // no button.
    const char* expected[] = {
        "records/words.json: /rightColumn: warning: expected as many entries as leftColumn (2), found 1",
        R"(records/words.json: /leftColumn/0: warning: expected a picture whose voiceOver speaks the match, found "fish" with an empty voiceOver)",
        "records/words.json: /leftColumn/1: warning: expected a picture record (the pair's items are hidden "
        "without it), found null",
        R"(records/pictures.json: /rightColumn/0: warning: expected a picture whose first objectName is the pair's key, found "nameless" with an empty objectName)",
        "records/pair.json: /wordRightColumn: warning: expected the right word (the first is read), found an "
        "empty "
        "list",
        "records/pair.json: /voiceOver: warning: expected the clip that speaks the match, found an empty "
        "list",
        "records/holder.json: /matchingImageToWordsHolder/1: warning: expected a set, found null",
        "records/empty.json: /matchingImageToImageHolder: warning: expected at least one set, found an empty "
        "list",
        "records/words.json: /leftColumn: warning: expected at least 3 entries, one per button of "
        "MatchingWordsToImageManager (scenes/MatchingWordsToImage.json /nodes/3/components/0/leftOptions), "
        "found 1",
    };
    // The whole list is printed with the missing text, so a change in wording shows next to what
    // was expected.
    for (const char* text : expected) EXPECT_TRUE(p.Mentions(text)) << text << "\n" << Dump(p);
}

}  // namespace
}  // namespace talvo
