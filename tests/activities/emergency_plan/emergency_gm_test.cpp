/*
 * Runs the emergency plan activity as a learner would meet it and checks the screen, the log and
 * the saved JSON file. A test makes a DataFolder, opens a PlanVisit on it, types answers, saves
 * steps and lets frames pass. The folder outlives the visit, so a second PlanVisit on the same
 * folder starts from what the first one saved, and the order in which they are built matters. Disk
 * faults come in through a changed copy of FileCalls handed to the visit, and a busy file through
 * a lock on the folder that holds it.
 */
#include "activities/emergency_plan/emergency_gm.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "activities/emergency_plan/plan_world.h"
#include "platform/core/rule_report.h"
#include "support/held_folder_lock.h"

namespace talvo::plan_test {
namespace {

using ordered = nlohmann::ordered_json;

/// The saved plan as the file holds it.
ordered Saved(const DataFolder& data) {
    // ordered_json keeps the keys as they stand in the file, which the check on field order relies
    // on. parse throws on broken text, so a half-written file fails the test that reads it.
    return ordered::parse(data.Read(data.file()));
}

/// Fills a first visit with two members and a whole address, and saves it.
void FirstVisit(const DataFolder& data) {
    // The visit ends with this function, so a later PlanVisit in the same test can know the
    // answers only from the file.
    PlanVisit v(data);
    v.AddMember("Ana Cruz", "0917 123 4567");
    v.AddMember("Ben Cruz", "(02) 8123-4567");
    v.TypeAddress("12 Mabini St", "San Roque", "Quezon City");
    v.meetingPlace->SetText("Plaza");
    v.kitLocation->SetText("Closet");
    v.SaveAll();
    // ASSERT_TRUE returns from this helper only, which is why it has to be void. The calling test
    // goes on even after a failure here.
    ASSERT_TRUE(v.EndPanel());
}

TEST(EmergencyGM, StartsWithThePanelsClosedTheFinHiddenAndNothingLoaded) {
    DataFolder data;
    PlanVisit v(data);
    EXPECT_FALSE(v.panel->activeSelf());
    for (const auto& step : v.gmc().emergencySteps) EXPECT_FALSE(step->activeSelf());
    EXPECT_FALSE(v.fin->activeSelf());
    EXPECT_NE(v.gmc().welcomeManager, nullptr);
    EXPECT_FALSE(v.gmc().hasPlanData);
    // A missing save file is the normal first start, so a single log line of whatever kind fails
    // the test.
    for (const auto& line : v.w.log().Lines())
        ADD_FAILURE() << "no file: a fresh plan, silently: " << line.text;
    EXPECT_FALSE(fs::exists(data.root())) << "starting reads only";
}

TEST(EmergencyGM, StepPanelsOpenByPositionOnlyWhenThePanelIsReallyVisible) {
    DataFolder data;
    PlanVisit v(data);
    // Positions count from zero, so 2 opens the third step and leaves its neighbour at 1 closed.
    v.gmc().ShowStepsPanel(2);
    EXPECT_TRUE(v.panel->activeSelf());
    EXPECT_TRUE(v.gmc().emergencySteps[2]->activeSelf());
    EXPECT_FALSE(v.gmc().emergencySteps[1]->activeSelf());
    v.gmc().HideStepsPanel();
    EXPECT_FALSE(v.panel->activeSelf());
    EXPECT_FALSE(v.gmc().emergencySteps[2]->activeSelf());

    // One position lies below the first step and one past the last. Both have to end in a log
    // line, and the log is cleared so that each round is judged by its own call.
    for (int bad : {-1, 4}) {
        v.w.log().Clear();
        v.gmc().ShowStepsPanel(bad);
        EXPECT_TRUE(v.LogMentions("no step panel " + std::to_string(bad)));
    }
    // A panel under a hidden parent is shown but is not visible: its step stays closed.
    v.gmc().HideStepsPanel();
    // activeSelf tells only the panel's own flag. It turns true below although the hidden parent
    // keeps the panel off the screen, so the step's state has to depend on the whole chain of
    // parents.
    v.panel->parent()->SetActive(false);
    v.gmc().ShowStepsPanel(0);
    EXPECT_TRUE(v.panel->activeSelf());
    EXPECT_FALSE(v.gmc().emergencySteps[0]->activeSelf());
}

TEST(EmergencyGM, FirstVisitInAnyOrderWritesOnePlanWithTheSevenFieldsInOrder) {
    for (int order : {0, 1}) {
        SCOPED_TRACE(order);
        DataFolder data;
        int writes = 0;
        FileCalls calls = FileCalls::System();
        // A save puts the finished file in place with a rename, so counting renames counts the
        // plans written. The capture copies the system call into real before the lambda takes its
        // place; without that copy there would be nothing left to call.
        calls.renameat = [&writes, real = calls.renameat](int a, const char* from, int b, const char* to) {
            ++writes;
            return real(a, from, b, to);
        };
        PlanVisit v(data, calls);
        v.AddMember("Ana Cruz", "0917 123 4567");
        v.TypeAddress("A", "B", "C");
        v.meetingPlace->SetText("Plaza");
        v.kitLocation->SetText("Closet");
        if (order == 0) {
            // The first round leaves the kit for last and lets a frame pass with three steps done,
            // when no file may exist yet. The second round starts with the kit and saves the
            // members twice, so a plain count of saves would reach four too early to mean
            // anything.
            v.gmc().SaveMembers();
            v.gmc().SaveAddress();
            v.gmc().SaveMeetingPlace();
            v.w.Step();
            EXPECT_FALSE(fs::exists(data.file()));
            v.gmc().SaveEmergencyKit();
        } else {
            v.gmc().SaveEmergencyKit();
            v.gmc().SaveMeetingPlace();
            v.gmc().SaveMembers();
            v.gmc().SaveAddress();
            v.gmc().SaveMembers();  // a step saved twice counts once
        }
        EXPECT_FALSE(v.EndPanel()) << "the save check runs in the frame";
        // The frame's check now finds all four steps done, writes the plan and shows the end
        // panel. Before this step the calls have only marked the steps as done.
        v.w.Step();
        EXPECT_TRUE(v.gmc().savingData);
        EXPECT_TRUE(v.EndPanel());
        // Saving again in the same visit writes nothing more.
        v.gmc().SaveAddress();
        // The check has three more frames in which it could run again. The write count must stay
        // at one, and so must the number of end panels in the scene.
        v.w.Step(3);
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(v.w->FindAllWithTag("CongratulatoryPanel").size(), 1u);

        ordered file = Saved(data);
        // The file has a single top-level key, data, and the plan sits under it.
        ASSERT_EQ(file.size(), 1u);
        const ordered& plan = file["data"];
        std::vector<std::string> keys;
        for (auto it = plan.begin(); it != plan.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"meetingPlace", "emergencyKitLocation", "fullAddress",
                                                  "streetAddress", "baranggayAddress", "cityAddress",
                                                  "familyMembers"}));
        EXPECT_EQ(plan["meetingPlace"], "Plaza");
        EXPECT_EQ(plan["emergencyKitLocation"], "Closet");
        // The full address is derived from the three parts joined by one blank: "A", "B" and "C"
        // give "A B C".
        EXPECT_EQ(plan["fullAddress"], "A B C");
        EXPECT_EQ(plan["familyMembers"],
                  ordered::parse(R"([{"fullName": "Ana Cruz", "number": "0917 123 4567"}])"));
    }
}

TEST(EmergencyGM, AWholeAddressIsShownWithSingleBlanksAndHidesThePlaceholders) {
    DataFolder data;
    PlanVisit v(data);
    v.gmc().ShowStepsPanel(1);
    v.TypeAddress("A", "B", "C");
    v.gmc().SaveAddress();
    EXPECT_FALSE(v.panel->activeSelf()) << "saving closes the panel";
    EXPECT_TRUE(v.gmc().isAddressDone);
    EXPECT_EQ(v.Shown(v.addressView), "A B C");
    // Child 0 carries the address and the children after it are placeholders, so a whole address
    // shows the first and hides the others.
    EXPECT_TRUE(v.addressView->Child(0)->activeSelf());
    EXPECT_FALSE(v.addressView->Child(1)->activeSelf());
    EXPECT_FALSE(v.addressView->Child(2)->activeSelf());
}

TEST(EmergencyGM, AnIncompleteAddressIsLoggedLeavesTheScreenAndSavesTheEmptyPart) {
    DataFolder data;
    PlanVisit v(data);
    v.TypeAddress("A", "B", "");
    v.gmc().SaveAddress();
    EXPECT_TRUE(v.w.log().Has("incomplete addreass"));
    EXPECT_TRUE(v.gmc().isAddressDone);
    // The view stays as it was at the start, with the address hidden and the placeholder showing,
    // although the step itself counts as done.
    EXPECT_FALSE(v.addressView->Child(0)->activeSelf());
    EXPECT_TRUE(v.addressView->Child(1)->activeSelf());
    v.SaveAll();
    ordered file = Saved(data);
    const ordered& plan = file["data"];
    EXPECT_EQ(plan["cityAddress"], "");
    // The blanks are put in even when a part is empty, so "A", "B" and "" become "A B " with a
    // blank at the end.
    EXPECT_EQ(plan["fullAddress"], "A B ");
}

TEST(EmergencyGM, MeetingPlaceAndKitShowTheirTextLeaveTheSecondChildAndHideTheRest) {
    DataFolder data;
    PlanVisit v(data);
    v.gmc().SaveMeetingPlace();  // empty: nothing changes on screen, the step counts
    EXPECT_TRUE(v.gmc().isLocationDone);
    EXPECT_FALSE(v.meetingView->Child(0)->activeSelf());
    EXPECT_TRUE(v.meetingView->Child(3)->activeSelf());

    v.meetingPlace->SetText("Covered court");
    v.kitLocation->SetText("Under the stairs");
    // The second child is hidden by hand in one view and left showing in the other. Both states
    // have to survive the save, which rules out code that shows the child as well as code that
    // hides it.
    v.meetingView->Child(1)->SetActive(false);
    v.gmc().SaveMeetingPlace();
    v.gmc().SaveEmergencyKit();
    for (const auto& [view, text] :
         {std::pair{v.meetingView, "Covered court"}, {v.kitView, "Under the stairs"}}) {
        EXPECT_EQ(v.Shown(view), text);
        EXPECT_TRUE(view->Child(0)->activeSelf());
        EXPECT_FALSE(view->Child(2)->activeSelf());
        EXPECT_FALSE(view->Child(3)->activeSelf());
    }
    EXPECT_FALSE(v.meetingView->Child(1)->activeSelf()) << "the second child is never touched";
    EXPECT_TRUE(v.kitView->Child(1)->activeSelf());
}

TEST(EmergencyGM, MembersShowThePlaceholderUntilEntriesThenListThemInOrder) {
    DataFolder data;
    PlanVisit v(data);
    // With no entries the step can still be saved: the placeholder lines stay and the list is
    // empty.
    v.gmc().SaveMembers();
    EXPECT_TRUE(v.membersLines->activeSelf());
    EXPECT_TRUE(v.Listed().empty());

    v.AddMember("Ana", "1");
    v.AddMember("Ben", "2");
    Node* entry = v.gmc()._membs[0].get();
    EXPECT_EQ(entry->parent(), v.memberParent.get());
    EXPECT_TRUE(entry->activeSelf());
    // A scale of 1 shows that placing the entry under its parent did not resize it.
    EXPECT_EQ(entry->rect().localScale.x, 1.0f);
    v.gmc().SaveMembers();
    EXPECT_FALSE(v.membersLines->activeSelf());
    EXPECT_EQ(v.Listed(), (std::vector<std::string>{"Ana|1", "Ben|2"}));

    v.AddMember("Cy", "3");
    // The list is built anew from the visit's entries. If the old lines stayed, Ana and Ben would
    // appear twice and there would be five lines instead of three.
    v.gmc().SaveMembers();
    v.w.Step();
    EXPECT_EQ(v.Listed(), (std::vector<std::string>{"Ana|1", "Ben|2", "Cy|3"})) << "the list is replaced";
}

TEST(EmergencyGM, ASecondVisitKeepsTheLoadedPlanFirstAndListsOnlyTheNewMember) {
    DataFolder data;
    FirstVisit(data);

    PlanVisit v(data);
    EXPECT_TRUE(v.gmc().hasPlanData);
    EXPECT_EQ(v.address->street, "12 Mabini St");
    EXPECT_EQ(v.street->text, "") << "loaded values are not put into the fields";
    EXPECT_FALSE(v.addressView->Child(0)->activeSelf()) << "nor onto the screen";

    v.gmc().SaveAddress();  // without typing: the loaded address shows
    EXPECT_EQ(v.Shown(v.addressView), "12 Mabini St San Roque Quezon City");
    v.AddMember("Lola Nena", "+63 2 555 0100");
    v.SaveAll();
    // The screen lists the entries of this visit alone, while the file takes the two loaded
    // members first and then the new one, three in all.
    EXPECT_EQ(v.Listed(), (std::vector<std::string>{"Lola Nena|+63 2 555 0100"}));
    ordered file = Saved(data);
    const ordered& plan = file["data"];
    ASSERT_EQ(plan["familyMembers"].size(), 3u);
    EXPECT_EQ(plan["familyMembers"][0]["fullName"], "Ana Cruz");
    EXPECT_EQ(plan["familyMembers"][1]["fullName"], "Ben Cruz");
    EXPECT_EQ(plan["familyMembers"][2]["fullName"], "Lola Nena");
    EXPECT_EQ(plan["meetingPlace"], "Plaza") << "steps saved without typing keep the loaded answer";
    EXPECT_EQ(plan["emergencyKitLocation"], "Closet");
    EXPECT_EQ(plan["fullAddress"], "12 Mabini St San Roque Quezon City");
}

TEST(EmergencyGM, AMemberTypedAgainIsNotAppendedTwiceButUntouchedEntriesAre) {
    DataFolder data;
    FirstVisit(data);
    PlanVisit v(data);
    v.AddMember("Ana Cruz", "0917 123 4567");  // the same as loaded
    v.AddMember("Ana Cruz", "0917 000 0000");  // a new number: a new member
    v.AddMember();                             // untouched
    v.SaveAll();
    EXPECT_EQ(v.Listed().size(), 3u) << "the screen lists every entry of the visit";
    ordered file = Saved(data);
    const ordered& members = file["data"]["familyMembers"];
    // Two loaded members, the entry with a new number and the untouched entry make four. The
    // repeated Ana Cruz matches a loaded member in both name and number and is dropped, so the new
    // entries stand at 2 and 3.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[2]["number"], "0917 000 0000");
    EXPECT_EQ(members[3], ordered::parse(R"({"fullName": "", "number": ""})"));
}

TEST(EmergencyGM, AVisitWithOnlyThreeStepsSavedWritesNothing) {
    // missing is the step left out: 0 members, 1 address, 2 meeting place, 3 kit. Trying each in
    // turn shows that no single step can be forgotten by the check.
    for (int missing = 0; missing < 4; ++missing) {
        SCOPED_TRACE(missing);
        DataFolder data;
        PlanVisit v(data);
        v.TypeAddress("A", "B", "C");
        if (missing != 0) v.gmc().SaveMembers();
        if (missing != 1) v.gmc().SaveAddress();
        if (missing != 2) v.gmc().SaveMeetingPlace();
        if (missing != 3) v.gmc().SaveEmergencyKit();
        v.w.Step(5);
        EXPECT_FALSE(v.gmc().savingData);
        EXPECT_FALSE(v.EndPanel());
        // The root folder itself must be absent, since even an empty folder would mean that a save
        // had begun.
        EXPECT_FALSE(fs::exists(data.root()));
    }
}

TEST(EmergencyGM, TheFinButtonLeadsToTheNextSceneOfTheFlow) {
    DataFolder data;
    PlanVisit v(data);
    ASSERT_EQ(v.gm->currentFlowIndex, 0);
    // The button is hidden until a plan is done, so the test shows it by hand and needs no save to
    // reach the press.
    v.fin->SetActive(true);
    v.fin->GetComponent<Button>()->Press();
    EXPECT_EQ(v.gm->currentFlowIndex, 1);
}

/// What a visit finds when the file holds something that is not a plan it can use.
struct BadFile {
    const char* what;
    std::string content;
    bool keptAside;  // the bad file is renamed to ".corrupt-1"
    // Text that the log has to contain for this case.
    const char* line;
};

TEST(EmergencyGM, ABadSaveFileIsNamedKeptAndReplacedByAFreshPlan) {
    // The first text breaks off inside a string and cannot be parsed. The next two parse but hold
    // the wrong types, so they are set aside as well. The last is sound JSON without a plan, so it
    // stays where it is.
    std::vector<BadFile> cases = {
        {"not JSON", "{\"data\": {\"meetingPlace\": \"Plaza Ri", true, "is not valid JSON"},
        {"data of the wrong type", R"({"data": ["Plaza Rizal"]})", true, "does not hold a plan"},
        {"a field of the wrong type", R"({"data": {"meetingPlace": "Plaza Rizal", "familyMembers": "Ana"}})",
         true, "does not hold a plan"},
        {"no key data", R"({"other": "Plaza Rizal"})", false, "No save files"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        data.Write(c.content);
        PlanVisit v(data);
        EXPECT_FALSE(v.gmc().hasPlanData);
        // In the third case meetingPlace can be read and only familyMembers has the wrong type.
        // The text must still be empty, because a plan is taken whole or not at all.
        EXPECT_TRUE(v.gmc().meetingPlaceText.empty()) << "a fresh plan";
        EXPECT_TRUE(v.LogMentions(c.line));
        if (c.keptAside) {
            EXPECT_TRUE(v.LogMentions("'talvoSave/guest.json'"));
            EXPECT_TRUE(v.LogMentions("talvoSave/guest.json.corrupt-1"));
            // The renamed file has to match the bad one byte for byte, so that nothing the learner
            // saved is lost by starting afresh.
            EXPECT_EQ(data.Read(data.root() / "talvoSave/guest.json.corrupt-1"), c.content);
        } else {
            EXPECT_TRUE(v.w.log().Has("No save files"));
            // A file without the key is reported by one line and nothing else.
            EXPECT_EQ(v.w.log().Lines().size(), 1u);
        }
        EXPECT_FALSE(v.LogMentions("Plaza Rizal")) << "no line quotes the file";
        v.TypeAddress("A", "B", "C");
        v.SaveAll();
        EXPECT_TRUE(v.EndPanel());
        ordered file = Saved(data);
        EXPECT_EQ(file["data"]["fullAddress"], "A B C");
        if (!c.keptAside) {
            // The save replaces the value under data and leaves the rest of the document as it
            // found it.
            EXPECT_EQ(file["other"], "Plaza Rizal") << "other keys are kept";
        }
    }
}

TEST(EmergencyGM, AnUnreadableFileIsLeftAloneAndNotWrittenOverButTheVisitEnds) {
    DataFolder data;
    FirstVisit(data);
    const std::string original = data.Read(data.file());
    FileCalls calls = FileCalls::System();
    // Opening still works and each read fails, so the visit knows that a file is there but not
    // what it holds. It may be a good plan, which is why it is neither renamed nor replaced.
    calls.read = [](int, void*, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    PlanVisit v(data, calls);
    EXPECT_FALSE(v.gmc().hasPlanData);
    EXPECT_TRUE(v.w.log().Lines().size() >= 1u);
    EXPECT_TRUE(v.LogMentions("'talvoSave/guest.json' cannot be read"));
    v.AddMember("New", "1");
    v.SaveAll();
    EXPECT_TRUE(v.EndPanel()) << "the learner is not stuck";
    EXPECT_TRUE(v.LogMentions("not written over"));
    EXPECT_EQ(data.Read(data.file()), original);
    // No renamed copy and no half-written file may be left beside the original.
    EXPECT_EQ(data.Listing(), (std::vector<std::string>{"guest.json"}));
}

TEST(EmergencyGM, AReadOnlyDataFolderIsReportedAndTheEndPanelStillShows) {
    DataFolder data;
    FileCalls calls = FileCalls::System();
    // errno has to be set along with the -1, since the reason in the log is made from it.
    calls.mkdirat = [](int, const char*, mode_t) {
        errno = EROFS;
        return -1;
    };
    // Only calls that would create a file are refused. Plain opens go through to the system, so
    // loading behaves as on a real read-only disk.
    calls.openat = [real = calls.openat](int d, const char* n, int f, mode_t m) {
        if (f & O_CREAT) {
            errno = EROFS;
            return -1;
        }
        return real(d, n, f, m);
    };
    for (bool folderThere : {false, true}) {
        SCOPED_TRACE(folderThere);
        // Both rounds share one DataFolder. The first finds no folder to save into and the second
        // finds it ready, and the report has to be the same in both.
        if (folderThere) fs::create_directories(data.file().parent_path());
        PlanVisit v(data, calls);
        v.AddMember("Ana", "1");
        v.SaveAll();
        EXPECT_TRUE(v.EndPanel());
        EXPECT_TRUE(v.LogMentions("Save file 'talvoSave/guest.json' not written"));
        EXPECT_TRUE(v.LogMentions("Read-only file system"));
        EXPECT_FALSE(fs::exists(data.file()));
    }
}

/// Names of the family members in the saved plan, in order.
std::vector<std::string> SavedNames(const DataFolder& data) {
    std::vector<std::string> names;
    // A const document does not add missing keys on access, so the file must already hold a plan
    // with familyMembers when this is called.
    const ordered file = Saved(data);
    for (const auto& m : file["data"]["familyMembers"]) names.push_back(m["fullName"]);
    return names;
}

TEST(EmergencyGM, AFailedSaveIsToldOnTheEndPanelSpokenAndSeenAsTheSaveOutcome) {
    struct Fault {
        const char* what;
        // Changes a copy of the system calls, so the fault stays within its own round.
        std::function<void(FileCalls&)> make;
        const char* why;  // on the log
    };
    const std::vector<Fault> faults = {
        {"a full disk",
         [](FileCalls& c) {
             c.write = [](int, const void*, size_t) -> ssize_t {
                 errno = ENOSPC;
                 return -1;
             };
         },
         "No space left on device"},
        {"a read-only folder",
         [](FileCalls& c) {
             c.mkdirat = [](int, const char*, mode_t) {
                 errno = EROFS;
                 return -1;
             };
         },
         "Read-only file system"},
        {"a failed rename",
         [](FileCalls& c) {
             // Here the data could be written and only the last move fails, so the plan must not
             // appear under its final name.
             c.renameat = [](int, const char*, int, const char*) {
                 errno = EIO;
                 return -1;
             };
         },
         "Input/output error"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        DataFolder data;
        FileCalls calls = FileCalls::System();
        fault.make(calls);
        PlanVisit v(data, calls);
        // No outcome exists before the four steps are saved, so the Failed seen later comes from
        // this visit's save.
        EXPECT_EQ(v.Outcome(), SaveOutcome::None);
        v.AddMember("Ana Cruz", "0917 123 4567");
        v.SaveAll();
        EXPECT_TRUE(v.EndPanel()) << "the learner is not stuck";
        EXPECT_EQ(v.Outcome(), SaveOutcome::Failed);
        ASSERT_NE(v.Note(), nullptr) << "the end panel says the plan was not saved";
        EXPECT_TRUE(v.LogMentions("Save file 'talvoSave/guest.json' not written"));
        EXPECT_TRUE(v.LogMentions(fault.why));
        EXPECT_FALSE(v.LogMentions("Ana Cruz")) << "the log says why, never what";
        EXPECT_FALSE(v.LogMentions("0917"));
        // The voice is looked for one frame after the note has come up.
        v.w.Step();
        EXPECT_EQ(v.Sounding(2), (std::vector<const AudioClip*>{v.notSavedVoice})) << "the note is spoken";
        EXPECT_FALSE(fs::exists(data.file()));
    }

    // The same path with working calls shows that the note depends on the fault and does not come
    // with each end panel.
    DataFolder data;
    PlanVisit v(data);
    v.SaveAll();
    EXPECT_EQ(v.Outcome(), SaveOutcome::Saved);
    EXPECT_TRUE(v.EndPanel());
    EXPECT_EQ(v.Note(), nullptr) << "no note when all is well";
}

TEST(EmergencyGM, TheSamePersonTwiceInOneVisitIsSavedOnce) {
    struct Case {
        const char* what;
        std::vector<FamilyMember> typed;
        std::vector<std::string> saved;  // names, in order
    };
    // Two entries are the same person when name and number agree after blanks at both ends and
    // letter case are set aside, so "  ana CRUZ " with " 0917\t" equals "Ana Cruz" with "0917".
    // The first spelling typed is the one saved. Entries without a name or number are exempt: ""
    // and " " are both kept, the blank one as typed.
    const std::vector<Case> cases = {
        {"the same twice", {{"Ana Cruz", "0917"}, {"Ana Cruz", "0917"}}, {"Ana Cruz"}},
        {"blanks around and another case",
         {{"Ana Cruz", "0917"}, {"  ana CRUZ ", " 0917\t"}, {"Ben", "1"}, {"BEN", "1"}},
         {"Ana Cruz", "Ben"}},
        {"case beyond ASCII", {{"José Ñ", "2"}, {"JOSÉ ñ", "2"}}, {"José Ñ"}},
        {"another number is another entry",
         {{"Ana Cruz", "0917"}, {"Ana Cruz", "0918"}},
         {"Ana Cruz", "Ana Cruz"}},
        {"blanks inside still count", {{"Ana Cruz", "0917"}, {"AnaCruz", "0917"}}, {"Ana Cruz", "AnaCruz"}},
        {"untouched entries are each kept", {{"", ""}, {" ", ""}}, {"", " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder data;
        PlanVisit v(data);
        for (const auto& m : c.typed) {
            v.AddMember();
            // AddMember puts the new entry at the end of _membs, so back() is the one just made.
            // Its fields are set directly, which also covers the empty texts.
            auto* entry = v.gmc()._membs.back()->GetComponent<MemberDataHandler>();
            entry->nameInputField->SetText(m.fullName);
            entry->numberInputField->SetText(m.number);
        }
        v.SaveAll();
        EXPECT_EQ(SavedNames(data), c.saved);
    }

    // On a later visit the person typed again, folded, is not added either.
    DataFolder data;
    FirstVisit(data);
    PlanVisit v(data);
    v.AddMember(" ana cruz", "0917 123 4567 ");
    v.AddMember("Cy", "3");
    v.SaveAll();
    EXPECT_EQ(SavedNames(data), (std::vector<std::string>{"Ana Cruz", "Ben Cruz", "Cy"}));
}

TEST(EmergencyGM, AFileLockedAtTheStartIsReadOnALaterFrameWithoutWaitingInOne) {
    DataFolder data;
    FirstVisit(data);
    // The lock has to be taken before the visit is built, because the visit tries to load as it
    // starts.
    HeldFolderLock lock(data.file().parent_path());
    ASSERT_TRUE(lock.held());
    PlanVisit v(data);
    EXPECT_FALSE(v.gmc().hasPlanData) << "not waited for within the first frame";
    v.meetingPlace->SetText("Chapel");  // typed while the plan is still to be read
    v.w.Step(3);
    EXPECT_FALSE(v.gmc().hasPlanData);
    EXPECT_EQ(v.Errors(), 0) << "a lock held for a while is no error";
    lock.Release();
    // One frame after the release is enough, since the load is tried again as frames go by. The
    // late plan fills the kit, which was not typed, but must not replace the meeting place, which
    // was.
    v.w.Step();
    EXPECT_TRUE(v.gmc().hasPlanData);
    EXPECT_EQ(v.address->street, "12 Mabini St");
    EXPECT_EQ(v.gmc().kitLocationText, "Closet");
    EXPECT_EQ(v.gmc().meetingPlaceText, "Chapel") << "what was typed stays";
    v.SaveAll();
    // The members loaded late are still part of the save. A visit that forgot them would write an
    // empty list over Ana and Ben.
    EXPECT_EQ(SavedNames(data), (std::vector<std::string>{"Ana Cruz", "Ben Cruz"}));
    EXPECT_EQ(Saved(data)["data"]["meetingPlace"], "Chapel");
}

TEST(EmergencyGM, AFileLockedAtTheSaveIsTriedFrameByFrameThenTheNoteShows) {
    {
        DataFolder data;
        PlanVisit v(data);
        // Taken after the visit has started, so only the save meets the lock and not the load.
        HeldFolderLock lock(data.file().parent_path());
        v.AddMember("Ana", "1");
        v.SaveAll();
        EXPECT_TRUE(v.EndPanel()) << "the end panel does not wait for the lock";
        EXPECT_EQ(v.Outcome(), SaveOutcome::Pending);
        // One second is well within the five the visit is willing to wait, so the save stays
        // pending and nothing is logged as an error.
        v.w.Advance(1.0);
        EXPECT_FALSE(fs::exists(data.file()));
        EXPECT_EQ(v.Errors(), 0);
        lock.Release();
        v.w.Step();
        EXPECT_EQ(v.Outcome(), SaveOutcome::Saved);
        EXPECT_EQ(SavedNames(data), (std::vector<std::string>{"Ana"}));
        EXPECT_EQ(v.Note(), nullptr);
    }
    DataFolder data;
    PlanVisit v(data);
    HeldFolderLock lock(data.file().parent_path());
    v.SaveAll();
    // Half a second before the limit the save is still pending. The next second carries it past:
    // with a patience of 5 s that is 4.5 s and then 5.5 s.
    v.w.Advance(EmergencyGM::kLockPatienceSeconds - 0.5);
    EXPECT_EQ(v.Outcome(), SaveOutcome::Pending);
    v.w.Advance(1.0);
    EXPECT_EQ(v.Outcome(), SaveOutcome::Failed);
    EXPECT_NE(v.Note(), nullptr);
    EXPECT_TRUE(v.LogMentions("not written: another game kept it locked for 5 s"));
    EXPECT_EQ(v.Errors(), 1) << "said once, not once a frame";
    lock.Release();
    // The folder is free again, but the visit must not write late, after the learner has been told
    // that the plan was not saved.
    v.w.Advance(1.0);
    EXPECT_FALSE(fs::exists(data.file())) << "given up for this visit";
}

TEST(EmergencyGM, AnotherGameSavingMeanwhileKeepsItsNewMembers) {
    DataFolder data;
    FirstVisit(data);
    PlanVisit v(data);
    ASSERT_TRUE(v.gmc().hasPlanData);
    {
        // The other game read the same plan, added a member and saved first.
        EmergencyPlanData other;
        // A second store on the same folder plays the other game. It runs after v has loaded, so v
        // holds an outdated plan with two members when its own save begins.
        SaveStore store(nullptr, data.root().string());
        ASSERT_TRUE(store.Load("data", kSaveFile, other));
        other.familyMembers.push_back({"Cy", "3"});
        other.familyMembers.push_back({"Dee", "4"});
        ASSERT_TRUE(store.Save("data", other, kSaveFile));
    }
    v.AddMember("Eli", "5");
    v.AddMember("cy ", "3");  // the same person the other game added
    v.TypeAddress("1 New St", "Bagong", "Makati");
    v.SaveAll();
    // The save has to read the file again and merge: Ana and Ben, then Cy and Dee from the other
    // game, then Eli. "cy " with 3 folds to the Cy already there. Writing the plan loaded at the
    // start would lose Cy and Dee.
    EXPECT_EQ(SavedNames(data), (std::vector<std::string>{"Ana Cruz", "Ben Cruz", "Cy", "Dee", "Eli"}));
    EXPECT_EQ(Saved(data)["data"]["fullAddress"], "1 New St Bagong Makati") << "this visit's answers win";
    // The merged list goes back into the visit as well, so memory and file agree.
    EXPECT_EQ(v.gmc().familyMembers.size(), 5u);
}

TEST(EmergencyGM, ThePlanFolderAndFileArePrivate) {
    DataFolder data;
    FirstVisit(data);
    struct stat st {};
    ASSERT_EQ(::stat(data.root().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries. Owner-only access is needed on
    // both folders and on the file, since the plan holds names, phone numbers and an address.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(data.file().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(data.file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(EmergencyGM, NothingOfThePlanReachesTheLog) {
    DataFolder data;
    // Short pieces of the answers are searched for, so a line that quotes only part of a name or
    // number is caught too.
    const std::vector<std::string> secrets = {"Ana Cruz", "0917",  "Mabini", "San Roque",
                                              "Quezon",   "Plaza", "Closet"};
    FirstVisit(data);
    // A second visit with a failing write and a third after the file went bad.
    FileCalls calls = FileCalls::System();
    // The write itself succeeds and making it lasting fails, so the save ends in an error that has
    // to be logged.
    calls.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    {
        PlanVisit v(data, calls);
        v.AddMember("Ana Cruz", "0917 123 4567");
        // The empty middle part also brings up the log line for an incomplete address, which must
        // not quote the parts that were typed.
        v.TypeAddress("12 Mabini St", "", "Quezon City");
        v.SaveAll();
        for (const auto& line : v.w.log().Lines())
            for (const auto& s : secrets) EXPECT_EQ(line.text.find(s), std::string::npos) << line.text;
        // With an empty log the loop above would pass without checking anything.
        EXPECT_FALSE(v.w.log().Lines().empty());
    }
    std::string text = data.Read(data.file());
    // The failed visit left the first plan in place. Half of its text is cut-off JSON that still
    // contains answers, which an error message about parsing could easily quote.
    data.Write(text.substr(0, text.size() / 2));
    PlanVisit v(data);
    EXPECT_TRUE(v.LogMentions("is not valid JSON"));
    for (const auto& line : v.w.log().Lines())
        for (const auto& s : secrets) EXPECT_EQ(line.text.find(s), std::string::npos) << line.text;
}

/// Keeps the paths `talvo check` would warn about.
class Warnings : public RuleReport {
  public:
    std::vector<std::string> paths;
    void Warning(const std::string& path, const std::string&, const std::string&) override {
        paths.push_back(path);
    }
    // Errors go into the same list as warnings, so an empty list means that neither was raised.
    void Error(const std::string& path, const std::string&, const std::string&) override {
        paths.push_back(path);
    }
    std::string Quote(const std::string& text) const override { return text; }
    // Scenes and answers are reported as present, so the test sees only what the rules say about
    // missing pieces, privacy and content type.
    bool HasScene(const std::string&) const override { return true; }
    bool Answers(const std::string&, const std::string&, AnswerRule) const override { return true; }
};

TEST(EmergencyGM, TheCheckWantsEveryPieceAndEveryPlanFieldPrivate) {
    DataFolder data;
    PlanVisit v(data);
    auto privateFields = [&](InputPrivacy privacy) {
        for (InputField* f :
             {v.street.get(), v.baranggay.get(), v.city.get(), v.meetingPlace.get(), v.kitLocation.get()})
            f->privacy = privacy;
        auto* member = v.gmc().memberGO->GetComponent<MemberDataHandler>();
        member->nameInputField->privacy = privacy;
        member->numberInputField->privacy = privacy;
        member->numberInputField->contentType = InputContentType::PhoneNumber;
    };
    privateFields(InputPrivacy::Private);
    Warnings none;
    // Each component has its own rules, so all three are run into one report.
    EmergencyGM::Rules(v.gmc(), none);
    AddressDataHandler::Rules(*v.address, none);
    MemberDataHandler::Rules(*v.gmc().memberGO->GetComponent<MemberDataHandler>(), none);
    // front() is evaluated only when the expectation fails, and then the list has at least one
    // path.
    EXPECT_TRUE(none.paths.empty()) << none.paths.front();

    privateFields(InputPrivacy::Recorded);
    // This has to follow privateFields, which sets the phone number type whatever privacy it is
    // given.
    v.gmc().memberGO->GetComponent<MemberDataHandler>()->numberInputField->contentType =
        InputContentType::Standard;
    v.gmc().memberGOView = v.gmc().memberGOViewParent;  // no labels on children 1 and 3
    v.gmc().kitLocationParent = nullptr;
    Warnings found;
    EmergencyGM::Rules(v.gmc(), found);
    AddressDataHandler::Rules(*v.address, found);
    MemberDataHandler::Rules(*v.gmc().memberGO->GetComponent<MemberDataHandler>(), found);
    // Paths in the step tree start at emergencySteps, while the two handlers name their own fields
    // directly. Only the presence of these paths is checked, so further warnings do not fail the
    // test.
    for (const char* path :
         {"/memberGOView", "/kitLocationParent", "/emergencySteps/2/MeetingStep/Place/privacy",
          "/emergencySteps/0/MembersStep/MemberEntryPrototype/Name/privacy", "/cityInputField/privacy",
          "/numberInputField/privacy", "/numberInputField/contentType"})
        EXPECT_NE(std::find(found.paths.begin(), found.paths.end(), path), found.paths.end()) << path;
}

}  // namespace
}  // namespace talvo::plan_test
