/*
 * Runs the built program as a separate process and judges it by its exit code, its printed text
 * and the files it leaves on disk. The tests prepare a data folder by hand or through SaveStore,
 * pass its path in the environment, and look at the folder again afterwards. The first part covers
 * the `plan` command, which shows or forgets the saved emergency plan; the last two tests replay
 * scripts that save one. The exit codes checked are 0 for success, also when no plan exists, 1 for
 * a plan that cannot be shown and 2 for wrong usage.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "activities/emergency_plan/emergency_plan.h"
#include "platform/save/save_store.h"
#include "support/program_outcome.h"

namespace talvo {
namespace {

namespace fs = std::filesystem;

using Outcome = ProgramOutcome;

/// `talvo plan ARGS` with its data folder at `data`.
Outcome Plan(const fs::path& data, const std::string& args) {
    // The assignment in front holds for this one command, so the test's own environment stays as
    // it was. `args` is left unquoted so that "--forget --help" arrives as two arguments.
    return ProgramOutcome::Run("TALVO_DATA_DIR='" + data.string() + "' " + TALVO_BINARY + " plan " + args);
}

// Gives each test its own temporary folder. `data` is only named here, not created, so a test can
// tell whether the program made it.
class PlanCommand : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs this writable string, which holds the
        // real folder name afterwards.
        std::string templ = (fs::temp_directory_path() / "talvo_plan_cmd_XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
        data = dir / "data";
    }
    // Runs after a failed ASSERT in the test body too, so the folder does not outlive the test.
    void TearDown() override { fs::remove_all(dir); }
    bool Has(const Outcome& o, const std::string& part) { return o.output.find(part) != std::string::npos; }
    /// Every path under the data folder (links not followed) with a regular file's content.
    std::vector<std::string> Snapshot() const {
        // The data folder must exist, since the iterator throws on a missing one. Folders are
        // listed by path as well, so a newly made empty one changes the result.
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(data)) {
            std::string entry = e.path().string();
            // is_regular_file follows links, so the second check is what keeps a link to a file
            // listed by its path alone.
            if (e.is_regular_file() && !e.is_symlink()) {
                std::ifstream in(e.path(), std::ios::binary);
                entry += ": " +
                         std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
            out.push_back(entry);
        }
        // Directory iteration has no fixed order; sorting makes two snapshots comparable with ==.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir, data;
    // Relative, because it serves both as the name given to SaveStore and, joined to `data`, as
    // the path on disk.
    const fs::path file = fs::path("talvoSave") / "guest.json";
};

TEST_F(PlanCommand, ShowsWhereThePlanIsAndWhatItHolds) {
    Outcome none = Plan(data, "");
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(Has(none, "No emergency plan is saved"));
    EXPECT_TRUE(Has(none, (data / file).string()));
    EXPECT_FALSE(fs::exists(data)) << "looking writes nothing";

    EmergencyPlanData plan;
    plan.meetingPlace = "Covered court";
    plan.emergencyKitLocation = "Under the stairs";
    plan.streetAddress = "12 Mabini St";
    plan.baranggayAddress = "San Roque";
    plan.cityAddress = "Quezon City";
    // The second member is blank on purpose: it must still be printed, as "(no name)", and
    // counted, giving 2 members.
    plan.familyMembers = {{"Ana Cruz", "0917 123 4567"}, {"", ""}};
    ASSERT_TRUE(SaveStore(nullptr, data.string()).Save("data", plan, file.string()));
    Outcome shown = Plan(data, "");
    EXPECT_EQ(shown.code, 0) << shown.output;
    for (const char* part : {"Covered court", "Under the stairs", "12 Mabini St", "San Roque", "Quezon City",
                             "Ana Cruz  0917 123 4567", "(no name)", "Family members:    2"})
        EXPECT_TRUE(Has(shown, part)) << part << "\n" << shown.output;
}

TEST_F(PlanCommand, ForgetRemovesThePlanWithItsCopiesAndNothingElse) {
    fs::create_directories(data / "talvoSave");
    // other.json shares the folder but is not a copy of the plan, so it must outlast --forget.
    for (const char* name : {"guest.json", "guest.json.corrupt-1", "guest.json.corrupt-2", "other.json"})
        std::ofstream(data / "talvoSave" / name) << "{}";
    Outcome listed = Plan(data, "");
    EXPECT_TRUE(Has(listed, "guest.json.corrupt-2")) << listed.output;

    Outcome forgot = Plan(data, "--forget");
    EXPECT_EQ(forgot.code, 0) << forgot.output;
    EXPECT_TRUE(Has(forgot, "removed " + (data / "talvoSave/guest.json.corrupt-1").string()));
    EXPECT_FALSE(fs::exists(data / "talvoSave/guest.json"));
    EXPECT_FALSE(fs::exists(data / "talvoSave/guest.json.corrupt-1"));
    EXPECT_FALSE(fs::exists(data / "talvoSave/guest.json.corrupt-2"));
    EXPECT_TRUE(fs::exists(data / "talvoSave/other.json"));
    // Forgetting twice is no error: the second run finds nothing and still exits with 0.
    Outcome again = Plan(data, "--forget");
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(Has(again, "No emergency plan is saved"));
}

TEST_F(PlanCommand, HelpAndUsage) {
    // The second case shows that --help wins when it follows --forget.
    for (const char* args : {"--help", "--forget --help"}) {
        Outcome help = Plan(data, args);
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(Has(help, "usage: talvo plan [--forget]"));
    }
    Outcome wrong = Plan(data, "--forgot");
    EXPECT_EQ(wrong.code, 2);
    EXPECT_TRUE(Has(wrong, "usage: talvo plan"));
}

TEST_F(PlanCommand, ShowingABadFileOrFolderReportsItAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    const fs::path folder = data / "talvoSave";
    // Ends inside a string value, so it cannot parse. "Covered co" also acts as a marker: finding
    // it in the output would mean the message quoted the file.
    const std::string cut = "{\"data\": {\"meetingPlace\": \"Covered co";
    std::vector<Case> cases = {
        {"a file cut short",
         [&] {
             fs::create_directories(folder);
             std::ofstream(data / file) << cut;
         },
         "is not valid JSON"},
        {"a file that holds no object of keys",
         [&] {
             fs::create_directories(folder);
             std::ofstream(data / file) << "[\"Covered co\"]";
         },
         "does not hold an object of keys"},
        {"a save folder that cannot be opened",
         [&] {
             fs::create_directories(data);
             // A regular file takes the name that the save folder should have.
             std::ofstream(folder) << cut;
         },
         "is not a folder"},
        {"a save folder that is a link",
         [&] {
             // The link leads to a real folder, so the refusal comes from its being a link and not
             // from a missing target.
             fs::create_directories(dir / "elsewhere");
             fs::create_directories(data);
             fs::create_directory_symlink(dir / "elsewhere", folder);
         },
         "is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no data folder, so nothing made for the case before it can affect
        // the result.
        fs::remove_all(data);
        c.make();
        // Taken after the case is set up and before the program runs, so a difference later can
        // only come from the run.
        const std::vector<std::string> before = Snapshot();
        Outcome bad = Plan(data, "");
        EXPECT_EQ(bad.code, 1) << bad.output;
        EXPECT_TRUE(Has(bad, c.reason)) << bad.output;
        EXPECT_TRUE(Has(bad, "cannot be shown")) << bad.output;
        EXPECT_FALSE(Has(bad, "No emergency plan is saved")) << "whether one is there is not known";
        EXPECT_FALSE(Has(bad, "Covered co")) << "the message does not quote the file";
        EXPECT_EQ(Snapshot(), before) << "nothing renamed aside, written or made";
    }
}

/// `talvo ARGS` with the environment `env` before it.
Outcome Talvo(const std::string& env, const std::string& args) {
    // Both variables are removed first, so values set on the tester's machine cannot choose the
    // folder; `env` comes after and may set TALVO_DATA_DIR again.
    return ProgramOutcome::Run("env -u TALVO_DATA_DIR -u XDG_DATA_HOME " + env + " SDL_VIDEODRIVER=dummy " +
                               TALVO_BINARY + " " + args);
}

TEST_F(PlanCommand, AReplayedScriptSavesIntoAThrowawayFolderUnlessOneIsNamed) {
    const std::string pack = std::string(TALVO_SOURCE_DIR) + "/content/demo";
    const std::string script = std::string(TALVO_SOURCE_DIR) + "/tests/app/data/emergency_plan.script";
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // Only HOME is given here, so a save into the user's own data folder would show up as an entry
    // in `home`.
    Outcome replay = Talvo("HOME='" + home.string() + "'", "run " + pack + " " + script);
    EXPECT_EQ(replay.code, 0) << replay.output;
    EXPECT_TRUE(Has(replay, "0 failed")) << replay.output;
    EXPECT_TRUE(fs::is_empty(home)) << "the family's data folder is not touched";

    Outcome named = Talvo("HOME='" + home.string() + "' TALVO_DATA_DIR='" + data.string() + "'",
                          "run " + pack + " " + script);
    EXPECT_EQ(named.code, 0) << named.output;
    EmergencyPlanData plan;
    // Reading the plan back through SaveStore shows that the named folder received it.
    ASSERT_TRUE(SaveStore(nullptr, data.string()).Load("data", file.string(), plan));
    EXPECT_EQ(plan.fullAddress, "12 Mabini Street San Roque Quezon City");
    // Must stop the test on a mismatch, since the next line indexes the first member.
    ASSERT_EQ(plan.familyMembers.size(), 1u);
    EXPECT_EQ(plan.familyMembers[0].number, "0917 123 4567");
}

TEST_F(PlanCommand, AFailedSaveIsToldOnTheEndPanelSaidInTheLogAndSeenByAScript) {
    const std::string pack = std::string(TALVO_SOURCE_DIR) + "/content/demo";
    const std::string script =
        std::string(TALVO_SOURCE_DIR) + "/tests/app/data/emergency_plan_not_saved.script";
    fs::create_directories(data);
    std::ofstream(data / "talvoSave") << "in the way";  // where the plan's folder would go
    Outcome run = Talvo("TALVO_DATA_DIR='" + data.string() + "'", "run --log " + pack + " " + script);
    // The save fails but the run succeeds, because the script's checks all hold.
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run, "0 failed")) << run.output;
    EXPECT_TRUE(Has(run, "Save file 'talvoSave/guest.json' not written: folder 'talvoSave' is not a folder"))
        << run.output;
}

}  // namespace
}  // namespace talvo
