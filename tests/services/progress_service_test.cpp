// The learner's progress: counted where the flow controller and the answer sounds say, kept in
// the save store's progress file, laid over what another game wrote, and never stopping play
// when the file is broken, unreadable or locked.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/save/save_service.h"
#include "platform/save/save_store.h"
#include "services/progress/progress_book.h"
#include "services/progress/progress_service.h"
#include "services/progress/progress_summary.h"
#include "support/held_folder_lock.h"
#include "support/test_world.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and a run of the game working on it. The run can be
// replaced while the folder stays, so what a fresh run knows has to come from disk.
class ProgressServiceTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp needs the six X's at the end and overwrites them in place, hence a string that
        // can be written to; afterwards it holds the real folder name.
        std::string templ = (fs::path(testing::TempDir()) / "talvo_progress_XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        // A child of the temporary folder and not created here, so a test can begin without any
        // data folder or wipe it without losing dir.
        root = dir / "data";
        UseFreshRun();
    }
    void TearDown() override { fs::remove_all(dir); }

    /// A new run of the game on the same data folder.
    void UseFreshRun() {
        // Destroys the previous world, so references into it, such as one from progress() or its
        // log, must not be used after this call.
        tw = std::make_unique<TestWorld>();
        tw->world().System<SaveService>().Use(std::make_unique<SaveStore>(&tw->world().log(), root.string()));
        // A fixed date makes the expected day entries exact. The member is read at each call, not
        // copied when the run is set up.
        progress().SetToday([this] { return today; });
    }
    ProgressService& progress() { return tw->world().System<ProgressService>(); }

    /// One activity of `topic` with `right` and `wrong` answers, `seconds` long.
    void PlayActivity(const std::string& scene, int right, int wrong, double seconds) {
        // The order matters: answers and elapsed time must fall between SceneBegan and SceneEnded
        // to be kept as this activity's. They go to the topic last given to TopicStarted.
        progress().SceneBegan();
        for (int i = 0; i < right; ++i) progress().CountAnswer(ProgressService::Answer::Right);
        for (int i = 0; i < wrong; ++i) progress().CountAnswer(ProgressService::Answer::Wrong);
        tw->Advance(seconds);
        progress().SceneEnded(scene);
    }
    // Reads through a separate store, so a check sees what was written and not what the service
    // holds in memory. A code other than Ok fails the test, but data is still returned, since a
    // fatal assertion cannot be used in a function that returns a value.
    ProgressData OnDisk() {
        SaveStore store(nullptr, root.string());
        ProgressData data;
        EXPECT_EQ(store.Inspect(ProgressService::kKey, ProgressService::kPath, data).code, SaveCode::Ok);
        return data;
    }
    // Writes the text as it is, bypassing the store, so that a test can plant a broken file. The
    // temporary stream closes at the end of its statement, so the text is in the file on return.
    void Spit(const std::string& text) {
        fs::create_directories((root / ProgressService::kPath).parent_path());
        std::ofstream(root / ProgressService::kPath, std::ios::binary) << text;
    }

    fs::path dir, root;
    std::unique_ptr<TestWorld> tw;
    std::string today = "2027-01-02";
};

TEST_F(ProgressServiceTest, AFinishedTopicAndALeftOneAreKeptWithTheirAnswersAndTime) {
    progress().TopicStarted("flows/a", "Topic A", "math");
    PlayActivity("MCQuestionnaireThreeChoices", 4, 1, 30);
    PlayActivity("Story", 0, 0, 12);
    progress().TopicFinished();
    progress().TopicStarted("flows/b", "Topic B", "science");
    PlayActivity("DragToTheBasket", 2, 3, 20);
    // Left half-way: the answers of the activity not ended are not kept.
    progress().CountAnswer(ProgressService::Answer::Wrong);

    ProgressData disk = OnDisk();
    const TopicProgress* a = ProgressBook::Find(disk, "flows/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "Topic A");
    EXPECT_EQ(a->category, "math");
    EXPECT_EQ(a->started, 1);
    EXPECT_EQ(a->finished, 1);
    EXPECT_EQ(a->lastFinished, "2027-01-02");
    ASSERT_EQ(a->activities.size(), 2u);
    EXPECT_EQ(a->activities[0].right, 4);
    EXPECT_EQ(a->activities[0].wrong, 1);
    EXPECT_NEAR(a->activities[0].seconds, 30, 0.05);
    EXPECT_NEAR(a->activities[1].seconds, 12, 0.05);
    const TopicProgress* b = ProgressBook::Find(disk, "flows/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->finished, 0);
    // Three from the ended activity; the fourth wrong answer, counted after it, is left out.
    EXPECT_EQ(ProgressBook::Wrong(*b), 3);
    ASSERT_EQ(disk.days.size(), 1u);
    // Two activities of topic A and one of topic B share the one day.
    EXPECT_EQ(disk.days[0].activities, 3);
    EXPECT_EQ(disk.days[0].finished, 1);

    // A later run reads it back; the card marks follow.
    UseFreshRun();
    EXPECT_EQ(progress().MarkOf("flows/a"), TopicMark::Finished);
    EXPECT_EQ(progress().MarkOf("flows/b"), TopicMark::InProgress);
    EXPECT_EQ(progress().MarkOf("flows/never"), TopicMark::NeverOpened);
    const auto perms = fs::status(root / ProgressService::kPath).permissions();
    // Exactly owner read and write: the mask keeps the group and other bits, so any access for
    // them would fail the comparison.
    EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Two runs share one folder, and the second writes between two writes of the first. Started adds
// up to 1 + 1 = 2 and right answers to 1 + 2 = 3; if the last writer simply replaced the file,
// they would be 1 and 2.
TEST_F(ProgressServiceTest, WhatAnotherGameWroteMeanwhileIsKept) {
    progress().TopicStarted("flows/a", "Topic A", "math");
    {
        TestWorld other;
        other.world().System<SaveService>().Use(
            std::make_unique<SaveStore>(&other.world().log(), root.string()));
        ProgressService& theirs = other.world().System<ProgressService>();
        theirs.TopicStarted("flows/a", "Topic A", "math");
        theirs.CountAnswer(ProgressService::Answer::Right);
        theirs.SceneEnded("Story");
    }
    PlayActivity("Story", 2, 0, 1);
    ProgressData disk = OnDisk();
    const TopicProgress* a = ProgressBook::Find(disk, "flows/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->started, 2);
    EXPECT_EQ(ProgressBook::Right(*a), 3);
}

TEST_F(ProgressServiceTest, ABrokenFileIsKeptAsideReportedOnceAndPlayStartsAfresh) {
    struct Case {
        const char* what;
        const char* text;
    };
    // The first text breaks off and does not parse; the second parses, but has a list where the
    // topics object belongs.
    for (const Case& c : {Case{"not JSON", "{\"progress\": {\"topics\": ["},
                          Case{"another shape", "{\"progress\": [1, 2, 3]}"}}) {
        SCOPED_TRACE(c.what);
        // Also clears the copy set aside by the previous case, so the count of one below belongs
        // to this case alone.
        fs::remove_all(root);
        Spit(c.text);
        UseFreshRun();
        // Comes after UseFreshRun because the log belongs to the new world, and goes out of scope
        // before the next pass replaces that world.
        LogCapture lines(tw->world().log());
        auto errors = [&] {
            int n = 0;
            for (const auto& line : lines.Lines()) n += line.level == LogLevel::Error;
            return n;
        };
        EXPECT_EQ(progress().MarkOf("flows/a"), TopicMark::NeverOpened);
        // The number of error lines may vary, so it is noted here and must merely not grow during
        // play.
        const int reported = errors();
        EXPECT_GE(reported, 1);
        // Said when found, never again as play goes on.
        progress().TopicStarted("flows/a", "Topic A", "math");
        PlayActivity("Story", 1, 0, 1);
        PlayActivity("Story", 1, 0, 1);
        EXPECT_EQ(errors(), reported);
        EXPECT_EQ(SaveStore(nullptr, root.string()).AsideCopies(ProgressService::kPath).size(), 1u);
        EXPECT_EQ(ProgressBook::Find(OnDisk(), "flows/a")->started, 1);
    }
}

TEST_F(ProgressServiceTest, AnUnreadableFileIsLeftAloneAndTheRunKeepsItsCountsInMemory) {
    // Something that is not a regular file is in the way.
    fs::create_directories(root / ProgressService::kPath);
    LogCapture lines(tw->world().log());
    progress().TopicStarted("flows/a", "Topic A", "math");
    PlayActivity("Story", 1, 0, 1);
    progress().TopicFinished();
    EXPECT_EQ(progress().MarkOf("flows/a"), TopicMark::Finished);
    EXPECT_TRUE(fs::is_directory(root / ProgressService::kPath));
    // Starting, playing and finishing all had something to keep, yet the message comes once.
    EXPECT_EQ(lines.Count("Progress is kept for this run only: 'talvoSave/progress.json' cannot be used"), 1);
}

TEST_F(ProgressServiceTest, ALockedFileIsWrittenOnALaterFrameWithoutWaitingInOne) {
    progress().TopicStarted("flows/a", "Topic A", "math");
    {
        HeldFolderLock lock(root / "talvoSave");
        ASSERT_TRUE(lock.held());
        PlayActivity("Story", 2, 1, 1);
        EXPECT_TRUE(progress().WritePending());
        // The lock is held throughout these frames, so the write has to stay pending across them.
        tw->Step(10);
        EXPECT_TRUE(progress().WritePending());
        // The answers are available from memory while the file still waits.
        EXPECT_EQ(ProgressBook::Right(*ProgressBook::Find(progress().Data(), "flows/a")), 2);
    }
    // The lock was released at the end of the block, and a single frame is enough for the pending
    // write to go through.
    tw->Step(1);
    EXPECT_FALSE(progress().WritePending());
    EXPECT_EQ(ProgressBook::Right(*ProgressBook::Find(OnDisk(), "flows/a")), 2);
}

TEST_F(ProgressServiceTest, ForgetRemovesTheFileAndEverythingCounted) {
    progress().TopicStarted("flows/a", "Topic A", "math");
    PlayActivity("Story", 1, 0, 1);
    progress().TopicFinished();
    ASSERT_TRUE(fs::exists(root / ProgressService::kPath));
    EXPECT_TRUE(progress().Forget());
    EXPECT_FALSE(fs::exists(root / ProgressService::kPath));
    // Asked in the same run, so the counts in memory must have gone along with the file.
    EXPECT_EQ(progress().MarkOf("flows/a"), TopicMark::NeverOpened);
}

TEST(ProgressBook, DaysAreCountedByDateAndOldOnesGo) {
    ProgressData base;
    ProgressBook::Day(base, "2026-01-01").activities = 5;  // more than kDaysKept days before the newest
    ProgressBook::Day(base, "2026-12-30").activities = 2;
    ProgressData added;
    ProgressBook::Day(added, "2026-12-30").activities = 1;
    ProgressBook::Day(added, "2027-01-02").activities = 4;
    // Adds matching dates together, 2 + 1 = 3 for 2026-12-30, takes over 2027-01-02 as new and
    // drops 2026-01-01 as too old, which leaves two days.
    ProgressBook::Merge(base, added);
    ASSERT_EQ(base.days.size(), 2u);
    EXPECT_EQ(base.days[0].date, "2026-12-30");
    EXPECT_EQ(base.days[0].activities, 3);

    std::vector<int> chart = ProgressSummary::ActivitiesPerDay(base, "2027-01-02", 7);
    // Seven days ending on the given date, oldest first: 2026-12-27 is index 0, so 2026-12-30 is
    // index 3 and 2027-01-02 is index 6. Days without an entry are 0.
    EXPECT_EQ(chart, (std::vector<int>{0, 0, 0, 3, 0, 0, 4}));
    // An unreadable date still gives a chart of the requested length, filled with zeros.
    EXPECT_EQ(ProgressSummary::ActivitiesPerDay(base, "not a date", 3), (std::vector<int>{0, 0, 0}));
    long day = 0;
    // Well formed but not in the calendar, so it is refused and not carried over into March.
    EXPECT_FALSE(ProgressBook::DayNumber("2027-02-30", day));
    ASSERT_TRUE(ProgressBook::DayNumber("2027-01-02", day));
    // Three days back crosses the end of the year.
    EXPECT_EQ(ProgressBook::DateOf(day - 3), "2026-12-30");
}

}  // namespace
}  // namespace talvo
