// The pack watcher: a change anywhere below the pack, in folders made later too, is told once
// after a quiet spell; a burst of changes is one change.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "front/sdl/pack_watcher.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

struct Folder {
    fs::path dir = fs::temp_directory_path() / ("talvo_watch_" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(dir);
        fs::create_directories(dir / "records/lessons");
    }
    ~Folder() { fs::remove_all(dir); }
    void Write(const fs::path& file) const { std::ofstream(dir / file) << "{}"; }
};

TEST(PackWatcher, AChangeBelowThePackIsToldOnceAfterTheQuietSpellAndABurstIsOne) {
    Folder folder;
    PackWatcher watcher(milliseconds(100));
    std::string error;
    ASSERT_TRUE(watcher.Watch(folder.dir.string(), error)) << error;
    EXPECT_EQ(watcher.foldersWatched(), 3);
    const auto t0 = PackWatcher::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_FALSE(watcher.Changed(t0)) << "nothing changed";

    folder.Write("records/lessons/q1.json");
    EXPECT_FALSE(watcher.Changed(t0 + milliseconds(10)));
    EXPECT_FALSE(watcher.Changed(t0 + milliseconds(60)));
    EXPECT_TRUE(watcher.Changed(t0 + milliseconds(110)));
    EXPECT_EQ(watcher.burstStart(), t0 + milliseconds(10));
    EXPECT_FALSE(watcher.Changed(t0 + milliseconds(300))) << "told once";

    // A burst: more files while the first are still settling make one change, told after the last.
    const auto t1 = t0 + milliseconds(1000);
    for (int i = 0; i < 20; ++i) folder.Write("records/f" + std::to_string(i) + ".json");
    EXPECT_FALSE(watcher.Changed(t1));
    folder.Write("pack.json");
    EXPECT_FALSE(watcher.Changed(t1 + milliseconds(80)));
    EXPECT_FALSE(watcher.Changed(t1 + milliseconds(150)));
    EXPECT_TRUE(watcher.Changed(t1 + milliseconds(181)));
    EXPECT_FALSE(watcher.Changed(t1 + milliseconds(400)));

    // A folder made later (a new lesson's records) is watched too.
    const auto t2 = t1 + milliseconds(1000);
    fs::create_directories(folder.dir / "records/lessons/new");
    EXPECT_FALSE(watcher.Changed(t2));
    EXPECT_TRUE(watcher.Changed(t2 + milliseconds(100)));
    folder.Write("records/lessons/new/a.json");
    EXPECT_FALSE(watcher.Changed(t2 + milliseconds(200)));
    EXPECT_TRUE(watcher.Changed(t2 + milliseconds(300)));
}

TEST(PackWatcher, AFolderThatIsNotThereIsSaid) {
    PackWatcher watcher;
    std::string error;
    EXPECT_FALSE(watcher.Watch("/nonexistent/talvo/pack", error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
    EXPECT_FALSE(watcher.Changed(PackWatcher::Clock::now()));
}

}  // namespace
}  // namespace talvo
