/*
 * Gathers a family's emergency plan step by step, shows the saved answers on the main view and
 * merges them into one save file. Start tries to read an earlier plan. The four Save methods of
 * the steps put their answers on view and set a done flag, and Update watches those flags. Once
 * the four are set, SavePlan takes a snapshot of the answers, shows the end panel and starts the
 * write. Both the read and the write can meet a file locked by another game, so Update repeats
 * them from frame to frame until they are settled.
 */
#include "activities/emergency_plan/emergency_gm.h"

#include "activities/emergency_plan/address_data_handler.h"
#include "activities/emergency_plan/family_member_list.h"
#include "activities/emergency_plan/member_data_handler.h"
#include "activities/emergency_plan/plan_field_rules.h"
#include "activities/kit/activity_start.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/welcome_manager.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/core/rule_report.h"
#include "platform/save/save_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

/// The label of a view line's child: on the child itself or below it.
Text* LabelOf(Node* node) {
    // Null gives null back, so callers can pass the result of a child lookup straight in.
    if (!node) return nullptr;
    if (Text* text = node->GetComponent<Text>()) return text;
    return node->GetComponentInChildren<Text>();
}

/// Where a copy of a template goes: under `parent` as it stands in the world, then at scale 1
/// and depth 0 there, shown (an inactive prototype in the scene works as a template too).
Node* PlaceCopy(World& world, const Node& original, Node* parent) {
    Node* copy = world.Instantiate(original, parent, Placement::KeepWorldPosition);
    if (!copy) return nullptr;
    // Keeping the world position can leave the copy with a local scale and depth that make up for
    // the parent's, so both are reset after it has been placed under the parent.
    copy->rect().localScale = {1, 1, 1};
    Vec3 position = copy->LocalPosition();
    position.z = 0;
    copy->SetLocalPosition(position);
    copy->SetActive(true);
    return copy;
}

}  // namespace

// Clears the last save outcome before the plan is read, so that the result of an earlier visit
// does not linger. A locked file leaves loadPending_ set, and Update carries on with the read.
void EmergencyGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    if (Node* fin = finButton.get())
        if (Button* button = fin->GetComponent<Button>())
            button->onClick.AddListener([] {
                // The manager is looked up at the click and not captured here, so the listener
                // holds no pointer that could go stale.
                if (GameManager::instance) GameManager::instance->LoadNextFlow();
            });
    world().System<SaveService>().SetOutcome(SaveOutcome::None);
    loadPending_ = !LoadPlan();
    HideStepsPanel();
}

// True means the question is settled, not that a plan was found: a missing file, a missing key and
// an unusable plan also give true. False means that the file is locked and the call has to be
// repeated.
bool EmergencyGM::LoadPlan() {
    SaveStore& store = world().System<SaveService>().store();
    if (!store.Exists(saveLoc)) return true;
    EmergencyPlanData loaded;
    SaveStatus status = store.Load(kSaveKey, saveLoc, loaded);
    switch (status.code) {
        case SaveCode::Ok:
            UsePlan(loaded);
            return true;
        case SaveCode::NoKey:
            LogInfo("No save files");
            return true;
        case SaveCode::Busy:
            return false;
        case SaveCode::PartlyRead:
        case SaveCode::WrongShape: {
            // Not a plan this game can use: keep it aside, so that the new plan is not
            // written over the only copy of the old one.
            std::string aside;
            SaveStatus moved = store.SetAside(saveLoc, &aside);
            // The file could be read but not moved yet. Returning false repeats the whole load
            // later, so the old plan still gets its chance to be put aside.
            if (moved.code == SaveCode::Busy) return false;
            if (moved)
                LogError("Save file '" + saveLoc + "' does not hold a plan; kept as '" + aside +
                         "' and started afresh");
            return true;
        }
        default:
            // The store has said what is wrong with the file, by its name; start afresh.
            return true;
    }
}

// Offers the loaded answers to the steps. A field that already has text keeps it: with a typed
// street and an empty city, the street stays as typed and the city comes from the file.
void EmergencyGM::UsePlan(const EmergencyPlanData& plan) {
    planData = plan;
    hasPlanData = true;
    // A plan read late (the file was locked at the start) leaves what was typed since.
    auto ready = [](std::string& answer, const std::string& loaded) {
        if (answer.empty()) answer = loaded;
    };
    if (AddressDataHandler* address = addressDataHandler.get()) {
        ready(address->street, plan.streetAddress);
        ready(address->baranggay, plan.baranggayAddress);
        ready(address->city, plan.cityAddress);
    }
    ready(meetingPlaceText, plan.meetingPlace);
    ready(kitLocationText, plan.emergencyKitLocation);
    // The list can be replaced whole, because members entered in this visit live in _membs and are
    // joined to it in MergeInto.
    familyMembers = plan.familyMembers;
}

// Opens one step, counted from 0. The common panel is switched on first; the step is left alone if
// the index is out of range or its slot is empty.
void EmergencyGM::ShowStepsPanel(int stepIndex) {
    Node* panel = emergencyPanel.get();
    if (!panel) {
        LogError("EmergencyGM: no emergencyPanel to show");
        return;
    }
    panel->SetActive(true);
    // Still inactive after SetActive means that a node above the panel is off, so the step could
    // not be seen anyway.
    if (!panel->activeInHierarchy()) return;
    if (stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= emergencySteps.size() ||
        !emergencySteps[stepIndex]) {
        LogError("EmergencyGM: no step panel " + std::to_string(stepIndex) + " (emergencySteps holds " +
                 std::to_string(emergencySteps.size()) + ")");
        return;
    }
    emergencySteps[stepIndex]->SetActive(true);
}

// The steps are switched off one by one as well as the panel; otherwise the next ShowStepsPanel
// would bring back the earlier step beside the new one.
void EmergencyGM::HideStepsPanel() {
    if (Node* panel = emergencyPanel.get()) panel->SetActive(false);
    for (auto& step : emergencySteps)
        if (step) step->SetActive(false);
}

// Adds one blank entry for the learner to fill in. Its node is kept in _membs, from which
// SaveMembers and SavePlan later read the name and number, in the order the entries were added.
void EmergencyGM::AddMembers() {
    if (!memberGO || !memberParent) {
        LogError("EmergencyGM: no memberGO or memberParent; no member entry added");
        return;
    }
    Node* entry = PlaceCopy(world(), *memberGO, memberParent.get());
    if (!entry) return;
    if (!entry->GetComponentInChildren<MemberDataHandler>())
        LogError("EmergencyGM: memberGO has no MemberDataHandler; the entry saves an empty member");
    _membs.push_back(entry);
}

// Rebuilds the member lines from _membs, so saving the step again does not double them: after two
// entries and then a third, the two old lines go and three new ones come. Members read from the
// file are not listed here. The step counts as done even with no entry.
void EmergencyGM::SaveMembers() {
    isMembersDone = true;
    if (!_membs.empty()) {
        if (membersLines) membersLines->SetActive(false);
        if (Node* parent = memberGOViewParent.get()) {
            // Copy the list first: Destroy detaches each child at once.
            std::vector<Node*> old;
            for (const auto& child : parent->Children()) old.push_back(child.get());
            for (Node* child : old) world().Destroy(child);
        }
        for (const auto& entry : _membs) {
            MemberDataHandler* member = entry ? entry->GetComponentInChildren<MemberDataHandler>() : nullptr;
            MembersViewOnly(member ? member->memberName : std::string(),
                            member ? member->memberNumber : std::string());
        }
    } else if (membersLines) {
        membersLines->SetActive(true);
    }
    HideStepsPanel();
}

// Adds one line to the view. The template's child 1 takes the name and child 3 the number; if one
// label is missing, the other is still filled.
void EmergencyGM::MembersViewOnly(const std::string& name, const std::string& number) {
    if (!memberGOView || !memberGOViewParent) {
        LogError("EmergencyGM: no memberGOView or memberGOViewParent; the member is not listed");
        return;
    }
    Node* line = PlaceCopy(world(), *memberGOView, memberGOViewParent.get());
    if (!line) return;
    Text* nameLabel = LabelOf(line->Child(1));
    Text* numberLabel = LabelOf(line->Child(3));
    if (!nameLabel || !numberLabel)
        LogError("EmergencyGM: memberGOView needs text labels on its children 1 and 3");
    if (nameLabel) nameLabel->text = name;
    if (numberLabel) numberLabel->text = number;
}

// Puts the answer on the view's first child and hides the children from firstHidden on. With 1 the
// first child alone stays; with 2 child 1 is left as it stands too.
void EmergencyGM::ShowSavedText(const Ref<Node>& parent, const std::string& text, std::size_t firstHidden,
                                const char* what) {
    Node* view = parent.get();
    Node* first = view ? view->Child(0) : nullptr;
    if (!first) {
        LogError(std::string("EmergencyGM: ") + what + " has no child to show the answer");
        return;
    }
    if (Text* label = LabelOf(first)) label->text = text;
    first->SetActive(true);
    for (std::size_t i = firstHidden; i < view->ChildCount(); ++i) view->Child(i)->SetActive(false);
}

// An address with a blank piece is not put on view, yet the step counts as done and SavePlan takes
// the pieces that were typed.
void EmergencyGM::SaveAddress() {
    isAddressDone = true;
    AddressDataHandler* address = addressDataHandler.get();
    std::string street = address ? address->street : std::string();
    std::string baranggay = address ? address->baranggay : std::string();
    std::string city = address ? address->city : std::string();
    if (street.empty() || baranggay.empty() || city.empty())
        LogInfo("incomplete addreass");
    else
        ShowSavedText(addressViewParent, street + " " + baranggay + " " + city, 1, "addressViewParent");
    HideStepsPanel();
}

// A blank answer leaves the view unchanged but still completes the step, so the learner can finish
// without it.
void EmergencyGM::SaveMeetingPlace() {
    isLocationDone = true;
    if (!meetingPlaceText.empty())
        ShowSavedText(meetingPlaceParent, meetingPlaceText, 2, "meetingPlaceParent");
    HideStepsPanel();
}

void EmergencyGM::SaveEmergencyKit() {
    isKitDone = true;
    if (!kitLocationText.empty()) ShowSavedText(kitLocationParent, kitLocationText, 2, "kitLocationParent");
    HideStepsPanel();
}

// The load comes before the save check, so a file unlocked in this very frame fills the blank
// answers before SavePlan reads them. Once savingData is set, loading stops and MergeInto takes
// over the saved plan instead.
void EmergencyGM::Update() {
    if (loadPending_ && !savingData) loadPending_ = !LoadPlan();
    if (isMembersDone && isAddressDone && isKitDone && isLocationDone && !savingData) {
        SavePlan();
    } else if (writePending_) {
        // Time is added before the attempt, so the one that reaches the limit is still made and
        // then decides between success and giving up. SavePlan makes the first attempt itself, and
        // the repeats start a frame later.
        writeWaited_ += world().clock().deltaTime();
        WritePlan();
    }
}

// Freezes the visit in visit_ and entries_, so typing that goes on while the file is locked does
// not change what is written. Setting savingData first keeps Update from coming here again in the
// next frame.
void EmergencyGM::SavePlan() {
    savingData = true;
    AddressDataHandler* address = addressDataHandler.get();
    visit_ = {};
    visit_.meetingPlace = meetingPlaceText;
    visit_.emergencyKitLocation = kitLocationText;
    visit_.streetAddress = address ? address->street : std::string();
    visit_.baranggayAddress = address ? address->baranggay : std::string();
    visit_.cityAddress = address ? address->city : std::string();
    entries_.clear();
    for (const auto& entry : _membs) {
        MemberDataHandler* member = entry ? entry->GetComponentInChildren<MemberDataHandler>() : nullptr;
        entries_.push_back(
            {member ? member->memberName : std::string(), member ? member->memberNumber : std::string()});
    }
    // The panel has to be up before the write, because a failed write adds its note to it.
    if (!EndPanel::Shown(world())) ShowEndPanel();
    writeWaited_ = 0;
    WritePlan();
}

// Builds the plan to write. On entry plan holds what the store found in the file, on return the
// merged result. The method is const and copies visit_, so a repeated attempt starts from the same
// snapshot.
void EmergencyGM::MergeInto(EmergencyPlanData& plan, SaveCode found) const {
    // What the file holds now is the base: another game may have added members since this
    // visit read it.
    const bool filePlan = found == SaveCode::Ok || found == SaveCode::PartlyRead;
    // Without a usable plan in the file, the members read at the start are the base, so they
    // survive if the file has gone since. Suppose 2 were read and 1 was entered: the entry is
    // appended to those 2.
    std::vector<FamilyMember> members = filePlan ? plan.familyMembers : familyMembers;
    for (const auto& entry : entries_) FamilyMemberList::Append(members, entry);
    EmergencyPlanData merged = visit_;
    // If the plan was read in this visit, UsePlan has already offered its answers to the steps, so
    // an answer that is blank now is written blank.
    if (filePlan && !hasPlanData) {
        // Never read in this visit: a step saved without typing keeps the saved answer.
        auto keep = [](std::string& answer, const std::string& saved) {
            if (answer.empty()) answer = saved;
        };
        keep(merged.meetingPlace, plan.meetingPlace);
        keep(merged.emergencyKitLocation, plan.emergencyKitLocation);
        keep(merged.streetAddress, plan.streetAddress);
        keep(merged.baranggayAddress, plan.baranggayAddress);
        keep(merged.cityAddress, plan.cityAddress);
    }
    // Joined after the saved pieces have been filled in, so that the full address agrees with its
    // three parts.
    merged.fullAddress = merged.streetAddress + " " + merged.baranggayAddress + " " + merged.cityAddress;
    merged.familyMembers = std::move(members);
    plan = std::move(merged);
}

// Makes one attempt to write. The merge runs inside the store's Update, on the plan found there,
// and the outcome ends as Saved, Pending or Failed.
void EmergencyGM::WritePlan() {
    SaveService& saves = world().System<SaveService>();
    EmergencyPlanData plan;
    SaveStatus status =
        saves.store().Update(kSaveKey, saveLoc, plan, [&](SaveCode found) { MergeInto(plan, found); });
    if (status) {
        // Takes over the merged list, including members that another game had added to the file.
        familyMembers = plan.familyMembers;
        writePending_ = false;
        saves.SetOutcome(SaveOutcome::Saved);
        return;
    }
    // Keeps the attempt alive while the lock lasts and patience is left; writePending_ is what
    // makes Update call again.
    if (status.code == SaveCode::Busy && writeWaited_ < kLockPatienceSeconds) {
        writePending_ = true;
        saves.SetOutcome(SaveOutcome::Pending);
        return;
    }
    if (status.code == SaveCode::Busy)
        LogError("Save file '" + saveLoc + "' not written: another game kept it locked for " +
                 std::to_string(static_cast<int>(kLockPatienceSeconds)) + " s");
    // Any other failure the store has logged, naming the file; the learner is told on the panel.
    writePending_ = false;
    saves.SetOutcome(SaveOutcome::Failed);
    EndPanel::AddNote(world(), saveFailedNote);
}

void EmergencyGM::ShowEndPanel() {
    EndPanel::Show(world());
}

// Checks the scene for the pieces that the methods above need, so that a gap shows up before a
// learner meets it as a logged error or a missing line.
void EmergencyGM::Rules(const EmergencyGM& gm, RuleReport& report) {
    report.NeedFirst(gm.emergencySteps, "emergencySteps", "the step panels");
    for (std::size_t i = 0; i < gm.emergencySteps.size(); ++i) {
        std::string path = "/emergencySteps/" + std::to_string(i);
        if (!gm.emergencySteps[i])
            report.Warning(path, "a step panel", "none");
        else
            PlanFieldRules::PrivateFieldsUnder(gm.emergencySteps[i].get(), path, report);
    }
    auto need = [&](const Ref<Node>& node, const char* field, const char* what) {
        if (!node) report.Warning(std::string("/") + field, what, "none");
    };
    need(gm.emergencyPanel, "emergencyPanel", "the panel that holds the step panels");
    need(gm.memberGOViewParent, "memberGOViewParent", "the parent of the member lines");
    need(gm.memberParent, "memberParent", "the parent of the member entries");
    need(gm.membersLines, "membersLines", "the placeholder shown while no member is listed");
    if (!gm.memberGO)
        report.Warning("/memberGO", "a member entry with a MemberDataHandler", "none");
    else if (!gm.memberGO->GetComponentInChildren<MemberDataHandler>())
        report.Warning("/memberGO", "a member entry with a MemberDataHandler", "an entry without one");
    // These are the children that MembersViewOnly fills, so the two numbers have to change in both
    // places together.
    if (!gm.memberGOView || !LabelOf(gm.memberGOView->Child(1)) || !LabelOf(gm.memberGOView->Child(3)))
        report.Warning("/memberGOView",
                       "a member line with text labels on its children 1 and 3 (name, number)",
                       gm.memberGOView ? "a line without them" : "none");
    if (!gm.addressDataHandler)
        report.Warning("/addressDataHandler", "the address step's AddressDataHandler", "none");
    // ShowSavedText writes to the first child of these three views, so a label is looked for there
    // and nowhere else.
    for (auto [view, field] : {std::pair{&gm.addressViewParent, "addressViewParent"},
                               {&gm.meetingPlaceParent, "meetingPlaceParent"},
                               {&gm.kitLocationParent, "kitLocationParent"}})
        if (!*view || !LabelOf((*view)->Child(0)))
            report.Warning(std::string("/") + field,
                           "a view whose first child has a text label for the answer",
                           *view ? "a view without one" : "none");
}

}  // namespace talvo
