/*
 * Spoils a small valid pack in one way at a time and checks that the commands answer with a
 * precise message instead of hanging, aborting or reading what they should not. Most tests write
 * the good pack, overwrite or replace some of its files, then either load it directly and look at
 * the problem list or run the check command and search its printed text. Folder permissions need a
 * child process without root's rights, which sends its text back through a pipe. The last test
 * turns to the command that creates records and expects a refused id to leave no trace.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "authoring/commands.h"
#include "pack_fixture.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// The '%' stands where the id goes. It must stay the only one before the id, since Flow replaces
// the first it finds.
constexpr const char* kFlow = R"({"type": "ScriptableFlow", "id": "%", "gameCategory": "math",
    "gameFlowIndex": 1, "nameOfScenesInFlow": ["S"]})";

std::string Flow(const std::string& id) {
    std::string text = kFlow;
    text.replace(text.find('%'), 1, id);
    return text;
}

/// A small pack that passes, for each case to spoil.
void WriteGoodPack(const TempPack& pack) {
    pack.WritePackFile(R"(["S"])", "S");
    pack.Write("scenes/S.json",
               R"({"nodes": [{"name": "A", "components": [{"type": "Label", "text": "hi"}]}]})");
    pack.Write("records/flow.json", Flow("flow"));
}

// Puts the exit code and a space before the printed text, so one string carries both: a caller
// tests for exit code 1 with rfind("1 ", 0) == 0, which is true only when the text starts that
// way.
std::string Check(const fs::path& root) {
    std::ostringstream out;
    int code = RunCheckCommand({root.string()}, out, RegisterFixtureTypes);
    return std::to_string(code) + " " + out.str();
}

/// `talvo check` as a user who is not root (root reads every file whatever its mode), in a child.
std::string CheckUnprivileged(const fs::path& root) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group is changed first, because a process that has given up the root user may no
        // longer change its group. When the tests already run as an ordinary user, neither call is
        // made.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string text = Check(root);
        ssize_t n = write(fds[1], text.data(), text.size());
        // _exit ends the child at once, without running the exit handlers or flushing the stream
        // buffers it inherited from the test program. Exit code 4 tells the parent that the text
        // was not written in full.
        _exit(n == static_cast<ssize_t>(text.size()) ? 0 : 4);
    }
    // The parent has to close its own copy of the write end; read reports the end of the data only
    // when no writer is left, so the loop below would otherwise never finish.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    // The pipe is emptied before waitpid. A pipe holds a limited amount, so a child with a long
    // text would block in write while the parent waited for it to exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed or could not do its part gives a text that the callers' searches
    // don't expect, with whatever it had managed to send.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed: " + text;
    return text;
}

// Tries a link in each place the pack is read from: a record file, a whole record folder, the pack
// file, a scene and a template. Each must be reported under the link's own path, and nothing
// behind it may become a record, scene or template.
TEST(HostilePack, FilesThatLinkOutOfThePackAreRefusedWhereverTheyAre) {
    TempPack outside;
    outside.Write("secret.json", Flow("secret"));
    outside.Write("scene.json", R"({"nodes": []})");
    outside.Write("folder/x.json", Flow("x"));
    struct Case {
        const char* link;
        const char* target;
    } cases[] = {
        {"records/secret.json", "secret.json"}, {"records/linked", "folder"},
        {"pack.json", "secret.json"},           {"scenes/T.json", "scene.json"},
        {"templates/t.json", "scene.json"},
    };
    for (auto& c : cases) {
        TempPack pack;
        WriteGoodPack(pack);
        // pack.json already exists in the good pack, and a link can't be created over an existing
        // name. For the other links there is nothing to remove, which is no error.
        fs::remove(pack.root() / c.link);
        // The good pack has no templates folder, so the link's parent may have to be made first.
        fs::create_directories((pack.root() / c.link).parent_path());
        fs::create_symlink(outside.root() / c.target, pack.root() / c.link);
        LoadedPack loaded(pack);
        EXPECT_TRUE(loaded.problems().Mentions(std::string(c.link) + ": /: error: expected "))
            << c.link << "\n"
            << Dump(loaded.problems());
        EXPECT_TRUE(loaded.problems().Mentions("a path outside the pack, refused")) << c.link;
        EXPECT_EQ(loaded.store->FindRecord("secret"), nullptr) << c.link;
        EXPECT_EQ(loaded.store->FindRecord("x"), nullptr) << c.link;
        EXPECT_FALSE(loaded.store->HasScene("T"));
        EXPECT_FALSE(loaded.store->HasTemplate("t"));
    }
    // A link that stays inside the pack is read like the file itself.
    TempPack pack;
    WriteGoodPack(pack);
    pack.Write("shared/other.json", Flow("other"));
    // The target is an absolute path, so what counts is where the link leads and not how it is
    // written.
    fs::create_symlink(pack.root() / "shared/other.json", pack.root() / "records/other.json");
    LoadedPack loaded(pack);
    EXPECT_NE(loaded.store->FindRecord("other"), nullptr) << Dump(loaded.problems());
}

TEST(HostilePack, OnlyRegularFilesAreReadAndEachFailureHasItsRealReason) {
    TempPack fifo;
    WriteGoodPack(fifo);
    // mkfifo fails on a name that is taken, so the real file has to go first.
    fs::remove(fifo.root() / "pack.json");
    ASSERT_EQ(mkfifo((fifo.root() / "pack.json").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((fifo.root() / "records/pipe.json").c_str(), 0644), 0);
    // Opening a FIFO for reading normally waits until someone opens it for writing, and nobody
    // does here. The check has to notice the file's kind before it tries an ordinary read.
    auto start = std::chrono::steady_clock::now();
    std::string text = Check(fifo.root());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "a FIFO never blocks";
    EXPECT_NE(
        text.find("pack.json: /: error: expected the pack's description file, found not a regular file"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("records/pipe.json: /: error: expected a folder or file of the pack that can be read, "
                  "found not a regular file"),
        std::string::npos)
        << text;

    TempPack folder;
    WriteGoodPack(folder);
    fs::remove(folder.root() / "pack.json");
    fs::create_directories(folder.root() / "pack.json");
    text = Check(folder.root());
    EXPECT_EQ(text.rfind("1 ", 0), 0u) << text;
    EXPECT_NE(
        text.find("pack.json: /: error: expected the pack's description file, found a folder, not a file"),
        std::string::npos)
        << text;

    TempPack file;
    text = Check(file.root() / "pack.json");
    EXPECT_NE(text.find("pack.json: /: error: expected a pack folder, found a file, not a folder"),
              std::string::npos)
        << text;

    // A path longer than the system takes: a message, not an abort.
    std::string longPath = file.root().string();
    while (longPath.size() < 5000) longPath += "/" + std::string(200, 'a');
    text = Check(longPath);
    EXPECT_EQ(text.rfind("1 ", 0), 0u) << text;
    EXPECT_NE(text.find("error: expected a pack folder, found a path too long"), std::string::npos) << text;
}

TEST(HostilePack, FoldersThatCantBeSearchedAreNamedOnceWithTheirReason) {
    TempPack pack;
    WriteGoodPack(pack);
    for (int i = 0; i < 5; ++i)
        pack.Write("templates/ui/t" + std::to_string(i) + ".json", R"({"name": "T"})");
    // Three of the four templates named here lie in the folder that is about to be locked; "other"
    // exists nowhere. The first three must not be reported as missing, since the locked folder is
    // the real reason.
    pack.Write("scenes/S.json",
               R"({"nodes": [{"template": "ui/t0"}, {"template": "ui/t1"}, {"template": "ui/t4"},
        {"template": "other"}]})");
    pack.Write("records/locked/f.json", Flow("locked"));
    // Without any permission bits the folder can be neither listed nor entered, so even the names
    // of its files are out of reach.
    fs::permissions(pack.root() / "templates/ui", fs::perms::none);
    fs::permissions(pack.root() / "records/locked", fs::perms::none);
    std::string text = CheckUnprivileged(pack.root());
    // The modes are given back before any expectation, so the folders can be entered and removed
    // again whatever the outcome.
    fs::permissions(pack.root() / "templates/ui", fs::perms::owner_all);
    fs::permissions(pack.root() / "records/locked", fs::perms::owner_all);
    EXPECT_NE(
        text.find("templates/ui: /: error: expected a folder or file of the pack that can be read, found "
                  "permission denied"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("records/locked: /: error: expected a folder or file of the pack that can be read, found "
                  "permission denied"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("ui/t0\" (no such template)"), std::string::npos) << text;
    EXPECT_NE(text.find("\"other\" (no such template)"), std::string::npos)
        << "others are still told: " << text;
    // One error for templates/ui, one for records/locked and one for "other" make 3. Reporting
    // each unreachable template on its own would raise the count.
    EXPECT_NE(text.find("; 3 errors,"), std::string::npos) << text;

    // A pack folder that can't be read at all says so, rather than "missing".
    fs::permissions(pack.root(), fs::perms::none);
    text = CheckUnprivileged(pack.root());
    fs::permissions(pack.root(), fs::perms::owner_all);
    EXPECT_NE(text.find("error: expected a pack folder, found permission denied"), std::string::npos) << text;
}

TEST(HostileJson, MessagesAreCappedPlacedAndRepeatedKeysTold) {
    TempPack pack;
    WriteGoodPack(pack);
    // The string is never closed, so the parser has read five million characters by the time it
    // fails. A message quoting all it had read would be just as long.
    pack.Write("records/long.json", "{\"type\": \"" + std::string(5'000'000, 'a'));
    pack.Write("records/huge.json",
               "{\"type\": \"ScriptableFlow\",\n  \"id\": \"huge\", \"gameFlowIndex\": 1e400}");
    pack.Write("records/twice.json", R"({"type": "ScriptableFlow", "id": "twice", "gameCategory": "math",
        "gameFlowIndex": 1, "nameOfScenesInFlow": ["S"], "gameCategory": "science"})");
    // Nodes count from 0, so the repeated name in the second node is reported at /nodes/1/name.
    pack.Write("scenes/T.json", R"({"nodes": [{"name": "A"}, {"name": "B", "name": "C"}]})");
    LoadedPack loaded(pack);
    std::size_t longest = 0;
    for (auto& p : loaded.problems().All()) longest = std::max(longest, p.Text().size());
    EXPECT_LT(longest, 1000u) << "no problem quotes megabytes";
    EXPECT_TRUE(loaded.problems().Mentions("records/long.json: line 1, column ")) << Dump(loaded.problems());
    EXPECT_TRUE(loaded.problems().Mentions("bytes in all)")) << Dump(loaded.problems());
    EXPECT_TRUE(
        loaded.problems().Mentions("records/huge.json: line 2, column 34: error: expected valid JSON, found "
                                   "number overflow parsing '1e400'"))
        << Dump(loaded.problems());
    EXPECT_TRUE(loaded.problems().Mentions(
        R"(records/twice.json: /gameCategory: error: expected each key once in an object, found "gameCategory" again)"))
        << Dump(loaded.problems());
    EXPECT_TRUE(loaded.problems().Mentions(R"(scenes/T.json: /nodes/1/name: error: expected each key once)"))
        << Dump(loaded.problems());
}

TEST(HostileJson, NumbersBeyondAnyScreenOrListAreRefusedForEveryField) {
    // The values are picked to get past weaker checks. 1e30 and -3e38 still fit in a float, so
    // only the range can refuse them, while 1e300 does not fit. 4294967296 is 2 to the power 32
    // and would become 0 if cut to 32 bits. 1.5 is in range but not whole, and the text of 2001
    // bytes is one over the limit.
    struct Case {
        std::string component;  // a Label or Quiz with one hostile value
        const char* where;
        const char* expected;
    } cases[] = {
        {R"({"type": "Label", "fontSize": 1e30})", "/components/0/fontSize",
         "a number from -1000000 to 1000000"},
        {R"({"type": "Label", "fontSize": -3e38})", "/components/0/fontSize",
         "a number from -1000000 to 1000000"},
        {R"({"type": "Quiz", "spot": [1, 1e300]})", "/components/0/spot", "[x, y] or [x, y, z]"},
        {R"({"type": "Quiz", "padding": {"left": 4294967296}})", "/components/0/padding/left",
         "a whole number from -1000000 to 1000000"},
        {R"({"type": "Quiz", "padding": {"top": 2000000}})", "/components/0/padding/top",
         "a whole number from -1000000 to 1000000"},
        {R"({"type": "Quiz", "padding": {"top": 1.5}})", "/components/0/padding/top", "a whole number"},
        {R"({"type": "Label", "text": ")" + std::string(2001, 'a') + R"("})", "/components/0/text",
         "a text of at most 2000 bytes, found a text of 2001 bytes"},
    };
    for (auto& c : cases) {
        TempPack pack;
        WriteGoodPack(pack);
        pack.Write("scenes/S.json",
                   std::string(R"({"nodes": [{"name": "A", "components": [)") + c.component + "]}]}");
        std::string text = Check(pack.root());
        // Only the beginning of each error is compared: the place is the node's path with the
        // component's part added, followed by what was expected.
        EXPECT_NE(
            text.find(std::string("scenes/S.json: /nodes/0") + c.where + ": error: expected " + c.expected),
            std::string::npos)
            << c.component << "\n"
            << text;
    }
    // A size given to a node's rect is bounded the same way.
    TempPack pack;
    WriteGoodPack(pack);
    pack.Write("scenes/S.json", R"({"nodes": [{"name": "A", "rect": {"size": [1e308, 10]}}]})");
    std::string text = Check(pack.root());
    EXPECT_EQ(text.rfind("1 ", 0), 0u) << text;
    EXPECT_NE(text.find("scenes/S.json: /nodes/0/rect"), std::string::npos) << text;
}

TEST(NewCommand, RefusesBadIdsWithTheRealReasonAndWritesNothing) {
    // Each id breaks a different rule, and the reason must name that rule. The bytes FF and FE
    // occur nowhere in valid UTF-8, and "dir//x" has an empty part between its slashes.
    struct Case {
        std::string id;
        const char* reason;
    } cases[] = {
        {"bad\xff\xfe", "a text that is not valid UTF-8"},
        {"a\"b", "the character '\"', which ids can't hold"},
        {"a\\b", "the character '\\', which ids can't hold"},
        {"two\nlines", "a control character"},
        {"../up", "a path outside the pack"},
        {"dir//x", "a path with an empty or '.' part"},
    };
    for (auto& c : cases) {
        TempPack pack;
        std::ostringstream out;
        EXPECT_EQ(RunNewCommand({"TalvoData/Game Flow", c.id, "--pack", pack.root().string()}, out), 1)
            << c.id;
        EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
        // This pack was never given any records, so a missing folder proves that neither a file
        // nor an empty directory was left behind.
        EXPECT_FALSE(fs::exists(pack.root() / "records")) << "nothing written for " << out.str();
    }
}

}  // namespace
}  // namespace talvo
