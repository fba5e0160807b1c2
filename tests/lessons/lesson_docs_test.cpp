// The lesson format's documentation: every example in docs/lessons.md is a whole lesson file,
// and all of them together build into the demo pack without one problem.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "lessons/lesson_builder.h"
#include "lessons/lesson_pack_fixture.h"

namespace talvo {
namespace {

std::vector<std::string> TomlBlocks() {
    std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/docs/lessons.md");
    std::vector<std::string> blocks;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line == "```toml") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            blocks.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    return blocks;
}

TEST(LessonDocs, EveryExampleBuildsAndThePackChecksClean) {
    std::vector<std::string> blocks = TomlBlocks();
    ASSERT_FALSE(blocks.empty());
    std::set<std::string> kinds;
    std::regex kindLine("^kind = \"([a-z-]+)\"");
    DemoPackCopy pack;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i]);
        std::istringstream lines(blocks[i]);
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_search(line, match, kindLine)) kinds.insert(match[1]);
        }
        std::string output;
        std::string file = pack.WriteLesson("example_" + std::to_string(i) + ".toml", blocks[i]);
        EXPECT_EQ(pack.Lesson({"build", file, "--no-check"}, output), 0) << output;
    }
    for (const std::string& kind : LessonBuilder::KindNames())
        EXPECT_TRUE(kinds.count(kind)) << "no example of " << kind;
    std::string output;
    EXPECT_EQ(pack.Check(output), 0) << output;
    // Two dozen extra cards go on further pages of the selection screens, every card as large
    // as before: any warning is a fault of the examples.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("talvo check ", 0), 0u) << line;
}

}  // namespace
}  // namespace talvo
