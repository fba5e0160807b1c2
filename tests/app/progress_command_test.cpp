// A learner script plays three topics with known answers; `talvo progress` (table and JSON)
// and the parent page show the same numbers; showing changes nothing; --forget removes it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "flow/parent_page.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/save/save_service.h"
#include "platform/ui/hold_button.h"
#include "scripting/pack_run.h"
#include "services/progress/progress_service.h"
#include "support/bound_methods.h"
#include "support/program_outcome.h"
#include "support/window_shapes.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

// Runs the real program against a data folder inside a temporary one. SetUp only names `data` and
// does not create it, so each test starts with no saved progress. Tests that also load the pack in
// their own process point its SaveService at the same folder, which lets the command and the page
// be compared on one file.
class ProgressCommand : public testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "talvo_progress_cmd_XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        data = dir / "data";
    }
    void TearDown() override { fs::remove_all(dir); }
    // The variable is set in front of the command, so it holds for that one process and not for
    // the test itself. `args` goes to the shell as it is; callers quote their own paths.
    ProgramOutcome Talvo(const std::string& args) {
        return ProgramOutcome::Run("TALVO_DATA_DIR='" + data.string() + "' " + TALVO_BINARY + " " + args);
    }
    // Read as binary so that two readings can be compared byte for byte. A missing file gives an
    // empty string, so existence is asserted separately.
    std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path dir, data;
};

// One script run writes the progress file, and everything after it reads that file: the JSON, the
// table, then the parent page. Forgetting comes last because it removes what the other views need.
TEST_F(ProgressCommand, ThreeTopicsPlayedByAScriptShowTheirAnswersInTheTableTheJsonAndThePage) {
    const std::string source = TALVO_SOURCE_DIR;
    ProgramOutcome run =
        Talvo("run '" + source + "/content/demo' '" + source + "/tests/app/data/progress.script'");
    ASSERT_EQ(run.code, 0) << run.output;
    const fs::path file = data / "talvoSave/progress.json";
    ASSERT_TRUE(fs::exists(file));
    // Content and write time are both kept, since a command that wrote the same bytes again would
    // pass a check of the content alone.
    const std::string before = Slurp(file);
    const auto written = fs::last_write_time(file);

    ProgramOutcome json = Talvo("progress --json");
    ASSERT_EQ(json.code, 0) << json.output;
    nlohmann::json shown = nlohmann::json::parse(json.output);
    struct Want {
        const char* topic;
        int started, finished, right, wrong;
    };
    // The third topic is opened but not finished and has no answers, so it shows that a topic is
    // listed from its start on.
    const Want wants[] = {{"flows/english_letters_rhymes", 1, 1, 8, 1},
                          {"flows/english_opposites", 1, 1, 12, 2},
                          {"flows/english_word_baskets", 1, 0, 0, 0}};
    ASSERT_EQ(shown["topics"].size(), 3u);
    for (const Want& w : wants) {
        SCOPED_TRACE(w.topic);
        // Topics are matched by id, so their order in the JSON is free.
        auto t = std::find_if(shown["topics"].begin(), shown["topics"].end(),
                              [&](const nlohmann::json& j) { return j["topic"] == w.topic; });
        ASSERT_NE(t, shown["topics"].end());
        EXPECT_EQ((*t)["started"], w.started);
        EXPECT_EQ((*t)["finished"], w.finished);
        EXPECT_EQ((*t)["right"], w.right);
        EXPECT_EQ((*t)["wrong"], w.wrong);
    }
    ASSERT_EQ(shown["days"].size(), 1u);
    EXPECT_EQ(shown["days"][0]["activities"], 5);

    ProgramOutcome table = Talvo("progress");
    ASSERT_EQ(table.code, 0) << table.output;
    // The table puts finished before started, the other way round from Want: Word Baskets, started
    // once and never finished, reads 0 then 1. Spacing is part of the match, so a changed column
    // width fails as well as a changed number.
    for (const char* row : {"  Letters and Rhymes                  1      1      8      1",
                            "  Opposites                           1      1     12      2",
                            "  Word Baskets                        0      1      0      0"})
        EXPECT_NE(table.output.find(row), std::string::npos) << row << "\nin\n" << table.output;
    // Only shown: the file is as it was.
    EXPECT_EQ(Slurp(file), before);
    EXPECT_EQ(fs::last_write_time(file), written);

    // The parent page, reached by the start screen's held button, lists the same lines; its
    // forget empties it and removes the file.
    PackRun game;
    PackRunOptions options;
    std::string error;
    ASSERT_TRUE(game.Load(source + "/content/demo", options, error)) << error;
    World& w = game.world();
    // The game reads the folder the script run wrote to, and must do so before the page is loaded
    // for the same three topics to appear.
    w.System<SaveService>().Use(std::make_unique<SaveStore>(&w.log(), data.string()));
    w.scenes().LoadAsync("StartScreen");
    window_shapes::Step(w, 1);
    Node* canvas = w.FindWithTag("GameCanvas");
    ASSERT_TRUE(canvas);
    Node* parentButton = canvas->Find("ParentButton");
    ASSERT_TRUE(parentButton);
    // The hold event is raised directly, so this tests what the button is bound to and not how
    // long it must be held.
    parentButton->GetComponent<HoldButton>()->onHold.Invoke();
    window_shapes::Step(w, 2);
    ASSERT_EQ(w.activeScene().name(), "ParentPage");
    ParentPage* page = w.FindObjectsOfType<ParentPage>().front();
    EXPECT_EQ(page->LineCount(), 4);  // the heading and three topics
    page->ForgetProgress();
    // The heading goes too: 4 lines become 0, not 1.
    EXPECT_EQ(page->LineCount(), 0);
    EXPECT_FALSE(fs::exists(file));
    // A new process has nothing in memory, so an empty list here shows that the saved progress
    // itself is gone.
    ProgramOutcome empty = Talvo("progress --json");
    EXPECT_EQ(nlohmann::json::parse(empty.output)["topics"].size(), 0u);
}

// Many topics played: the lines keep their height and the rest goes on further pages, which
// the next-page button turns (shown only then), from the last back to the first.
TEST_F(ProgressCommand, ManyTopicsGoOnPagesOfLinesOfTheirOwnHeight) {
    PackRun game;
    std::string error;
    ASSERT_TRUE(game.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", {}, error)) << error;
    World& w = game.world();
    w.System<SaveService>().Use(std::make_unique<SaveStore>(&w.log(), data.string()));
    struct Case {
        int topics;
        int pages;
    };
    // Two topics and the heading make 3 lines on one page. Forty make 41 lines, and 4
    // full-as-possible pages mean room for 11 to 13 lines each; a change to the list's height,
    // padding or line height can therefore change the expected count.
    for (const Case c : {Case{2, 1}, Case{40, 4}}) {
        SCOPED_TRACE(c.topics);
        ProgressService& progress = w.System<ProgressService>();
        // Both cases share one world and one save folder, and their topic ids overlap from topic0
        // on, so each must start from nothing.
        ASSERT_TRUE(progress.Forget());
        for (int i = 0; i < c.topics; ++i)
            progress.TopicStarted("flows/topic" + std::to_string(i), "Topic " + std::to_string(i), "math");
        w.scenes().LoadAsync("ParentPage");
        window_shapes::Step(w, 2);
        ASSERT_EQ(w.activeScene().name(), "ParentPage");
        ParentPage* page = w.FindObjectsOfType<ParentPage>().front();
        Node* list = page->list.get();
        ASSERT_TRUE(list);
        // The room is worked out from the page's own fields: the height without the padding at
        // both ends, divided by the line height, with a partial line dropped. A height of 690 with
        // padding 20 and lines of 60 gives 650 / 60, so 10 lines.
        const int perPage =
            static_cast<int>((list->rect().sizeDelta.y - 2 * page->padding) / page->lineHeight);
        EXPECT_EQ(page->PageCount(), c.pages);
        EXPECT_EQ(page->nextPageButton->activeSelf(), c.pages > 1);
        int shown = 0;
        // NextPage is called once for each page, the last included, so the final call has to wrap
        // round to page 0, which is checked after the loop.
        for (int p = 0; p < page->PageCount(); ++p) {
            EXPECT_EQ(page->page(), p);
            EXPECT_LE(page->LineCount(), perPage);
            for (const auto& child : list->Children()) {
                // The template and the "Empty" node are children of the list but not lines, and
                // inactive children are not on show, so none of them is measured.
                if (child->activeSelf() && child.get() != page->lineTemplate.get() &&
                    child->name() != "Empty") {
                    EXPECT_FLOAT_EQ(child->rect().sizeDelta.y, page->lineHeight);
                }
            }
            shown += page->LineCount();
            page->NextPage();
        }
        EXPECT_EQ(page->page(), 0) << "back to the first";
        // For 40 topics the pages must add up to 41, so the heading may count on one page only.
        EXPECT_EQ(shown, c.topics + 1) << "every topic and the heading, each once";
    }
}

// Without TALVO_DATA_DIR a script's progress goes to its throwaway folder, never the user's.
TEST_F(ProgressCommand, AScriptKeepsItsProgressInItsThrowawayFolder) {
    const std::string source = TALVO_SOURCE_DIR;
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // The Talvo helper is not used because it would set the very variable this test needs absent.
    // With both folder variables removed, HOME is what a default location could be built from, and
    // it must stay empty.
    ProgramOutcome run = ProgramOutcome::Run("env -u TALVO_DATA_DIR -u XDG_DATA_HOME HOME='" + home.string() +
                                             "' " + TALVO_BINARY + " run '" + source + "/content/demo' '" +
                                             source + "/tests/app/data/progress.script'");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(fs::is_empty(home));
}

// The exit codes are the contract here: 0 when done, 2 for arguments that are not accepted, 1 when
// the arguments are fine but the progress cannot be read.
TEST_F(ProgressCommand, ForgetHelpAndWrongWords) {
    fs::create_directories(data / "talvoSave");
    std::ofstream(data / "talvoSave/progress.json") << "{\"progress\": {\"topics\": []}}";
    // A damaged copy set aside next to the file may still hold a learner's answers, so forgetting
    // has to remove it as well.
    std::ofstream(data / "talvoSave/progress.json.corrupt-1") << "{";
    ProgramOutcome forget = Talvo("progress --forget");
    EXPECT_EQ(forget.code, 0) << forget.output;
    EXPECT_FALSE(fs::exists(data / "talvoSave/progress.json"));
    EXPECT_FALSE(fs::exists(data / "talvoSave/progress.json.corrupt-1"));
    EXPECT_EQ(Talvo("progress --help").code, 0);
    // These cover a stray word, two options that exclude each other, a date with month 13 and an
    // unknown option.
    for (const char* bad : {"progress extra", "progress --json --forget", "progress --today 2027-13-01",
                            "progress --nonsense"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Talvo(bad).code, 2);
    }
    // A file that cannot be shown is said so, and left.
    fs::create_directories(data / "talvoSave/progress.json");
    // A folder now stands where the file should be, so opening it as progress fails whatever
    // rights the user running the test has. The earlier forget left that name free.
    EXPECT_EQ(Talvo("progress").code, 1);
    EXPECT_TRUE(fs::is_directory(data / "talvoSave/progress.json"));
}

// The parent page and its forget are bound to a HoldButton's onHold only: a child's one press
// reaches neither.
TEST(ParentPageHold, ThePageAndItsForgetAskForAHold) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(std::string(TALVO_SOURCE_DIR) + "/content/demo/scenes")) {
        SCOPED_TRACE(entry.path().string());
        for (const BoundMethod& bound : BoundMethods(entry.path()))
            if (bound.method == "GoToParentPage" || bound.method == "ForgetProgress") {
                ++found;
                EXPECT_TRUE(bound.inHold) << bound.method << " is bound outside a HoldButton's onHold";
            }
    }
    // The exact count keeps the loop honest: if a method were renamed, nothing would match and the
    // check inside would never run. A new button for either method has to raise this number.
    EXPECT_EQ(found, 2);
}

// Every topic card of the demo, the lessons' included, shows the learner's progress.
TEST(ProgressCardsOfThePack, EveryCardHandlerHasItsMarksAndItsFinishedClip) {
    int cards = 0;
    // A std::function is used because the walk calls itself. It goes through every object and
    // array, so a card is found at any depth.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& where) {
        if (j.is_object()) {
            // An object that also has a "method" is passed over, so only the handlers themselves
            // are counted and asked for the three fields.
            if (j.value("type", "") == "CardHandler" && !j.contains("method")) {
                ++cards;
                for (const char* field : {"finishedMark", "startedMark", "finishedClip"})
                    EXPECT_TRUE(j.contains(field) && j[field].is_string()) << where << " has no " << field;
            }
            const std::string name = j.value("name", "");
            // `where` grows by each named object on the way down, for the failure text: a handler
            // under "Card" inside "Grid" is reported as the file name followed by /Grid/Card.
            // Objects without a name add nothing.
            for (const auto& [key, value] : j.items()) walk(value, name.empty() ? where : where + "/" + name);
        } else if (j.is_array()) {
            for (const auto& e : j) walk(e, where);
        }
    };
    for (const auto& entry : fs::directory_iterator(std::string(TALVO_SOURCE_DIR) + "/content/demo/scenes")) {
        std::ifstream in(entry.path());
        walk(nlohmann::json::parse(in), entry.path().filename().string());
    }
    // A lower bound lets cards be added freely, yet fails if the walk stops recognising them and
    // so checks nothing.
    EXPECT_GE(cards, 20);
}

}  // namespace
}  // namespace talvo
