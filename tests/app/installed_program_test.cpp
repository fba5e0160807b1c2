#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/program_outcome.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

ProgramOutcome RunProgram(const std::string& program, const std::string& args) {
    return ProgramOutcome::Run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program + "' " + args);
}

// An installed tree: PREFIX/bin/talvo (a copy of the built program) and its pack under
// PREFIX/share/talvo/demo, a pack.json with no scenes, so the program names the pack it found.
class InstalledTree {
  public:
    InstalledTree() {
        root_ = fs::temp_directory_path() / ("talvo_installed_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(Prefix("first") / "bin");
        fs::create_directories(Prefix("first") / "share" / "talvo" / "demo");
        fs::copy_file(TALVO_BINARY, Prefix("first") / "bin" / "talvo");
        std::ofstream(Prefix("first") / "share" / "talvo" / "demo" / "pack.json") << "{}";
    }
    ~InstalledTree() { fs::remove_all(root_); }
    fs::path Prefix(const std::string& name) const { return root_ / name; }

  private:
    fs::path root_;
};

TEST(InstalledProgram, PlaysThePackBelowItsOwnPrefixWhereverThePrefixIsMoved) {
    InstalledTree tree;
    for (const std::string prefix : {"first", "moved"}) {
        SCOPED_TRACE(prefix);
        if (prefix == "moved") fs::rename(tree.Prefix("first"), tree.Prefix("moved"));
        ProgramOutcome play = RunProgram((tree.Prefix(prefix) / "bin" / "talvo").string(), "play --frames 1");
        EXPECT_EQ(play.code, 1) << play.output;
        const std::string pack = (tree.Prefix(prefix) / "share" / "talvo" / "demo").string();
        EXPECT_NE(play.output.find("the pack at " + pack + " has no scenes"), std::string::npos)
            << play.output;
    }
}

// The manual's synopsis entry of a command: from ".B talvo COMMAND" to the next line break.
std::string Synopsis(const std::string& manual, const std::string& command) {
    const std::string head = ".B talvo " + command + "\n";
    auto start = manual.find(head);
    if (start == std::string::npos) return "";
    return manual.substr(start, manual.find(".br\n", start) - start);
}

// A command's usage lines: the first, and the ones indented under it.
std::string UsageLines(const std::string& help) {
    std::istringstream in(help);
    std::string line, usage;
    while (std::getline(in, line)) {
        bool continued = line.rfind("   ", 0) == 0;
        if (!usage.empty() && !continued) break;
        if (line.rfind("usage: ", 0) == 0 || (!usage.empty() && continued)) usage += line + "\n";
    }
    return usage;
}

// Every command `talvo --help` lists is in the manual's synopsis with the options of its usage
// line, and every option its --help names (a script command's too) is in the manual.
TEST(InstalledProgram, ManualPageNamesEveryCommandAndOption) {
    std::ifstream file(std::string(TALVO_SOURCE_DIR) + "/dist/talvo.1");
    std::stringstream text;
    text << file.rdbuf();
    const std::string manual = text.str();
    ASSERT_FALSE(manual.empty());

    ProgramOutcome top = RunProgram(TALVO_BINARY, "--help");
    ASSERT_EQ(top.code, 0);
    std::set<std::string> commands;
    std::regex listed(R"(\n  ([a-z]+) )");
    for (std::sregex_iterator it(top.output.begin(), top.output.end(), listed), end; it != end; ++it)
        commands.insert((*it)[1]);
    // The listing was read: the first command and the last are among those found.
    EXPECT_TRUE(commands.count("play") && commands.count("plan")) << top.output;
    const std::regex option(R"(--([a-z][a-z-]*))");
    auto roff = [](const std::string& name) {
        return std::regex_replace("--" + name, std::regex("-"), "\\-");
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string synopsis = Synopsis(manual, command);
        EXPECT_FALSE(synopsis.empty());
        ProgramOutcome help = RunProgram(TALVO_BINARY, command + " --help");
        const std::string usage = UsageLines(help.output);
        EXPECT_FALSE(usage.empty()) << help.output;
        for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it)
            EXPECT_NE(synopsis.find(roff((*it)[1])), std::string::npos) << (*it)[0] << " in the synopsis";
        for (std::sregex_iterator it(help.output.begin(), help.output.end(), option), end; it != end; ++it)
            EXPECT_NE(manual.find(roff((*it)[1])), std::string::npos) << (*it)[0];
    }
}

}  // namespace
}  // namespace talvo
