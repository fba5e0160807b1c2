/*
 * Checks a store that keeps values as JSON under string keys in files below one root folder, run
 * against real folders and file calls. Small records list their fields through a visitor, and the
 * tests push them through saving, loading, inspecting, updating and forgetting, then compare the
 * values, the folder contents and the captured log. A fixture gives each test its own temporary
 * folder and a log whose lines can be searched. Failures are staged with planted files and links,
 * lowered limits, held locks, or a replaced entry in a table of file calls. Several tests run many
 * threads on one file to show that no writer's change is lost.
 */
#include "platform/save/save_store.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/held_folder_lock.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// The visitor receives each field by mutable reference next to its JSON name, so one method can
// serve both writing a record out and filling it in. Renaming a string here changes the key in the
// file, and values saved under the former name would no longer be matched.
struct Member {
    std::string fullName;
    std::string number;
    template <class V>
    void Fields(V& v) {
        v("fullName", fullName);
        v("number", number);
    }
};

struct Details {
    int visits = 0;
    double score = 0;
    float volume = 0;
    bool done = false;
    std::vector<int> marks;
    template <class V>
    void Fields(V& v) {
        v("visits", visits);
        v("score", score);
        v("volume", volume);
        v("done", done);
        v("marks", marks);
    }
};

// Combines the shapes the round trip must handle: plain strings, a list of records and a record
// inside a record. Member and Details have Fields of their own, so their values end up nested in
// the JSON, as in data.details.visits.
struct Plan {
    std::string meetingPlace;
    std::string fullAddress;
    std::vector<Member> familyMembers;
    Details details;
    template <class V>
    void Fields(V& v) {
        v("meetingPlace", meetingPlace);
        v("fullAddress", fullAddress);
        v("familyMembers", familyMembers);
        v("details", details);
    }
};

Plan Sample() {
    Plan p;
    p.meetingPlace = "Plaza \"Rizal\" \xC3\xB1";  // quotes and UTF-8 survive
    p.fullAddress = "A B C";
    // The second entry is blank on purpose: the round trip expects two members back, so a record
    // of empty strings must not be dropped from the list.
    p.familyMembers = {{"Ana Cruz", "0917 123 4567"}, {"", ""}};
    // Aggregate initialization follows the declaration order in Details: visits 3, score 2.5,
    // volume 0.1f, done true, then the marks. Reordering those fields silently changes what this
    // line sets, or stops it compiling.
    p.details = {3, 2.5, 0.1f, true, {4, -2, 7}};
    return p;
}

/// A fresh folder per test, removed after it.
class SaveStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::path(testing::TempDir()) / "talvo_save_XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so the string must be
        // writable, and it holds the real folder name only after the call succeeds.
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        // The data folder is only named here, not created. The store has to make it on the first
        // write, and a test can tell that nothing was written by root still being absent.
        root = dir / "data";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file that cannot be opened also comes back as an empty string, so an empty result does not
    // by itself tell a missing file from an empty one.
    std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Spit(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed and flushed at the end of this statement, so the bytes
        // are in the file before the store or Slurp opens it.
        std::ofstream(p, std::ios::binary) << text;
    }
    // Directory iteration has no defined order, hence the sort. Names starting with a dot are
    // included, so a leftover temporary file makes an exact comparison fail.
    std::vector<std::string> Listing(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Only lines logged at Error level count; the same text at another level does not satisfy a
    // check. The match is a case-sensitive substring.
    bool LogHas(const std::string& part) {
        for (const auto& line : lines.Lines())
            if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir, root;
    Log log;
    // The capture is built on log, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    LogCapture lines{log};
    const std::string path = "talvoSave/guest.json";
};

TEST_F(SaveStoreTest, RecordRoundTripsWithListsAndNestedStructs) {
    SaveStore store(&log, root.string());
    EXPECT_FALSE(store.Exists(path));
    EXPECT_FALSE(store.KeyExists("data", path));

    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_TRUE(store.Exists(path));
    EXPECT_TRUE(store.KeyExists("data", path));
    EXPECT_FALSE(store.KeyExists("other", path));

    Plan loaded;
    // The target starts with three members while the file holds two. A load that appended would
    // end with five, and one that overwrote in place would leave the third stale entry, so the
    // size check below catches both.
    loaded.familyMembers = {{"stale", "1"}, {"stale", "2"}, {"stale", "3"}};
    SaveStatus status = store.Load("data", path, loaded);
    ASSERT_TRUE(status) << status.error;
    Plan want = Sample();
    EXPECT_EQ(loaded.meetingPlace, want.meetingPlace);
    EXPECT_EQ(loaded.fullAddress, want.fullAddress);
    ASSERT_EQ(loaded.familyMembers.size(), 2u);
    EXPECT_EQ(loaded.familyMembers[0].fullName, "Ana Cruz");
    EXPECT_EQ(loaded.familyMembers[0].number, "0917 123 4567");
    EXPECT_EQ(loaded.familyMembers[1].fullName, "");
    EXPECT_EQ(loaded.details.visits, 3);
    EXPECT_EQ(loaded.details.score, 2.5);
    EXPECT_EQ(loaded.details.volume, 0.1f);
    EXPECT_TRUE(loaded.details.done);
    EXPECT_EQ(loaded.details.marks, (std::vector<int>{4, -2, 7}));

    // The file is plain JSON keyed by the field names.
    auto doc = nlohmann::json::parse(Slurp(root / path));
    EXPECT_EQ(doc["data"]["familyMembers"][0]["fullName"], "Ana Cruz");
    // 0.1f widened to double would print as 0.10000000149011612. Expecting 0.1 requires the float
    // to be written in the shortest form that reads back as the same float.
    EXPECT_EQ(doc["data"]["details"]["volume"].dump(), "0.1");
    EXPECT_TRUE(lines.Lines().empty());
}

TEST_F(SaveStoreTest, KeysShareAFileAndSavingOneKeepsTheOthers) {
    SaveStore store(&log, root.string());
    ASSERT_TRUE(store.Save("data", Sample(), path));
    ASSERT_TRUE(store.Save("count", 41, path));
    // Saving the same key again replaces its value, 41 by 42, while the record under the other key
    // must come through both rewrites of the shared file.
    ASSERT_TRUE(store.Save("count", 42, path));
    Plan plan;
    int count = 0;
    ASSERT_TRUE(store.Load("data", path, plan));
    ASSERT_TRUE(store.Load("count", path, count));
    EXPECT_EQ(plan.fullAddress, "A B C");
    EXPECT_EQ(count, 42);

    SaveStatus missing = store.Load("nothing", path, count);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("'nothing'"), std::string::npos) << missing.error;
    EXPECT_FALSE(store.Load("data", "talvoSave/absent.json", plan));
}

TEST_F(SaveStoreTest, WrongTypedFieldIsKeptAndReported) {
    // Two fields have the wrong type: a number where a string belongs, and 2.5 where an int
    // belongs. The load still succeeds as a whole. Each mismatched field keeps what the caller
    // had, so visits stays 0 rather than being cut to 2, and the log names it by its dotted path
    // from the key.
    Spit(root / path,
         R"({"data": {"meetingPlace": 5, "fullAddress": "X", "details": {"visits": 2.5, "done": true}}})");
    SaveStore store(&log, root.string());
    Plan plan;
    plan.meetingPlace = "kept";
    ASSERT_TRUE(store.Load("data", path, plan));
    EXPECT_EQ(plan.meetingPlace, "kept");
    EXPECT_EQ(plan.fullAddress, "X");
    EXPECT_EQ(plan.details.visits, 0);
    EXPECT_TRUE(plan.details.done);
    EXPECT_TRUE(LogHas("data.meetingPlace"));
    EXPECT_TRUE(LogHas("data.details.visits"));

    // A key whose whole value is of another type loads nothing and says so.
    ASSERT_TRUE(store.Save("count", 5, path));
    SaveStatus status = store.Load("count", path, plan);
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("'count'"), std::string::npos) << status.error;
    EXPECT_EQ(plan.fullAddress, "X");
}

TEST_F(SaveStoreTest, CorruptFileIsKeptAsideReportedAndNeverOverwritten) {
    // Three ways to be unusable: JSON cut off in the middle, valid JSON whose top level is an
    // array instead of an object, and an empty file. Clearing the root in each pass makes the
    // numbering of set-aside copies start again at 1.
    for (std::string bad : {"{\"data\": {\"meetingPlace\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(bad);
        fs::remove_all(root);
        lines.Clear();
        Spit(root / path, bad);
        SaveStore store(&log, root.string());
        // The order of these checks matters. Exists does not look at the content, so the bad file
        // still counts; KeyExists has to read it, which moves it aside; after that Exists finds
        // nothing at the path.
        EXPECT_TRUE(store.Exists(path));
        EXPECT_FALSE(store.KeyExists("data", path));
        EXPECT_TRUE(LogHas("'talvoSave/guest.json'"));
        EXPECT_TRUE(LogHas("'talvoSave/guest.json.corrupt-1'"));
        EXPECT_EQ(Slurp(root / "talvoSave/guest.json.corrupt-1"), bad);
        EXPECT_FALSE(store.Exists(path)) << "a fresh store is used";

        // A second bad file goes beside the first, not over it.
        Spit(root / path, "not json either");
        // This time Save is the call that meets the bad file. Since corrupt-1 is taken, the file
        // must go to corrupt-2 before the new content is written at the original path.
        ASSERT_TRUE(store.Save("data", Sample(), path));
        EXPECT_EQ(Slurp(root / "talvoSave/guest.json.corrupt-1"), bad);
        EXPECT_EQ(Slurp(root / "talvoSave/guest.json.corrupt-2"), "not json either");
        Plan plan;
        EXPECT_TRUE(store.Load("data", path, plan));
        EXPECT_EQ(plan.fullAddress, "A B C");
    }
}

TEST_F(SaveStoreTest, SomethingElseInTheWayIsNotReplaced) {
    fs::create_directories(root / path / "inner");
    SaveStore store(&log, root.string());
    SaveStatus status = store.Save("data", Sample(), path);
    EXPECT_FALSE(status);
    EXPECT_TRUE(LogHas("'talvoSave/guest.json'"));
    EXPECT_TRUE(fs::is_directory(root / path / "inner"));
}

TEST_F(SaveStoreTest, PathsLeavingTheRootAreRefused) {
    SaveStore store(&log, root.string());
    std::string outside = (dir / "escaped.json").string();
    // A step up at the start, a step up past a subfolder, an absolute path, an empty path, and a
    // path that ends in a folder with no file name. The first three would all land on the same
    // escaped.json beside the root, so one check after the loop covers them.
    for (std::string bad : {std::string("../escaped.json"), std::string("talvoSave/../../escaped.json"),
                            outside, std::string(""), std::string("talvoSave/")}) {
        SCOPED_TRACE(bad);
        lines.Clear();
        SaveStatus status = store.Save("data", 1, bad);
        EXPECT_FALSE(status);
        EXPECT_NE(status.error.find("refused"), std::string::npos) << status.error;
        EXPECT_TRUE(LogHas("refused"));
        EXPECT_FALSE(store.Exists(bad));
        int value = 0;
        EXPECT_FALSE(store.Load("data", bad, value));
    }
    EXPECT_FALSE(fs::exists(dir / "escaped.json"));
    EXPECT_FALSE(fs::exists(root)) << "nothing was written anywhere";
    // A step up is refused even where it would come back inside; single dots are fine.
    EXPECT_FALSE(store.Save("data", 1, "a/../b/c.json"));
    EXPECT_TRUE(store.Save("data", 1, "./b/./c.json"));
    EXPECT_TRUE(fs::exists(root / "b/c.json"));
}

TEST_F(SaveStoreTest, AtomicWriteLeavesOnlyTheFile) {
    SaveStore store(&log, root.string());
    ASSERT_TRUE(store.Save("data", Sample(), path));
    // The key changes from a record to a plain string, so the old value must be replaced whole and
    // not merged. The listing then shows that neither save left a temporary file behind.
    ASSERT_TRUE(store.Save("data", std::string("replaced"), path));
    EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"guest.json"}));
    std::string text;
    ASSERT_TRUE(store.Load("data", path, text));
    EXPECT_EQ(text, "replaced");
}

/// Sets or clears environment variables for one scope.
class EnvScope {
  public:
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before Apply runs, because the pointer from getenv
        // may stop being valid once the environment changes. An unset variable is stored as
        // nullopt, which differs from one set to an empty string.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~EnvScope() {
        // Undoing in reverse matters when one name is set twice. With HOME at /a, then set to /b
        // and /c, the saved values are /a and /b; applying /b first and /a last restores the
        // start.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    }

  private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Names are kept as bare pointers, so they must outlive the scope; string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SaveStoreTest, RootComesFromTheEnvironment) {
    struct Case {
        const char* what;
        std::optional<std::string> talvo, xdg, home;
        std::string argument, expected;
    };
    // The cases fix the order of precedence: the argument, then TALVO_DATA_DIR, then an absolute
    // XDG_DATA_HOME, then HOME. The first two are used exactly as given, while XDG_DATA_HOME gets
    // /talvo appended and HOME gets /.local/share/talvo.
    std::vector<Case> cases = {
        {"XDG_DATA_HOME", std::nullopt, "/xdg/data", "/home/u", "", "/xdg/data/talvo"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "rel/data", "/home/u", "",
         "/home/u/.local/share/talvo"},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt, "/home/u", "", "/home/u/.local/share/talvo"},
        {"TALVO_DATA_DIR wins", "/custom/saves", "/xdg/data", "/home/u", "", "/custom/saves"},
        {"the argument wins", "/custom/saves", "/xdg/data", "/home/u", "/given", "/given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnvScope env;
        env.Set("TALVO_DATA_DIR", c.talvo);
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(SaveStore(nullptr, c.argument).root(), c.expected);
    }

    // And the store really writes there.
    EnvScope env;
    // TALVO_DATA_DIR has to be cleared here, since a value inherited from the shell running the
    // tests would win over XDG_DATA_HOME.
    env.Set("TALVO_DATA_DIR", std::nullopt);
    env.Set("XDG_DATA_HOME", dir.string());
    SaveStore store(&log);
    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_TRUE(fs::is_regular_file(dir / "talvo" / path));
}

mode_t Mode(const fs::path& p) {
    // lstat describes a link itself rather than its target. The mask 07777 drops the file type but
    // keeps the setuid, setgid and sticky bits, so a match with 0700 also shows that none of those
    // is set.
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

/// The path an open descriptor names, for telling which folder a sync was for.
std::string FdPath(int fd) {
    std::error_code ec;
    // The kernel gives the resolved path, so comparing it with a test path works only while the
    // temporary folder's own path contains no links. The error_code overload returns an empty path
    // instead of throwing if the descriptor is not open.
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

TEST_F(SaveStoreTest, FoldersAndFilesArePrivateWhateverTheUmask) {
    // A umask of 0 filters nothing, so the modes seen below are those the store chose itself. The
    // mask belongs to the whole process, which is why it is restored before the first assertion
    // that could leave the test early.
    mode_t old = ::umask(0);
    SaveStore store(&log, (root / "deep").string());
    SaveStatus status = store.Save("data", Sample(), path);
    ::umask(old);
    ASSERT_TRUE(status) << status.error;
    EXPECT_EQ(Mode(root), 0700u);
    EXPECT_EQ(Mode(root / "deep"), 0700u);
    EXPECT_EQ(Mode(root / "deep/talvoSave"), 0700u);
    EXPECT_EQ(Mode(root / "deep" / path), 0600u);
    // A file an older build left readable by all becomes private when it is next written.
    ::chmod((root / "deep" / path).c_str(), 0644);
    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_EQ(Mode(root / "deep" / path), 0600u);
}

TEST_F(SaveStoreTest, PlantedLinksAreNeverFollowed) {
    const fs::path outside = dir / "outside.txt";
    Spit(outside, "precious");
    SaveStore store(&log, root.string());

    // A link at the old fixed temporary name (and at a name like it) is never written through.
    fs::create_directories(root / "talvoSave");
    fs::create_symlink(outside, root / "talvoSave/guest.json.tmp");
    fs::create_symlink(outside, root / "talvoSave/.guest.json.tmp-1");
    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_EQ(Slurp(outside), "precious");
    EXPECT_FALSE(fs::is_symlink(root / path));

    // A link in place of the file itself is reported and neither read nor replaced.
    fs::remove(root / path);
    fs::create_symlink(outside, root / path);
    lines.Clear();
    Plan plan;
    SaveStatus load = store.Load("data", path, plan);
    EXPECT_EQ(load.code, SaveCode::Unreadable);
    EXPECT_FALSE(store.Save("data", Sample(), path));
    EXPECT_TRUE(LogHas("is a link"));
    EXPECT_EQ(Slurp(outside), "precious");
    EXPECT_TRUE(fs::is_symlink(root / path));

    // A folder of the data folder that is a link is refused for reading and for writing.
    fs::remove_all(root / "talvoSave");
    fs::create_directories(dir / "elsewhere");
    fs::create_symlink(dir / "elsewhere", root / "talvoSave");
    lines.Clear();
    SaveStatus save = store.Save("data", Sample(), path);
    EXPECT_EQ(save.code, SaveCode::Refused) << save.error;
    EXPECT_EQ(store.Load("data", path, plan).code, SaveCode::Refused);
    EXPECT_FALSE(store.Exists(path));
    EXPECT_TRUE(LogHas("folder 'talvoSave' is a link"));
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}

/// Sets the soft limit of open files for one scope.
class FileLimitScope {
  public:
    explicit FileLimitScope(rlim_t limit) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lower = saved_;
        // The hard limit stays untouched, so the destructor can raise the soft limit again without
        // special rights.
        lower.rlim_cur = limit;
        ::setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~FileLimitScope() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

  private:
    rlimit saved_{};
};

// open returns the lowest unused number, and descriptors must stay below the soft limit. If 0 to 4
// are in use this gives 5, and a limit of 5 makes the next open fail while those already open keep
// working. The answer holds only until something else opens or closes a descriptor.
int LowestFreeFd() {
    int fd = ::open("/dev/null", O_RDONLY);
    ::close(fd);
    return fd;
}

TEST_F(SaveStoreTest, AReadFailureLeavesAGoodFileAloneAndUnwritten) {
    SaveStore good(&log, root.string());
    ASSERT_TRUE(good.Save("data", Sample(), path));
    const std::string original = Slurp(root / path);

    struct Case {
        const char* what;
        std::function<void(FileCalls&)> fault;
    };
    std::vector<Case> cases = {{"permission denied",
                                [](FileCalls& c) {
                                    // The init capture copies the real openat before the
                                    // assignment replaces it; calling c.openat inside the lambda
                                    // would recurse. Only the name guest.json fails, so opening
                                    // the folders still works and the error concerns the save file
                                    // alone.
                                    c.openat = [real = c.openat](int d, const char* n, int f, mode_t m) {
                                        if (std::string(n) == "guest.json") {
                                            errno = EACCES;
                                            return -1;
                                        }
                                        return real(d, n, f, m);
                                    };
                                }},
                               {"an input/output error", [](FileCalls& c) {
                                    c.read = [](int, void*, size_t) -> ssize_t {
                                        errno = EIO;
                                        return -1;
                                    };
                                }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lines.Clear();
        FileCalls calls = FileCalls::System();
        c.fault(calls);
        SaveStore store(&log, root.string(), calls);
        Plan plan;
        SaveStatus load = store.Load("data", path, plan);
        EXPECT_EQ(load.code, SaveCode::Unreadable) << load.error;
        EXPECT_FALSE(store.KeyExists("data", path));
        SaveStatus save = store.Save("data", std::string("new"), path);
        EXPECT_EQ(save.code, SaveCode::Unreadable) << save.error;
        // A file that cannot be read is not the same as a corrupt one, as its content may be good.
        // So it is neither set aside nor replaced, and the save is turned down with the same code
        // as the load.
        EXPECT_TRUE(LogHas("'talvoSave/guest.json' cannot be read"));
        EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"guest.json"}));
        EXPECT_EQ(Slurp(root / path), original);
    }

    // Too many open files, for real.
    {
        lines.Clear();
        SaveStore store(&log, root.string());
        Plan plan;
        // Store and log are built before the limit drops, and the block ends before the folder is
        // listed, because listing and reading files need descriptors again.
        FileLimitScope limit(static_cast<rlim_t>(LowestFreeFd()));
        EXPECT_FALSE(store.KeyExists("data", path));
        EXPECT_FALSE(store.Load("data", path, plan));
    }
    EXPECT_FALSE(lines.Lines().empty());
    EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"guest.json"}));
    EXPECT_EQ(Slurp(root / path), original);
    Plan plan;
    EXPECT_TRUE(good.Load("data", path, plan));
    EXPECT_EQ(plan.fullAddress, "A B C");
}

TEST_F(SaveStoreTest, ThreeWritersAtOnceAllSaveAndNothingIsSetAside) {
    constexpr int kWriters = 3, kSaves = 150;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            Log own;  // one store and log per writer, as in separate runs
            SaveStore store(&own, root.string());
            for (int i = 1; i <= kSaves; ++i) {
                Plan plan = Sample();
                // Each save carries its round number, so finding 150 at the end shows that the
                // writer's last save reached the file and was not undone by another thread
                // rewriting it with an older copy.
                plan.details.visits = i;
                if (!store.Save("writer" + std::to_string(w), plan, path)) ++failures;
            }
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"guest.json"}));
    SaveStore store(&log, root.string());
    for (int w = 0; w < kWriters; ++w) {
        Plan plan;
        ASSERT_TRUE(store.Load("writer" + std::to_string(w), path, plan)) << "no writer's key is lost";
        EXPECT_EQ(plan.details.visits, kSaves);
    }
}

TEST_F(SaveStoreTest, FoldersOthersMayEnterAreMadePrivateBeforeAWrite) {
    fs::create_directories(root / "talvoSave");
    // The mode is set with chmod because the one given by create_directories is cut down by the
    // umask and could already be narrower than 0777.
    for (const fs::path& p : {root, root / "talvoSave"}) ::chmod(p.c_str(), 0777);
    SaveStore store(&log, root.string());
    Plan plan;
    ASSERT_TRUE(store.Inspect("data", path, plan).code == SaveCode::NoFile);
    EXPECT_EQ(Mode(root / "talvoSave"), 0777u) << "reading changes nothing";
    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_EQ(Mode(root), 0700u);
    EXPECT_EQ(Mode(root / "talvoSave"), 0700u);
    EXPECT_EQ(Mode(root / path), 0600u);

    // One that cannot be made private is not written into.
    ::chmod((root / "talvoSave").c_str(), 0755);
    FileCalls calls = FileCalls::System();
    // Every fchmod fails here, but the root is already 0700 from the save above, so talvoSave is
    // the folder that needs the change and the one the message names.
    calls.fchmod = [](int, mode_t) {
        errno = EPERM;
        return -1;
    };
    const std::string before = Slurp(root / path);
    Plan changed = Sample();
    changed.meetingPlace = "Elsewhere";
    SaveStatus status = SaveStore(&log, root.string(), calls).Save("data", changed, path);
    EXPECT_EQ(status.code, SaveCode::NotWritten);
    EXPECT_TRUE(LogHas("folder 'talvoSave' is open to other users and cannot be made private"));
    EXPECT_EQ(Slurp(root / path), before);
}

TEST_F(SaveStoreTest, InspectReadsAsLoadDoesButChangesNothingAndTakesNoLock) {
    ASSERT_TRUE(SaveStore(&log, root.string()).Save("data", Sample(), path));
    SaveStore store(&log, root.string());
    HeldFolderLock lock(root / "talvoSave");
    // Without this check the test would prove nothing if the lock had not been obtained. While it
    // is held, Inspect must still succeed.
    ASSERT_TRUE(lock.held());
    Plan plan;
    SaveStatus seen = store.Inspect("data", path, plan);
    ASSERT_TRUE(seen) << seen.error;
    EXPECT_EQ(plan.familyMembers.size(), 2u);
    EXPECT_EQ(store.Inspect("other", path, plan).code, SaveCode::NoKey);
    lock.Release();

    for (const char* bad : {"{\"data\": {\"meetingPlace\": \"Plaza Ri", "[1, 2]", ""}) {
        SCOPED_TRACE(bad);
        lines.Clear();
        Spit(root / path, bad);
        SaveStatus status = store.Inspect("data", path, plan);
        EXPECT_EQ(status.code, SaveCode::Unreadable);
        EXPECT_TRUE(LogHas("Save file 'talvoSave/guest.json' is unreadable ("));
        EXPECT_TRUE(LogHas("it is left as it is"));
        // The first sample contains part of a meeting place, so this shows that the error report
        // does not quote saved content.
        EXPECT_FALSE(LogHas("Plaza"));
        EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"guest.json"}));
        EXPECT_EQ(Slurp(root / path), bad);
    }
}

TEST_F(SaveStoreTest, AStoreThatDoesNotWaitIsBusyAtOnceAndLeavesTheReportToItsCaller) {
    ASSERT_TRUE(SaveStore(&log, root.string()).Save("data", Sample(), path));
    HeldFolderLock lock(root / "talvoSave");
    // With a wait of 0 the store returns Busy and logs nothing about the lock; with 20 it returns
    // the same code but also logs that the folder stayed locked. The lock above is held through
    // both rounds.
    for (int wait : {0, 20}) {
        SCOPED_TRACE(wait);
        lines.Clear();
        SaveStore store(&log, root.string());
        store.SetLockWait(wait);
        Plan plan;
        EXPECT_EQ(store.Load("data", path, plan).code, SaveCode::Busy);
        EXPECT_EQ(store.Save("data", Sample(), path).code, SaveCode::Busy);
        EXPECT_EQ(LogHas("stayed locked by another writer"), wait > 0);
    }
}

TEST_F(SaveStoreTest, EightWritersUpdatingAtOnceAllKeepTheirMembers) {
    constexpr int kWriters = 8;
    ASSERT_TRUE(SaveStore(&log, root.string()).Save("data", Plan{}, path));
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            Log own;
            SaveStore store(&own, root.string());
            Plan plan;
            // The callback runs between the read and the write of a single update and appends to
            // the list just read. With a separate Load and Save, two writers could both read two
            // members and both write three, losing one; here the list must grow by one for each
            // writer.
            SaveStatus status = store.Update("data", path, plan, [&](SaveCode found) {
                if (found != SaveCode::Ok) ++failures;
                plan.familyMembers.push_back({"Member " + std::to_string(w), std::to_string(w)});
            });
            if (!status) ++failures;
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    Plan saved;
    ASSERT_TRUE(SaveStore(&log, root.string()).Load("data", path, saved));
    std::vector<std::string> names;
    for (const auto& m : saved.familyMembers) names.push_back(m.fullName);
    std::sort(names.begin(), names.end());
    std::vector<std::string> wanted;
    // This list is already in sorted order only because the numbers have one digit. With more than
    // ten writers, "Member 10" would sort before "Member 2" and it would need sorting too.
    for (int w = 0; w < kWriters; ++w) wanted.push_back("Member " + std::to_string(w));
    EXPECT_EQ(names, wanted) << "no writer's member is lost";

    // What the change is told when there is nothing to read.
    lines.Clear();
    std::vector<SaveCode> found;
    Plan fresh;
    SaveStore store(&log, root.string());
    auto note = [&](SaveCode code) { found.push_back(code); };
    ASSERT_TRUE(store.Update("other", path, fresh, note));
    ASSERT_TRUE(store.Update("data", "talvoSave/new.json", fresh, note));
    Spit(root / "talvoSave/bad.json", "{");
    ASSERT_TRUE(store.Update("data", "talvoSave/bad.json", fresh, note));
    EXPECT_EQ(found, (std::vector<SaveCode>{SaveCode::NoKey, SaveCode::NoFile, SaveCode::SetAside}));
}

TEST_F(SaveStoreTest, FoldersItMakesAndTheRenameAreSyncedAndAFailedSyncIsReported) {
    std::vector<std::string> synced;
    FileCalls calls = FileCalls::System();
    calls.fsync = [&synced, real = calls.fsync](int fd) {
        synced.push_back(FdPath(fd));
        return real(fd);
    };
    SaveStore store(&log, root.string(), calls);
    ASSERT_TRUE(store.Save("data", Sample(), path));
    auto has = [&](const fs::path& p) { return std::count(synced.begin(), synced.end(), p.string()) > 0; };
    EXPECT_TRUE(has(dir)) << "the new data folder, in its parent";
    EXPECT_TRUE(has(root)) << "the new talvoSave folder, in the data folder";
    EXPECT_TRUE(has(root / "talvoSave")) << "the rename";

    for (const fs::path& failing : {root, root / "talvoSave"}) {
        SCOPED_TRACE(failing);
        // Removing talvoSave makes the next save create it again, which is what brings about the
        // sync of the root. The first pass fails that sync, and the second fails the one on
        // talvoSave itself.
        fs::remove_all(root / "talvoSave");
        lines.Clear();
        FileCalls broken = FileCalls::System();
        broken.fsync = [failing, real = broken.fsync](int fd) {
            if (FdPath(fd) == failing.string()) {
                errno = EIO;
                return -1;
            }
            return real(fd);
        };
        SaveStore store2(&log, root.string(), broken);
        SaveStatus status = store2.Save("data", Sample(), path);
        EXPECT_EQ(status.code, SaveCode::NotWritten) << status.error;
        EXPECT_TRUE(LogHas("cannot sync"));
    }
}

TEST_F(SaveStoreTest, AStoppedWritersTemporaryFileIsClearedAndForgetRemovesEveryCopy) {
    SaveStore store(&log, root.string());
    ASSERT_TRUE(store.Save("data", Sample(), path));
    Spit(root / "talvoSave/.guest.json.tmp-99-0-0", "{\"data\": {\"fullAd");
    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"guest.json"}));

    Spit(root / "talvoSave/guest.json.corrupt-2", "x");
    Spit(root / "talvoSave/guest.json.corrupt-10", "y");
    Spit(root / "talvoSave/other.json", "{}");
    // Copies are expected in numeric order. A plain string sort would put corrupt-10 before
    // corrupt-2.
    EXPECT_EQ(store.AsideCopies(path), (std::vector<std::string>{"talvoSave/guest.json.corrupt-2",
                                                                 "talvoSave/guest.json.corrupt-10"}));
    std::vector<std::string> removed;
    ASSERT_TRUE(store.Forget(path, removed));
    // Three names: the save file and its two set-aside copies. other.json shares the folder but
    // belongs to another path, so it stays.
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(Listing(root / "talvoSave"), (std::vector<std::string>{"other.json"}));
    EXPECT_EQ(store.Forget(path, removed).code, SaveCode::NoFile);
    // The vector still held three names from the first call, so a Forget that finds nothing must
    // clear its output.
    EXPECT_TRUE(removed.empty());
}

}  // namespace
}  // namespace talvo
