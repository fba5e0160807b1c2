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

TEST(AnswerNormaliser, AnEmptyAnswerIsNeverRight) {
    EXPECT_FALSE(AnswerNormaliser::Matches("", ""));
    EXPECT_FALSE(AnswerNormaliser::Matches("   ", " "));
    EXPECT_FALSE(AnswerNormaliser::Matches("cat", ""));
}

}  // namespace
}  // namespace talvo
