/*
 * Exercises what happens when a content pack goes past its limits on size, nesting, node count,
 * file permissions or open descriptors, and when a new record would be written through a link
 * leading outside the pack. Most tests start from a small valid pack in a temp folder, overwrite
 * or add files, then search for exact message text in the check command's output or in a loaded
 * store's problems. Checks that need a restricted process run in a forked child, which sends the
 * same text back through a pipe. Expected positions follow from the counts each test generates, so
 * changing a limit means working those numbers out again.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "authoring/commands.h"
#include "authoring/json_text.h"
#include "authoring/scene_builder.h"
#include "pack_fixture.h"
#include "support/test_world.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Its scene list has to name the scene that WriteGoodPack creates, so that the baseline pack
// agrees with itself.
constexpr const char* kFlow = R"({"type": "ScriptableFlow", "id": "flow", "gameCategory": "math",
    "gameFlowIndex": 1, "nameOfScenesInFlow": ["S"]})";

// The baseline checks without errors, so an error in a test comes from what that test changed.
// Tests call this first and then write over scenes/S.json or add files beside it.
void WriteGoodPack(const TempPack& pack) {
    pack.WritePackFile(R"(["S"])", "S");
    pack.Write("scenes/S.json", R"({"nodes": [{"name": "A"}]})");
    pack.Write("records/flow.json", kFlow);
}

// Puts the exit code in front of the output, as in "1 templates: ...", so one string carries both
// through the pipe. Tests read the code with rfind("1 ", 0) == 0, which matches only at the start.
std::string Check(const fs::path& root) {
    std::ostringstream out;
    int code = RunCheckCommand({root.string()}, out, RegisterFixtureTypes);
    return std::to_string(code) + " " + out.str();
}

/// `talvo check` in a child that `prepare` limits first (a user who isn't root, a few file
/// descriptors), so the limit holds for the check alone.
std::string CheckLimited(const fs::path& root, const std::function<bool()>& prepare) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    // The child leaves through _exit on each path, so it neither returns into the test runner nor
    // runs the exit handlers and buffer flushes it inherited. Code 3 means the limit couldn't be
    // set, and 4 that the text wasn't written whole.
    if (child == 0) {
        close(fds[0]);
        if (!prepare()) _exit(3);
        std::string text = Check(root);
        ssize_t n = write(fds[1], text.data(), text.size());
        _exit(n == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    // The parent has to drop its own copy of the write end: while that stays open, the read loop
    // never sees end of file and would wait forever.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // Reading comes before waitpid because a pipe holds a limited amount. A child with a long
    // report would block in write while the parent waited for it to exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed (status " + std::to_string(status) + "): " + text;
    return text;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature. The second
// test is nested because a compiler without __has_feature couldn't parse the call in the same
// condition.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Root passes over permission bits, so an unreadable folder would still open for it; a user who
// isn't root needs no change. The group is switched first, since after setuid the process no
// longer has the right to change it.
bool AsNobody() {
    return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

// One descriptor free, as under `ulimit -n 6`: the pack's folder takes it, and nothing below opens.
bool FewDescriptors() {
    int highest = 0;
    for (auto& entry : fs::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename()));
    // Fill the gaps below, so the one free is the highest (the listing's own, closed now).
    for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;)
        if (fd >= highest) {
            close(fd);
            break;
        }
    // RLIMIT_NOFILE is one more than the largest descriptor number that may be opened, so highest
    // + 1 still admits the number `highest`. Descriptors already open, such as the pipe's write
    // end, keep working under the lower limit.
    rlimit limit{static_cast<rlim_t>(highest + 1), static_cast<rlim_t>(highest + 1)};
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST(PackLimits, TemplatesThatCantBeListedAreAMessageNotAnAbort) {
    // `spoil` changes the pack's files in the parent, while `prepare` runs in the child after the
    // fork and so can't restrict the test process or later cases.
    struct Case {
        const char* name;
        std::function<void(const TempPack&)> spoil;
        std::function<bool()> prepare;
        const char* expected;
    };
    std::vector<Case> cases = {
        {"templates a file", [](const TempPack& p) { p.Write("templates", "x"); }, [] { return true; },
         "templates: /: error: expected a folder or file of the pack that can be read, found a file, not a "
         "folder"},
        {"templates unreadable",
         [](const TempPack& p) {
             // The template has to be written before the folder loses its permissions.
             p.Write("templates/t.json", R"({"name": "T"})");
             fs::permissions(p.root() / "templates", fs::perms::none);
         },
         AsNobody,
         "templates: /: error: expected a folder or file of the pack that can be read, found permission "
         "denied"},
    };
    // The sanitizers test whether memory can be read through a pipe of their own, which one free
    // descriptor can't hold: under them this case would report their fault, not ours.
    if (!kSanitized)
        cases.push_back({"out of descriptors",
                         [](const TempPack& p) { p.Write("templates/t.json", R"({"name": "T"})"); },
                         FewDescriptors, "found too many open files"});
    for (auto& c : cases) {
        TempPack pack;
        WriteGoodPack(pack);
        // The scene instances "t" so that the check has a reason to look the template up, which is
        // what could bring a second, misleading message.
        pack.Write("scenes/S.json", R"({"nodes": [{"template": "t"}]})");
        c.spoil(pack);
        std::string text = CheckLimited(pack.root(), c.prepare);
        // Gives the owner access again so that the temp pack can be removed when it goes out of
        // scope.
        if (fs::exists(pack.root() / "templates"))
            fs::permissions(pack.root() / "templates", fs::perms::owner_all);
        EXPECT_EQ(text.rfind("1 ", 0), 0u) << c.name << ": " << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(text.find("\"t\" (no such template)"), std::string::npos)
            << c.name << ": the template is not told missing again: " << text;
    }
}

// The separator goes before each item but the first, so zero times gives an empty string and the
// result fits straight between brackets.
std::string Repeat(const std::string& item, std::size_t times, const char* separator = ", ") {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += (i ? separator : "") + item;
    return out;
}

TEST(PackLimits, JsonPastEachSizeLimitIsRefusedAtItsPlace) {
    std::string keys;
    // The <= makes one key too many, k0 to k1000, and the last is the one reported.
    for (std::size_t i = 0; i <= JsonLimits::kObjectKeys; ++i)
        keys += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
    struct Case {
        std::string text;
        const char* expected;
    } cases[] = {
        {"[" + Repeat("1", JsonLimits::kArrayItems + 1) + "]",
         "records/big.json: /10000: error: expected at most 10000 items in an array, found more"},
        {"{\"type\": \"ScriptableFlow\", \"a\": {" + keys + "}}",
         "records/big.json: /a/k1000: error: expected at most 1000 keys in an object, found more"},
        {std::string(JsonLimits::kDepth + 1, '[') + std::string(JsonLimits::kDepth + 1, ']'),
         "error: expected arrays and objects at most 200 deep, found a deeper one"},
        {"[" + Repeat("[" + Repeat("1", 9999) + "]", 11) + "]",
         "records/big.json: /9/9998: error: expected at most 100000 values in a file, found more"},
        {"\"" + std::string(JsonLimits::kFileBytes, 'a') + "\"",
         "records/big.json: /: error: expected a file of at most 8 MB, found a file of 8388610 bytes"},
    };
    // The value count includes the arrays themselves. The outer array and nine full inner ones
    // make 1 + 9 * 10000 = 90001, the tenth is 90002, and its item 9998 is number 100001, hence
    // /9/9998. In the size case the two quotes add 2 to 8388608 bytes.
    for (auto& c : cases) {
        TempPack pack;
        WriteGoodPack(pack);
        pack.Write("records/big.json", c.text);
        LoadedPack loaded(pack);
        EXPECT_TRUE(loaded.problems().Mentions(c.expected)) << c.expected << "\n" << Dump(loaded.problems());
    }

    // Files each within the limit still may not hold more than the pack's share together.
    TempPack pack;
    WriteGoodPack(pack);
    std::string file = "[" + Repeat("[" + Repeat("1", 9999) + "]", 9) + "]";  // 90,001 values
    // 1000000 / 90001 is 11, so twelve files are written. The first eleven hold 990011 values,
    // leaving room for the pack's small files, and the twelfth, r111, crosses the limit. Numbering
    // from 100 keeps the names equally long, so text order is number order.
    std::size_t files = JsonLimits::kPackValues / 90'001 + 1;
    for (std::size_t i = 0; i < files; ++i) pack.Write("records/r" + std::to_string(100 + i) + ".json", file);
    LoadedPack loaded(pack);
    EXPECT_TRUE(loaded.problems().Mentions("records/r111.json: /"));
    EXPECT_TRUE(
        loaded.problems().Mentions("error: expected at most 1000000 values in all the pack's files together"))
        << Dump(loaded.problems());
    EXPECT_FALSE(loaded.problems().Mentions("records/r110.json: /: error: expected at most"))
        << Dump(loaded.problems());
}

/// `count` templates t0 .. t{count-1}, each holding an instance of the next.
void WriteTemplateChain(const TempPack& pack, int count) {
    // The last template gets no children, so the chain ends without a reference to a template that
    // doesn't exist.
    for (int i = 0; i < count; ++i) {
        std::string next =
            i + 1 < count ? R"(, "children": [{"template": "t)" + std::to_string(i + 1) + "\"}]" : "";
        pack.Write("templates/t" + std::to_string(i) + ".json",
                   R"({"name": "T)" + std::to_string(i) + "\"" + next + "}");
    }
}

TEST(PackLimits, TemplateChainsAreBoundedInDepth) {
    TempPack pack;
    WriteGoodPack(pack);
    WriteTemplateChain(pack, 16);
    pack.Write("scenes/S.json", R"({"nodes": [{"template": "t0"}]})");
    std::string text = Check(pack.root());
    EXPECT_EQ(text.rfind("0 ", 0), 0u) << "16 deep is allowed: " << text;

    TempPack deep;
    WriteGoodPack(deep);
    // The chain runs far past the limit, yet the message belongs to the first link over it: t0 is
    // 1 deep, t15 is 16, and its child t16 would be 17.
    WriteTemplateChain(deep, 300);
    deep.Write("scenes/S.json", R"({"nodes": [{"template": "t0"}]})");
    text = Check(deep.root());
    EXPECT_EQ(text.rfind("1 ", 0), 0u) << text;
    EXPECT_NE(
        text.find("templates/t15.json: /children/0/template: error: expected templates nested at most 16 "
                  "deep (each instancing the next), found \"t16\", 17 deep"),
        std::string::npos)
        << text;
}

TEST(PackLimits, ScenesAndTemplatesHaveANodeBudgetAtCheckAndAtLoad) {
    const std::size_t budget = SceneBuilder::kMaxNodes;
    auto nodes = [](std::size_t n) { return "[" + Repeat(R"({"name": "n"})", n) + "]"; };
    TempPack pack;
    pack.WritePackFile(R"(["Fits", "Big", "ByTemplates"])", "Fits");
    pack.Write("scenes/Fits.json", "{\"nodes\": " + nodes(budget) + "}");
    pack.Write("scenes/Big.json", "{\"nodes\": " + nodes(budget + 1) + "}");
    // 100 nodes a copy: the 51st copy passes the budget.
    pack.Write("templates/hundred.json", "{\"name\": \"H\", \"children\": " + nodes(99) + "}");
    pack.Write("scenes/ByTemplates.json", "{\"nodes\": [" + Repeat(R"({"template": "hundred"})", 60) + "]}");
    // The template's root counts too: with it, children 0 to 4998 make 5000 nodes, so child 4999
    // is the first one over.
    pack.Write("templates/huge.json", "{\"name\": \"H\", \"children\": " + nodes(budget + 5) + "}");
    std::string text = Check(pack.root());
    EXPECT_EQ(text.find("scenes/Fits.json"), std::string::npos) << text;
    const std::string expected =
        "error: expected at most 5000 nodes in a scene or template, its templates' nodes "
        "included, found ";
    EXPECT_NE(text.find("scenes/Big.json: /nodes/5000: " + expected + "5001 nodes with this one"),
              std::string::npos)
        << text;
    // Fifty copies of 100 nodes fill the budget exactly. The copy at index 50 is refused as a
    // whole, which is why the total jumps to 5100.
    EXPECT_NE(text.find("scenes/ByTemplates.json: /nodes/50: " + expected + "5100 nodes with this one"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("templates/huge.json: /children/4999: " + expected + "5001 nodes"), std::string::npos)
        << text;

    // Loaded for play, the scene holds the budget and the log names the file.
    LoadedPack loaded(pack, FixtureAssetOptions(), PackReading::OnDemand);
    TestWorld tw;
    RegisterFixtureTypes(tw->types());
    loaded.store->Install(tw.world());
    ASSERT_NE(tw->scenes().LoadAsync("Big"), nullptr);
    // The load is asynchronous, so the world is stepped before the active scene is read.
    tw.Step();
    EXPECT_EQ(tw->activeScene().Roots().size(), budget);
    bool told = false;
    for (auto& line : tw.log().Lines())
        told = told || line.text.find("scenes/Big.json: /nodes/5000: " + expected) != std::string::npos;
    EXPECT_TRUE(told);
}

TEST(PackLimits, TheTemplatesAWorldKeepsShareOneNodeBudget) {
    // Each within its own budget, together past the pack's: eleven copies of one big template.
    TempPack pack;
    WriteGoodPack(pack);
    // Big has 1 + 4998 = 4999 nodes, and each u template 1 + 4999 = 5000. Kept in name order, big
    // to u6 add up to 49999, just inside the budget, and u7 would bring 54999.
    pack.Write("templates/big.json",
               "{\"name\": \"B\", \"children\": [" + Repeat(R"({"name": "n"})", 4998) + "]}");
    for (int i = 0; i < 12; ++i)
        pack.Write("templates/u" + std::to_string(i) + ".json",
                   R"({"name": "U", "children": [{"template": "big"}]})");
    // Kept in their order (big, u0, u1, u10, u11, u2, ...): u7 is the one past the budget.
    pack.Write("scenes/S.json", R"({"nodes": [{"template": "u11"}, {"template": "u9"}]})");
    // The scene uses one template kept before the budget ran out, u11, and one refused after it,
    // u9. The refusal is told at the template's own file, so the scene must get no message.
    std::string text = Check(pack.root());
    EXPECT_NE(
        text.find("templates/u7.json: /: error: expected at most 50000 nodes in all the pack's templates "
                  "together, found 54999 nodes with this one's 5000 (it is left out)"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("templates/u9.json: /: error: expected at most 50000 nodes in all the pack's templates "
                  "together, found more"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("u9\" (no such template)"), std::string::npos) << "told once, as refused: " << text;
    EXPECT_EQ(text.find("templates/u6.json"), std::string::npos) << text;
    EXPECT_EQ(text.find("scenes/S.json"), std::string::npos) << text;
}

TEST(PackLimits, ControlCharactersInNamesAreWarnedAbout) {
    TempPack pack;
    WriteGoodPack(pack);
    // In a raw string \t stays as two characters, so the file holds a JSON escape that becomes a
    // real tab only when parsed. The warning prints it escaped again.
    pack.Write("templates/t.json", R"({"name": "Tab\there"})");
    pack.Write("scenes/S.json", R"({"nodes": [{"name": "Start\nButton"}, {"name": "Plain"},
        {"template": "t", "name": "Bell\u0007"}]})");
    std::string text = Check(pack.root());
    EXPECT_EQ(text.rfind("0 ", 0), 0u) << "a warning, not an error: " << text;
    const char* expected[] = {
        R"(scenes/S.json: /nodes/0/name: warning: expected a name without control characters (line breaks, tabs), found "Start\nButton")",
        R"(scenes/S.json: /nodes/2/name: warning: expected a name without control characters)",
        R"(templates/t.json: /name: warning: expected a name without control characters (line breaks, tabs), found "Tab\there")",
    };
    for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    EXPECT_EQ(text.find("Plain"), std::string::npos) << text;
}

TEST(NewCommand, NeverWritesThroughALinkOutOfThePack) {
    TempPack outside;
    // The outside folder has to start empty, because each case proves that nothing was written
    // there by finding it still empty.
    fs::remove(outside.root() / "pack.json");
    struct Case {
        const char* name;
        std::function<void(const TempPack&)> plant;
        const char* id;
        const char* expected;
    } cases[] = {
        {"a dangling link where the file goes",
         [&](const TempPack& p) {
             fs::create_directories(p.root() / "records");
             // A plain existence test follows the link and finds no target, so it would take the
             // name for free, and opening the file for writing could then create made.json
             // outside.
             fs::create_symlink(outside.root() / "made.json", p.root() / "records/a.json");
         },
         "a", "already exists; not overwritten"},
        {"a linked folder",
         [&](const TempPack& p) {
             fs::create_directories(p.root() / "records");
             fs::create_symlink(outside.root(), p.root() / "records/linked");
         },
         "linked/made", "(a path outside the pack, refused)"},
        {"a linked records folder",
         [&](const TempPack& p) { fs::create_symlink(outside.root(), p.root() / "records"); }, "made",
         "(a path outside the pack, refused)"},
        {"a dangling link as a folder",
         [&](const TempPack& p) {
             fs::create_directories(p.root() / "records");
             fs::create_symlink(outside.root() / "gone", p.root() / "records/gone");
         },
         "gone/made", "can't make the folder"},
    };
    for (auto& c : cases) {
        TempPack pack;
        c.plant(pack);
        std::ostringstream out;
        EXPECT_EQ(RunNewCommand({"TalvoData/Game Flow", c.id, "--pack", pack.root().string()}, out), 1)
            << c.name;
        EXPECT_NE(out.str().find(c.expected), std::string::npos) << c.name << ": " << out.str();
        EXPECT_TRUE(fs::is_empty(outside.root())) << c.name << ": nothing written outside";
        // Clears whatever a failed case left behind, so that the next one is judged on its own.
        for (auto& entry : fs::directory_iterator(outside.root())) fs::remove_all(entry.path());
    }

    // A link that stays inside the pack is followed, as the reader follows it.
    TempPack pack;
    fs::create_directories(pack.root() / "records/real");
    // A relative link target is resolved from the link's own folder, so "real" means records/real.
    fs::create_symlink("real", pack.root() / "records/inside");
    std::ostringstream out;
    EXPECT_EQ(RunNewCommand({"TalvoData/Game Flow", "inside/x", "--pack", pack.root().string()}, out), 0)
        << out.str();
    EXPECT_TRUE(fs::is_regular_file(pack.root() / "records/real/x.json"));
}

}  // namespace
}  // namespace talvo
