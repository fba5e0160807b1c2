/*
 * Runs the three matching managers (words to image, words to words, image to image) in a simulated
 * scene and checks what they put on the board and when they finish. The helpers at the top build
 * content sets in code; the tests hand these to a manager in the callback of Load, then connect
 * pairs by their key and move the simulated clock on. Content selection comes first, then filling,
 * waits, the walk through a holder's sets and the end panel. Content has to be ready before Load,
 * as the manager has chosen its set by the time Load returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "matching_fixture.h"

namespace talvo::matching_test {
namespace {

using State = LineHandler::State;
using WordsSet = ScriptableMatchingImageToWords;
using WordPairs = ScriptableMatchingWordsToWordsPairHolder;
using PictureSet = ScriptableMatchingImageToImage;

// ---- content made in code ----------------------------------------------------------------

/// A picture-to-word set of the given words; each picture speaks a clip of `clip` seconds
/// (none for 0).
const WordsSet* WordsToImageSet(McWorld& m, const std::string& id, const std::vector<std::string>& words,
                                double clip = 1.0) {
    // The word doubles as the key of its pair: both columns are filled in step, so index i on the
    // left and index i on the right belong together. The set is made in the world `m`, and callers
    // get a pointer to it, so they use it only while that world exists.
    auto& set = m.Make<WordsSet>(id);
    set.question = "Question of " + id;
    set.topic = "Topic of " + id;
    set.questionVO = {m.Clip(2)};
    for (const std::string& w : words) {
        // With `clip` 0 the asset gets a null clip. Tests that don't care about sound use this to
        // drop the waits around each clip and get by with short times.
        set.leftColumn.push_back(m.Asset(id + "/" + w, clip > 0 ? m.Clip(clip) : nullptr));
        set.rightColumn.push_back(w);
    }
    return &set;
}

// The order of `sets` is the order of play. A null entry is kept as it is, which lets a test make
// a holder with a gap.
const MatchingImageToWordsHolder* WordsHolder(McWorld& m, const std::string& id,
                                              std::vector<const WordsSet*> sets) {
    auto& h = m.Make<MatchingImageToWordsHolder>(id);
    h.matchingImageToWordsHolder = std::move(sets);
    return &h;
}

// Each pair has one word per side and a clip of 1 s. The left word is also part of the pair's id,
// "opposites/big" for {"big", "small"}, so left words should differ within a set.
const WordPairs* WordPairSet(McWorld& m, const std::string& id,
                             const std::vector<std::pair<std::string, std::string>>& pairs) {
    auto& set = m.Make<WordPairs>(id);
    set.question = "Question of " + id;
    set.topic = "Topic of " + id;
    for (auto& [l, r] : pairs) {
        auto& p = m.Make<ScriptableMatchingWordsToWordsPair>(id + "/" + l);
        p.wordLeftColumn = {l};
        p.wordRightColumn = {r};
        p.voiceOver = {m.Clip(1)};
        set.scriptableMatchingWordsToWordsPairs.push_back(&p);
    }
    return &set;
}

// The left asset's name carries the set id and "left", while the right asset is named by the bare
// word. Tests look up items in both columns by that bare word, so finding them shows that the key
// comes from the right asset.
const PictureSet* PictureToPictureSet(McWorld& m, const std::string& id,
                                      const std::vector<std::string>& names, double clip = 1.0) {
    auto& set = m.Make<PictureSet>(id);
    set.instructions = "Instructions of " + id;
    for (const std::string& n : names) {
        set.leftColumn.push_back(m.Asset(id + "/left " + n, clip > 0 ? m.Clip(clip) : nullptr));
        set.rightColumn.push_back(m.Asset(n));
    }
    return &set;
}

const MatchingImageToImageHolder* PictureHolder(McWorld& m, const std::string& id,
                                                std::vector<const PictureSet*> sets) {
    auto& h = m.Make<MatchingImageToImageHolder>(id);
    h.matchingImageToImageHolder = std::move(sets);
    return &h;
}

/// Steps until `done` holds or `limit` seconds have passed; the time it took.
double Until(McWorld& m, const std::function<bool()>& done, double limit = 20) {
    // `done` is tested before the first step, so a condition that already holds gives 0. A timeout
    // isn't reported here: the loop just ends once `limit` has passed, and the caller has to
    // notice it from the returned time or from the state. Time moves in whole steps, so the result
    // can be slightly late, which is why the checks allow 0.02 to 0.04 s.
    double from = m.w.time();
    while (!done() && m.w.time() - from < limit) m.w.Step();
    return m.w.time() - from;
}

// The result is sorted so that the shuffle of the columns doesn't matter; a list compared with it
// has to be in alphabetical order too. Inactive items are left out, so this also tells how many
// are shown.
std::vector<std::string> ShownWords(const MatchWorld& s) {
    std::vector<std::string> out;
    for (auto& r : s.right)
        if (r->activeSelf()) out.push_back(MatchWorld::TextOf(r, 1));
    std::sort(out.begin(), out.end());
    return out;
}

// ---- content selection -------------------------------------------------------------------

// Which set each manager plays for a category, a flow index and a repeat counter.
TEST(MatchingContentLists, EachManagerPicksItsSetByCategoryFlowIndexAndRepeatCounter) {
    struct Case {
        const char* scene;
        const char* category;
        int flowIndex;
        int counter;
        const char* expected;  // the question label (words) or instructions (pictures); "" for none
    };
    // An expected id with "set" in it is reached through a holder, one without it comes straight
    // from a list of sets. Flow indexes without a list of their own fall back: science 63 plays
    // science_3 and english 44 plays eng_1. A known category for which the manager has no content,
    // such as math for words to image, chooses nothing.
    const Case cases[] = {
        {"MatchingWordsToImage", "science", 54, 0, "science_5v2[0] set 0"},
        {"MatchingWordsToImage", "science", 54, 1, "science_5v2[1] set 0"},
        {"MatchingWordsToImage", "science", 3, 1, "science_3[1]"},
        {"MatchingWordsToImage", "science", 63, 0, "science_3[0]"},
        {"MatchingWordsToImage", "english", 1, 1, "eng_1v2[1] set 0"},
        {"MatchingWordsToImage", "english", 44, 0, "eng_1[0]"},
        {"MatchingWordsToImage", "math", 2, 0, ""},
        {"MatchingWordsToWords", "english", 2, 1, "eng_2[1]"},
        {"MatchingWordsToWords", "english", 1, 0, "eng_1[0]"},
        {"MatchingWordsToWords", "english", 64, 1, "eng_1[1]"},
        {"MatchingWordsToWords", "science", 2, 0, ""},
        {"MatchingImageToImage", "math", 2, 1, "math_2[1] set 0"},
        {"MatchingImageToImage", "math", 23, 0, "math_2[0] set 0"},
        {"MatchingImageToImage", "english", 2, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.category + " " + std::to_string(c.flowIndex) +
                     " counter " + std::to_string(c.counter));
        // Each row gets a world of its own, so no log line or board state of an earlier row can
        // reach its checks.
        MatchWorld s(c.category, c.flowIndex);
        McWorld& m = s.m;
        auto words = [&](const std::string& id) { return WordsToImageSet(m, id, {"A", "B"}); };
        auto holders = [&](const std::string& list) {
            // The first holder has two sets, so "set 0" in the expected id also shows that play
            // starts at the holder's first set.
            return std::vector<const MatchingImageToWordsHolder*>{
                WordsHolder(m, list + "[0]", {words(list + "[0] set 0"), words(list + "[0] set 1")}),
                WordsHolder(m, list + "[1]", {words(list + "[1] set 0")})};
        };
        std::string shown;
        if (std::string(c.scene) == "MatchingWordsToImage") {
            auto& gm = s.Load<MatchingWordsToImageManager>(
                c.scene, Layout::WordsToImage, 2, 2,
                [&](MatchingWordsToImageManager& g) {
                    // Several lists are filled and not just the expected one, so a wrong choice
                    // shows up as the id of another list instead of as an empty result.
                    g.science_3 = {words("science_3[0]"), words("science_3[1]")};
                    g.eng_1 = {words("eng_1[0]"), words("eng_1[1]")};
                    g.eng_1v2 = holders("eng_1v2");
                    g.science_5v2 = holders("science_5v2");
                },
                c.counter);
            shown = gm.selectedAsset ? gm.selectedAsset->id : "";
            // Only the ids made by `holders` contain "set", so this search in the text tells
            // whether the manager should have kept a holder along with the asset.
            EXPECT_EQ(gm.selectedAssetHolder != nullptr,
                      std::string(c.expected).find("set") != std::string::npos);
        } else if (std::string(c.scene) == "MatchingWordsToWords") {
            auto& gm = s.Load<MatchWordToWordGM>(
                c.scene, Layout::WordsToWords, 2, 2,
                [&](MatchWordToWordGM& g) {
                    auto pairs = [&](const std::string& id) {
                        return WordPairSet(m, id, {{"a", "b"}, {"c", "d"}});
                    };
                    g.eng_1 = {pairs("eng_1[0]"), pairs("eng_1[1]")};
                    g.eng_2 = {pairs("eng_2[0]"), pairs("eng_2[1]")};
                },
                c.counter);
            shown = gm.selectedAsset ? gm.selectedAsset->id : "";
        } else {
            auto pictures = [&](const std::string& id) { return PictureToPictureSet(m, id, {"A", "B"}); };
            auto& gm = s.Load<ImageToImageGM>(
                c.scene, Layout::ImageToImage, 2, 2,
                [&](ImageToImageGM& g) {
                    // math_2 is a list of holders, so the counter picks the holder and the set
                    // inside it is again the first one.
                    g.math_2 = {PictureHolder(m, "math_2[0]", {pictures("math_2[0] set 0")}),
                                PictureHolder(m, "math_2[1]", {pictures("math_2[1] set 0")})};
                },
                c.counter);
            shown = gm.selectedAsset ? gm.selectedAsset->id : "";
        }
        EXPECT_EQ(shown, c.expected);
        // Choosing nothing has to be quiet as well: no error and no "Missing category" line, since
        // that line is for a category the manager doesn't know at all.
        EXPECT_EQ(m.Errors(), 0);
        EXPECT_FALSE(m.LogContains("Missing category"));
        if (!*c.expected) {
            EXPECT_EQ(s.ShownLeft(), 0) << "nothing chosen: the board is empty";
        }
    }
}

TEST(MatchingContentLists, AnUnknownCategoryLogsMissingCategoryAndAShortListNamesTheScene) {
    {
        // Categories are compared with their case: "Science" is not "science", so index 3 does not
        // reach the science_3 list although it is filled.
        MatchWorld s("Science", 3);
        auto* set = WordsToImageSet(s.m, "s", {"A"});
        auto& gm =
            s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 1, 1,
                                                [&](MatchingWordsToImageManager& g) { g.science_3 = {set}; });
        EXPECT_TRUE(s.m.w.log().Has("Missing category"));
        EXPECT_EQ(gm.selectedAsset, nullptr);
    }
    {
        // The counter is 1, but math_2 has a single holder, at 0. The manager has to log this with
        // the scene and the list, choose nothing and leave the board empty.
        MatchWorld s("math", 2);
        auto* holder = PictureHolder(s.m, "h", {PictureToPictureSet(s.m, "p", {"A"})});
        auto& gm = s.Load<ImageToImageGM>(
            "MatchingImageToImage", Layout::ImageToImage, 1, 1,
            [&](ImageToImageGM& g) { g.math_2 = {holder}; }, 1);
        EXPECT_EQ(gm.selectedAsset, nullptr);
        EXPECT_TRUE(s.m.LogContains("MatchingImageToImage")) << "the line names the scene";
        EXPECT_TRUE(s.m.LogContains("math_2"));
        EXPECT_EQ(s.ShownLeft(), 0);
    }
}

// ---- words to image ----------------------------------------------------------------------

TEST(MatchingWordsToImageManager, FillsShuffledColumnsWhosePairsShareAKey) {
    MatchWorld s("science", 3);
    McWorld& m = s.m;
    const WordsSet* set = WordsToImageSet(m, "animals", {"Cat", "Dog", "Cow", "Pig"});
    auto& gm =
        s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 4, 4,
                                            [&](MatchingWordsToImageManager& g) { g.science_3 = {set}; });
    EXPECT_FALSE(m.fin->activeSelf());
    EXPECT_EQ(s.question->text, "Question of animals");
    EXPECT_EQ(s.topic->text, "Topic of animals");
    // Replay and welcome both get the question clip of the chosen set; the comparison is by
    // pointer, so an equal clip made elsewhere would not pass.
    EXPECT_EQ(m.replay->questionClip, set->questionVO[0]);
    EXPECT_EQ(m.welcome->questionVO, set->questionVO[0]);
    // Items are looked up by key and not by position, because the columns are shuffled. Picture,
    // clip and word then all have to come from the same index of the set.
    for (std::size_t i = 0; i < 4; ++i) {
        Ref<Node> left = s.LeftWith(set->rightColumn[i]);
        ASSERT_TRUE(left) << set->rightColumn[i];
        EXPECT_EQ(MatchWorld::PictureOf(left, 0), set->leftColumn[i]->imageAsset)
            << "picture and key of one pair";
        EXPECT_EQ(MatchWorld::Connector(left)->audioAnswer, set->leftColumn[i]->voiceOver[0]);
        Ref<Node> right = s.RightWith(set->rightColumn[i]);
        ASSERT_TRUE(right);
        EXPECT_EQ(MatchWorld::TextOf(right, 1), set->rightColumn[i]);
    }
    // `s.left` keeps the authored order while the manager reorders its own list. This depends on
    // the seed: 4 items have 24 orders and one of them is the authored one, so a change in the
    // random numbers drawn before the shuffle can make this fail although the shuffle still works.
    EXPECT_NE(gm.leftOptions, s.left) << "with this seed the columns are shuffled";
    EXPECT_EQ(m.Errors(), 0);
}

TEST(MatchingWordsToImageManager, CompletesAfterEveryLeftItemWithTheWaitsAroundEachClip) {
    MatchWorld s("science", 3);
    McWorld& m = s.m;
    const WordsSet* set = WordsToImageSet(m, "set", {"Cat", "Dog"}, 1.0);
    s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 2, 2,
                                        [&](MatchingWordsToImageManager& g) { g.science_3 = {set}; });
    ASSERT_TRUE(s.Connect("Cat"));
    const AudioClip* catClip = set->leftColumn[0]->voiceOver[0];
    EXPECT_TRUE(m.Sounding(2).empty()) << "the clip waits 0.25 s";
    // The bound is the 0.25 s wait plus 0.02 s for the last step. The check before it shows that
    // the clip does not start at once.
    EXPECT_LT(Until(m, [&] { return !m.Sounding(2).empty(); }), 0.25 + 0.02);
    EXPECT_EQ(m.Sounding(2)[0], catClip);
    // 3 s is longer than the 1.75 s (0.25 + 1 + 0.5) that Cat's routine takes, so its completeness
    // test is over by now. With 1 of 2 matched, it has to leave the line up and show no panel.
    m.w.Advance(3);
    EXPECT_EQ(m.EndPanels(), 0) << "one of two";
    EXPECT_EQ(s.LinesShown(), 1);

    ASSERT_TRUE(s.Connect("Dog"));
    double t0 = m.w.time();
    // 0.25 s, the clip (1 s), 0.5 s: then the lines go; 1.25 s later the end panel.
    double linesGone = Until(m, [&] { return s.LinesShown() == 0; });
    EXPECT_NEAR(linesGone, 1.75, 0.04);
    // The total is measured from `t0`, right after the match, and not from the moment the lines
    // went: 0.25 + 1 + 0.5 + 1.25 = 3.0 s.
    Until(m, [&] { return m.EndPanels() > 0; });
    EXPECT_NEAR(m.w.time() - t0, 3.0, 0.04);
    // The extra 5 s give a late routine the time to add a second panel, which the count of 1 would
    // then reveal.
    m.w.Advance(5);
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(MatchingWordsToImageManager, AMatchWithoutClipGoesStraightToTheCompletenessTest) {
    MatchWorld s("science", 3);
    McWorld& m = s.m;
    auto& set = const_cast<WordsSet&>(*WordsToImageSet(m, "set", {"Cat"}, 0));
    s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 1, 1,
                                        [&](MatchingWordsToImageManager& g) { g.science_3 = {&set}; });
    EXPECT_TRUE(m.LogContains("has no voiceOver")) << "an empty voiceOver is named";
    ASSERT_TRUE(s.Connect("Cat"));
    // Without a clip both the 0.25 s and the 0.5 s wait fall away, so the line is gone as soon as
    // Connect returns. Only the 1.25 s before the end panel remain.
    EXPECT_EQ(s.LinesShown(), 0) << "no waits before the lines go";
    EXPECT_NEAR(Until(m, [&] { return m.EndPanels() > 0; }), 1.25, 0.04);
}

// Content longer than the board: the first items are used. Shorter: the rest are hidden and
// the set completes when the shown ones are matched.
TEST(MatchingWordsToImageManager, BoardAndContentOfDifferentSizes) {
    struct Case {
        int items;
        std::vector<std::string> words;
        int shown;
        bool reported;
    };
    // Only the short case is logged. With 6 pairs on 4 items, E and F are left out without a line;
    // with 3 pairs on 4 items, the fourth item is hidden and the log says so.
    const Case cases[] = {
        {4, {"A", "B", "C", "D", "E", "F"}, 4, false},
        {4, {"A", "B", "C"}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.words.size()) + " pairs on " + std::to_string(c.items));
        MatchWorld s("science", 3);
        McWorld& m = s.m;
        const WordsSet* set = WordsToImageSet(m, "set", c.words, 0);
        s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, c.items, c.items,
                                            [&](MatchingWordsToImageManager& g) { g.science_3 = {set}; });
        EXPECT_EQ(s.ShownLeft(), c.shown);
        // The words in the table are in alphabetical order, so the first `shown` of them can be
        // compared directly with the sorted result of ShownWords.
        std::vector<std::string> expected(c.words.begin(), c.words.begin() + c.shown);
        EXPECT_EQ(ShownWords(s), expected);
        EXPECT_EQ(m.LogContains("items without a pair are hidden"), c.reported);
        // The panel count is checked before each match, so a manager that finishes too early fails
        // here. One that waits for a hidden item would show no panel after the loop.
        for (int i = 0; i < c.shown; ++i) {
            EXPECT_EQ(m.EndPanels(), 0);
            ASSERT_TRUE(s.Connect(c.words[static_cast<std::size_t>(i)]));
            m.w.Advance(0.1);
        }
        // Without clips only the 1.25 s wait is left; the 0.1 s from the loop and these 1.5 s
        // cover it.
        m.w.Advance(1.5);
        EXPECT_EQ(m.EndPanels(), 1);
    }
}

TEST(MatchingWordsToImageManager, AHolderOfThreeSetsPlaysThemInOneVisitWithOneEndPanel) {
    MatchWorld s("english", 1);
    McWorld& m = s.m;
    // No word occurs in two sets, so an item left over from the set before would show up in
    // ShownWords.
    std::vector<const WordsSet*> sets = {WordsToImageSet(m, "one", {"A", "B", "C"}),
                                         WordsToImageSet(m, "two", {"D", "E", "F"}),
                                         WordsToImageSet(m, "three", {"G", "H", "I"})};
    auto* holder = WordsHolder(m, "holder", sets);
    auto& gm =
        s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 3, 3,
                                            [&](MatchingWordsToImageManager& g) { g.eng_1v2 = {holder}; });
    std::vector<std::vector<Ref<Node>>> orders;
    for (std::size_t n = 0; n < sets.size(); ++n) {
        SCOPED_TRACE(sets[n]->id);
        EXPECT_EQ(gm.matchingWordsToImageHolderIndex, static_cast<int>(n));
        EXPECT_EQ(s.question->text, sets[n]->question);
        EXPECT_EQ(ShownWords(s), sets[n]->rightColumn);
        // The order is copied now, because the next filling shuffles the manager's list again.
        orders.push_back(gm.leftOptions);
        // The same board items serve each set, so connectors matched in the round before have to
        // be back at Idle when the next set is shown.
        for (auto& item : s.left) EXPECT_EQ(MatchWorld::Connector(item)->CurrentState(), State::Idle);
        for (const std::string& w : sets[n]->rightColumn) ASSERT_TRUE(s.Connect(w));
        // The wait ends on a changed question label or, after the last set, on the end panel. This
        // needs a different question in each set, which WordsToImageSet gives by building the text
        // from the id.
        Until(m, [&] { return m.EndPanels() > 0 || s.question->text != sets[n]->question; });
    }
    EXPECT_EQ(m.EndPanels(), 1);
    // The sets stand at 0 to 2, so 3 is one past the last and means the holder is played out.
    EXPECT_EQ(gm.matchingWordsToImageHolderIndex, 3);
    // Only three equal orders in a row fail here. Three items have just 6 orders, so two fillings
    // can easily agree by chance.
    EXPECT_TRUE(orders[0] != orders[1] || orders[1] != orders[2]) << "each filling is shuffled anew";
    m.w.Advance(5);
    EXPECT_EQ(m.EndPanels(), 1);
}

// The last two matches of a set both reach the completeness test: the first one through
// closes the set, the other finds the count at 0, so the holder moves on by one set.
TEST(MatchingWordsToImageManager, TheTwoLastMatchesRacingMoveTheHolderOnOnce) {
    MatchWorld s("science", 54);
    McWorld& m = s.m;
    // The helper returns a pointer to const; the cast lets the test change the content, which has
    // to happen before Load, where the manager chooses and fills.
    auto& first = const_cast<WordsSet&>(*WordsToImageSet(m, "first", {"A", "B"}, 2.0));
    // B's clip is short, so its routine passes the test first although A matched first.
    const_cast<ScriptableImageAssets*>(first.leftColumn[1])->voiceOver = {m.Clip(0.1)};
    auto* holder = WordsHolder(
        m, "holder",
        {&first, WordsToImageSet(m, "second", {"C", "D"}), WordsToImageSet(m, "third", {"E", "F"})});
    auto& gm = s.Load<MatchingWordsToImageManager>(
        "MatchingWordsToImage", Layout::WordsToImage, 2, 2,
        [&](MatchingWordsToImageManager& g) { g.science_5v2 = {holder}; });
    // With the waits of 0.25 s and 0.5 s, A reaches the test about 2.75 s after its match (2 s
    // clip) and B about 0.85 s after its own (0.1 s clip). The 5 s below cover both, so A's late
    // arrival is part of what is checked.
    ASSERT_TRUE(s.Connect("A"));
    ASSERT_TRUE(s.Connect("B"));
    m.w.Advance(5);
    // An index of 2 would mean that both routines had moved the holder on and the second set had
    // been skipped.
    EXPECT_EQ(gm.matchingWordsToImageHolderIndex, 1);
    EXPECT_EQ(s.question->text, "Question of second");
    EXPECT_EQ(gm.correctAnswers, 0);
    EXPECT_EQ(m.EndPanels(), 0);
}

// A holder with an empty place: one line names it, and the walk goes on to the next set.
TEST(MatchingWordsToImageManager, AnEmptyPlaceInTheHolderIsSkipped) {
    MatchWorld s("english", 1);
    McWorld& m = s.m;
    // The gap lies in the middle, so the walk has to pass from 0 over 1 to 2 in one go. A gap at
    // the end would not show that a later set is still reached.
    auto* holder = WordsHolder(
        m, "gappy", {WordsToImageSet(m, "first", {"A"}, 0), nullptr, WordsToImageSet(m, "third", {"C"}, 0)});
    auto& gm =
        s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 1, 1,
                                            [&](MatchingWordsToImageManager& g) { g.eng_1v2 = {holder}; });
    ASSERT_TRUE(s.Connect("A"));
    m.w.Advance(2);
    EXPECT_TRUE(m.LogContains("MatchingWordsToImage: holder gappy has no set at 1"));
    // The index is the place in the holder and not the number of sets played: it stands at 2 while
    // the second playable set is on the board.
    EXPECT_EQ(gm.matchingWordsToImageHolderIndex, 2);
    EXPECT_EQ(s.question->text, "Question of third");
    ASSERT_TRUE(s.Connect("C"));
    m.w.Advance(2);
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(MatchingWordsToImageManager, NoSecondEndPanelWhenOneIsThere) {
    MatchWorld s("science", 3);
    McWorld& m = s.m;
    const WordsSet* set = WordsToImageSet(m, "set", {"A"}, 0);
    s.Load<MatchingWordsToImageManager>("MatchingWordsToImage", Layout::WordsToImage, 1, 1,
                                        [&](MatchingWordsToImageManager& g) { g.science_3 = {set}; });
    // The panel is put on the canvas before the last match. A count of 1 at the end is therefore
    // this panel, and the manager has added none of its own.
    m.w->Instantiate("Prefabs/CongratulatoryPanel", m.canvas.get());
    ASSERT_TRUE(s.Connect("A"));
    m.w.Advance(3);
    EXPECT_EQ(m.EndPanels(), 1);
}

// ---- words to words ----------------------------------------------------------------------

TEST(MatchWordToWordGM, TheRightColumnIsFilledFromItsLastItemBackwards) {
    MatchWorld s("english", 2);
    McWorld& m = s.m;
    const WordPairs* set =
        WordPairSet(m, "opposites", {{"big", "small"}, {"hot", "cold"}, {"up", "down"}, {"day", "night"}});
    auto& gm = s.Load<MatchWordToWordGM>("MatchingWordsToWords", Layout::WordsToWords, 4, 4,
                                         [&](MatchWordToWordGM& g) { g.eng_2 = {set}; });
    // Authored right items A, B, C, D: D shows p0, C p1, B p2, A p3.
    const char* expected[] = {"night", "down", "cold", "small"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(MatchWorld::TextOf(s.right[i], 1), expected[i]) << "right item " << i;
        // The manager's own list runs opposite to the authored one: rightOptions[0] is s.right[3],
        // the item that shows pair 0. The right column is thus in a fixed order here, which is
        // what lets the test compare by position.
        EXPECT_EQ(gm.rightOptions[i].get(), s.right[3 - i].get());
    }
    // Each right item's key is its pair's left word; each left item shows and holds it.
    for (auto& [l, r] :
         std::vector<std::pair<std::string, std::string>>{{"big", "small"}, {"day", "night"}}) {
        // The key is the left word on both sides, so looking up "big" in the right column finds
        // the item that shows "small".
        EXPECT_EQ(MatchWorld::TextOf(s.RightWith(l), 1), r);
        EXPECT_EQ(MatchWorld::TextOf(s.LeftWith(l), 0), l);
    }
    EXPECT_EQ(s.question->text, "Question of opposites");
}

TEST(MatchWordToWordGM, TheTwoLastMatchesRacingShowOneEndPanel) {
    MatchWorld s("english", 1);
    McWorld& m = s.m;
    auto& set = const_cast<WordPairs&>(*WordPairSet(m, "pairs", {{"big", "small"}, {"hot", "cold"}}));
    // The two clips differ by 0.1 s, and both matches are made one right after the other, so both
    // routines reach the test with the count already at 2.
    const_cast<ScriptableMatchingWordsToWordsPair*>(set.scriptableMatchingWordsToWordsPairs[0])->voiceOver = {
        m.Clip(0.5)};
    const_cast<ScriptableMatchingWordsToWordsPair*>(set.scriptableMatchingWordsToWordsPairs[1])->voiceOver = {
        m.Clip(0.6)};
    auto& gm = s.Load<MatchWordToWordGM>("MatchingWordsToWords", Layout::WordsToWords, 2, 2,
                                         [&](MatchWordToWordGM& g) { g.eng_1 = {&set}; });
    ASSERT_TRUE(s.Connect("big"));
    ASSERT_TRUE(s.Connect("hot"));
    m.w.Advance(4);
    // A count that stays at 2 lets both routines pass the test, unlike in the words-to-image
    // manager, where it goes back to 0. The single panel below therefore means that the later
    // routine adds none.
    EXPECT_EQ(gm.correctAnswers, 2) << "this manager never resets its count";
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(MatchWordToWordGM, APairWithoutItsWordsIsHiddenAndTheRestCompletes) {
    MatchWorld s("english", 1);
    McWorld& m = s.m;
    auto& set =
        const_cast<WordPairs&>(*WordPairSet(m, "pairs", {{"big", "small"}, {"hot", "cold"}, {"up", "down"}}));
    // Only the right word is removed, so the pair is half there. The manager has to hide its left
    // item too, or a word without a partner would stay on the board.
    const_cast<ScriptableMatchingWordsToWordsPair*>(set.scriptableMatchingWordsToWordsPairs[1])
        ->wordRightColumn.clear();
    s.Load<MatchWordToWordGM>("MatchingWordsToWords", Layout::WordsToWords, 3, 3,
                              [&](MatchWordToWordGM& g) { g.eng_1 = {&set}; });
    EXPECT_TRUE(m.LogContains("MatchingWordsToWords: set pairs pair 1 lacks its left or right word"));
    // The set is complete after 2 matches, the number of pairs shown, and not after the 3 that the
    // data and the board have.
    EXPECT_EQ(s.ShownLeft(), 2);
    ASSERT_TRUE(s.Connect("big"));
    ASSERT_TRUE(s.Connect("up"));
    m.w.Advance(4);
    EXPECT_EQ(m.EndPanels(), 1);
}

// ---- picture to picture ------------------------------------------------------------------

TEST(ImageToImageGM, TheSecondVisitTakesTheSecondHolderFromItsFirstSet) {
    MatchWorld s("math", 2);
    McWorld& m = s.m;
    // The holders share no picture names or instructions, so starting from the wrong holder or the
    // wrong set would show in both the question and the keys.
    auto* first = PictureHolder(m, "first", {PictureToPictureSet(m, "first/0", {"A"})});
    auto* second = PictureHolder(
        m, "second",
        {PictureToPictureSet(m, "second/0", {"B", "C"}), PictureToPictureSet(m, "second/1", {"D", "E"})});
    auto& gm = s.Load<ImageToImageGM>(
        "MatchingImageToImage", Layout::ImageToImage, 2, 2,
        [&](ImageToImageGM& g) {
            g.math_2 = {first, second};
        },
        1);
    EXPECT_EQ(gm.selectedHolder, second);
    EXPECT_EQ(s.question->text, "Instructions of second/0");
    for (const char* key : {"B", "C"}) {
        Ref<Node> left = s.LeftWith(key);
        Ref<Node> right = s.RightWith(key);
        ASSERT_TRUE(left && right) << key;
        EXPECT_EQ(MatchWorld::PictureOf(right, 0)->path, std::string("images/") + key + ".png");
    }
    ASSERT_TRUE(s.Connect("B"));
    ASSERT_TRUE(s.Connect("C"));
    Until(m, [&] { return gm.matchingImageToImageHolderIndex == 1; });
    // The wait ends as soon as the index changes; one more step gives the new set time to be on
    // the board before the label is read.
    m.w.Step();
    EXPECT_EQ(s.question->text, "Instructions of second/1");
    EXPECT_TRUE(s.LeftWith("D") && s.RightWith("E"));
    for (auto& item : s.left) EXPECT_EQ(MatchWorld::Connector(item)->CurrentState(), State::Idle);
}

// Each step of the filling runs only when its source is there; a skipped one keeps the
// item's earlier value.
TEST(ImageToImageGM, StepsWhoseSourceIsAbsentKeepTheEarlierValues) {
    MatchWorld s("math", 2);
    McWorld& m = s.m;
    auto& set = const_cast<PictureSet&>(*PictureToPictureSet(m, "set", {"A"}));
    // Four sources are taken away: the instructions, the left picture, the left clip and the right
    // asset's name. The right picture stays, to show that the steps around a skipped one still
    // run.
    set.instructions.clear();
    auto& a = const_cast<ScriptableImageAssets&>(*set.leftColumn[0]);
    auto& b = const_cast<ScriptableImageAssets&>(*set.rightColumn[0]);
    a.imageAsset = nullptr;
    a.voiceOver.clear();
    b.objectName.clear();
    const Sprite* earlier = m.Picture("earlier");
    auto* holder = PictureHolder(m, "h", {&set});
    // Load is called on the world itself and the manager is wired by hand, because the earlier
    // values have to be written after the board is built and before the manager fills it.
    s.m.Load(
        "MatchingImageToImage",
        [&](Node& canvas) {
            s.BuildBoard(canvas, Layout::ImageToImage, 1, 1);
            s.question->text = "Authored question";
            s.left[0]->Child(0)->GetComponent<Image>()->sprite = earlier;
            // Both ends get the same old key. The right asset's name is the source of the key for
            // both columns, so without it both keep this value and still match each other.
            MatchWorld::Connector(s.left[0])->correctAnswer = "old key";
            MatchWorld::EndOf(s.right[0])->answer = "old key";
            auto& gm = m.w->CreateNode("Activity", &canvas).AddComponent<ImageToImageGM>();
            gm.leftOptions = s.left;
            gm.rightOptions = s.right;
            gm.question = s.question;
            gm.math_2 = {holder};
        },
        0);
    m.w.Step();
    EXPECT_EQ(s.question->text, "Authored question");
    EXPECT_EQ(MatchWorld::PictureOf(s.left[0], 0), earlier);
    // The right asset has lost its name but not its picture, and the picture is still put on the
    // board.
    EXPECT_EQ(MatchWorld::PictureOf(s.right[0], 0), b.imageAsset);
    EXPECT_EQ(MatchWorld::Connector(s.left[0])->correctAnswer, "old key");
    EXPECT_EQ(MatchWorld::EndOf(s.right[0])->answer, "old key");
    EXPECT_EQ(MatchWorld::Connector(s.left[0])->audioAnswer, nullptr);
    EXPECT_TRUE(m.LogContains("has no objectName"));
    EXPECT_TRUE(m.LogContains("has no voiceOver"));
    // Connecting by the kept key shows that a board with missing sources can still be played to
    // its end panel.
    ASSERT_TRUE(s.Connect("old key"));
    m.w.Advance(2);
    EXPECT_EQ(m.EndPanels(), 1);
}

}  // namespace
}  // namespace talvo::matching_test
