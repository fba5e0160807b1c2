// The documented lessons built into the demo pack and played by learner scripts to their end
// panels (or Fin buttons), each topic showing its own questions, pairs, things and pages.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "lessons/lesson_pack_fixture.h"
#include "support/program_outcome.h"

namespace talvo {
namespace {

TEST(LessonPlay, LearnerScriptsPlayEachKindsOwnContent) {
    DemoPackCopy pack;
    std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/docs/lessons.md");
    std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::regex block("```toml\n([^`]*)```");
    std::regex kind("kind = \"([a-z-]+)\"");
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it) {
        std::string text = (*it)[1];
        std::smatch first;
        ASSERT_TRUE(std::regex_search(text, first, kind));
        // Named by its first kind, so the scripts can start it: lessons/kind_KIND/flow.
        std::string file = pack.WriteLesson("kind_" + first[1].str() + ".toml", text);
        std::string output;
        ASSERT_EQ(pack.Lesson({"build", file, "--no-check"}, output), 0) << output;
    }
    for (const char* script :
         {"multiple_choice", "picture_choices", "matching", "drag_and_present", "hands_on"}) {
        SCOPED_TRACE(script);
        ProgramOutcome run =
            ProgramOutcome::Run(std::string(TALVO_BINARY) + " run " + pack.path() + " " + TALVO_SOURCE_DIR +
                                "/tests/lessons/data/" + script + ".script");
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;
    }
}

// "How Plants Grow" used to ask the questions of "Plants and Animals" (both read science_3[0]);
// built from content/lessons/, it and the other such topics ask their own.
TEST(LessonPlay, TheDemosFormerlySharedTopicsPlayTheirOwnQuestions) {
    std::string source = TALVO_SOURCE_DIR;
    ProgramOutcome run = ProgramOutcome::Run(std::string(TALVO_BINARY) + " run " + source + "/content/demo " +
                                             source + "/tests/lessons/data/demo_topics.script");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find(" 0 failed"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace talvo
