#include "platform/save/save_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace talvo {
namespace {

namespace fs = std::filesystem;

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
    p.familyMembers = {{"Ana Cruz", "0917 123 4567"}, {"", ""}};
    p.details = {3, 2.5, 0.1f, true, {4, -2, 7}};
    return p;
}

/// A fresh folder per test, removed after it.
class SaveStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::path(testing::TempDir()) / "talvo_save_XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        root = dir / "data";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Spit(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::vector<std::string> Listing(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool LogHas(const std::string& part) {
        for (const auto& line : lines.Lines())
            if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir, root;
    Log log;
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
    EXPECT_EQ(doc["data"]["details"]["volume"].dump(), "0.1");
    EXPECT_TRUE(lines.Lines().empty());
}

TEST_F(SaveStoreTest, KeysShareAFileAndSavingOneKeepsTheOthers) {
    SaveStore store(&log, root.string());
    ASSERT_TRUE(store.Save("data", Sample(), path));
    ASSERT_TRUE(store.Save("count", 41, path));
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
    for (std::string bad : {"{\"data\": {\"meetingPlace\": ", "[1, 2]", ""}) {
        SCOPED_TRACE(bad);
        fs::remove_all(root);
        lines.Clear();
        Spit(root / path, bad);
        SaveStore store(&log, root.string());
        EXPECT_TRUE(store.Exists(path));
        EXPECT_FALSE(store.KeyExists("data", path));
        EXPECT_TRUE(LogHas("'talvoSave/guest.json'"));
        EXPECT_TRUE(LogHas("'talvoSave/guest.json.corrupt-1'"));
        EXPECT_EQ(Slurp(root / "talvoSave/guest.json.corrupt-1"), bad);
        EXPECT_FALSE(store.Exists(path)) << "a fresh store is used";

        // A second bad file goes beside the first, not over it.
        Spit(root / path, "not json either");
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
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Apply(name, value);
    }
    ~EnvScope() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    }

  private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SaveStoreTest, RootComesFromTheEnvironment) {
    struct Case {
        const char* what;
        std::optional<std::string> talvo, xdg, home;
        std::string argument, expected;
    };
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
    env.Set("TALVO_DATA_DIR", std::nullopt);
    env.Set("XDG_DATA_HOME", dir.string());
    SaveStore store(&log);
    ASSERT_TRUE(store.Save("data", Sample(), path));
    EXPECT_TRUE(fs::is_regular_file(dir / "talvo" / path));
}

}  // namespace
}  // namespace talvo
