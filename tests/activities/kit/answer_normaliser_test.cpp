/*
 * Checks how a typed or pressed answer is compared with the right one: both sides are normalised
 * and the results must be equal. Normalising folds letter case in any script and drops plain
 * spaces, but keeps tabs, line breaks, hyphens and accents.
 */
#include "activities/kit/answer_normaliser.h"

#include <gtest/gtest.h>

namespace talvo {
namespace {

TEST(AnswerNormaliser, LowerCasesAndDropsOnlyPlainSpaces) {
    struct Case {
        const char* pressed;
        bool matchesBigDog;
    };
    const Case cases[] = {
        {"bigdog", true},    {"BIG DOG", true},   {"Big  Dog", true},
        {" Big Dog ", true}, {"big-dog", false},  {"Big\tDog", false},
        {"Big\nDog", false}, {"Big Dogs", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerNormaliser::Matches(c.pressed, "Big Dog"), c.matchesBigDog)
            << '"' << c.pressed << '"';
    EXPECT_EQ(AnswerNormaliser::Normalise("Big Dog"), "bigdog");
    EXPECT_EQ(AnswerNormaliser::Normalise("A\tB c"), "a\tbc");
}

TEST(AnswerNormaliser, FoldsEveryScriptsCaseNotOnlyAscii) {
    struct Case {
        const char* pressed;
        const char* answer;
        bool matches;
    };
    const Case cases[] = {
        {"ÉCOLE", "école", true},
        {"Straße", "STRASSE", true},     // full folding: ß is ss
        {"ΣΟΦΊΑ", "σοφία", true},        // Greek, accented capital
        {"école", "e\u0301cole", true},  // a combining accent composes
        {"Ärger", "arger", false},       // folding keeps accents apart
        {"\xff\xfe"
         "CAT",
         "\xff\xfe"
         "cat",
         true},  // not UTF-8: ASCII letters still fold
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerNormaliser::Matches(c.pressed, c.answer), c.matches)
            << c.pressed << " / " << c.answer;
    EXPECT_EQ(AnswerNormaliser::Normalise("Big École"), "bigécole");
}

TEST(AnswerNormaliser, AnEmptyAnswerIsNeverRight) {
    EXPECT_FALSE(AnswerNormaliser::Matches("", ""));
    // Both sides become empty here and would be equal, so emptiness needs its own test ahead of
    // the comparison.
    EXPECT_FALSE(AnswerNormaliser::Matches("   ", " "));
    EXPECT_FALSE(AnswerNormaliser::Matches("cat", ""));
}

}  // namespace
}  // namespace talvo
