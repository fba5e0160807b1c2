#include "activities/emergency_plan/emergency_gm.h"

#include "activities/emergency_plan/address_data_handler.h"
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
    if (!node) return nullptr;
    if (Text* text = node->GetComponent<Text>()) return text;
    return node->GetComponentInChildren<Text>();
}

/// Where a copy of a template goes: under `parent` as it stands in the world, then at scale 1
/// and depth 0 there, shown (an inactive prototype in the scene works as a template too).
Node* PlaceCopy(World& world, const Node& original, Node* parent) {
    Node* copy = world.Instantiate(original, parent, Placement::KeepWorldPosition);
    if (!copy) return nullptr;
    copy->rect().localScale = {1, 1, 1};
    Vec3 position = copy->LocalPosition();
    position.z = 0;
    copy->SetLocalPosition(position);
    copy->SetActive(true);
    return copy;
}

}  // namespace

void EmergencyGM::Start() {
    ActivityStart::Begin(world(), finButton, welcomeManager);
    if (Node* fin = finButton.get())
        if (Button* button = fin->GetComponent<Button>())
            button->onClick.AddListener([] {
                if (GameManager::instance) GameManager::instance->LoadNextFlow();
            });
    LoadPlan();
    HideStepsPanel();
}

void EmergencyGM::LoadPlan() {
    SaveStore& store = world().System<SaveService>().store();
    if (!store.Exists(saveLoc)) return;
    EmergencyPlanData loaded;
    SaveStatus status = store.Load(kSaveKey, saveLoc, loaded);
    switch (status.code) {
        case SaveCode::Ok:
            UsePlan(loaded);
            return;
        case SaveCode::NoKey:
            LogInfo("No save files");
            return;
        case SaveCode::PartlyRead:
        case SaveCode::WrongShape: {
            // Not a plan this game can use: keep it aside, so that the new plan is not
            // written over the only copy of the old one.
            std::string aside;
            if (store.SetAside(saveLoc, &aside))
                LogError("Save file '" + saveLoc + "' does not hold a plan; kept as '" + aside +
                         "' and started afresh");
            return;
        }
        default:
            // The store has said what is wrong with the file, by its name; start afresh.
            return;
    }
}

void EmergencyGM::UsePlan(const EmergencyPlanData& plan) {
    planData = plan;
    hasPlanData = true;
    if (AddressDataHandler* address = addressDataHandler.get()) {
        address->street = plan.streetAddress;
        address->baranggay = plan.baranggayAddress;
        address->city = plan.cityAddress;
    }
    meetingPlaceText = plan.meetingPlace;
    kitLocationText = plan.emergencyKitLocation;
    familyMembers = plan.familyMembers;
    loadedMembers_ = familyMembers.size();
}

void EmergencyGM::ShowStepsPanel(int stepIndex) {
    Node* panel = emergencyPanel.get();
    if (!panel) {
        LogError("EmergencyGM: no emergencyPanel to show");
        return;
    }
    panel->SetActive(true);
    if (!panel->activeInHierarchy()) return;
    if (stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= emergencySteps.size() ||
        !emergencySteps[stepIndex]) {
        LogError("EmergencyGM: no step panel " + std::to_string(stepIndex) + " (emergencySteps holds " +
                 std::to_string(emergencySteps.size()) + ")");
        return;
    }
    emergencySteps[stepIndex]->SetActive(true);
}

void EmergencyGM::HideStepsPanel() {
    if (Node* panel = emergencyPanel.get()) panel->SetActive(false);
    for (auto& step : emergencySteps)
        if (step) step->SetActive(false);
}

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

void EmergencyGM::Update() {
    if (isMembersDone && isAddressDone && isKitDone && isLocationDone && !savingData) SavePlan();
}

void EmergencyGM::SavePlan() {
    savingData = true;
    AddressDataHandler* address = addressDataHandler.get();
    std::string street = address ? address->street : std::string();
    std::string city = address ? address->city : std::string();
    std::string baranggay = address ? address->baranggay : std::string();
    for (const auto& entry : _membs) {
        MemberDataHandler* member = entry ? entry->GetComponentInChildren<MemberDataHandler>() : nullptr;
        FamilyMember typed{member ? member->memberName : std::string(),
                           member ? member->memberNumber : std::string()};
        // A member typed again as already saved is kept once; untouched entries still count.
        bool again = false;
        if (!typed.fullName.empty() || !typed.number.empty())
            for (std::size_t i = 0; i < loadedMembers_ && !again; ++i)
                again =
                    familyMembers[i].fullName == typed.fullName && familyMembers[i].number == typed.number;
        if (!again) familyMembers.push_back(std::move(typed));
    }
    EmergencyPlanData plan;
    plan.meetingPlace = meetingPlaceText;
    plan.emergencyKitLocation = kitLocationText;
    plan.fullAddress = street + " " + baranggay + " " + city;
    plan.streetAddress = street;
    plan.baranggayAddress = baranggay;
    plan.cityAddress = city;
    plan.familyMembers = familyMembers;
    // A failed write is reported by the store, naming the file; the learner still ends here.
    world().System<SaveService>().store().Save(kSaveKey, plan, saveLoc);
    if (!EndPanel::Shown(world())) ShowEndPanel();
}

void EmergencyGM::ShowEndPanel() {
    EndPanel::Show(world());
}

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
    if (!gm.memberGOView || !LabelOf(gm.memberGOView->Child(1)) || !LabelOf(gm.memberGOView->Child(3)))
        report.Warning("/memberGOView",
                       "a member line with text labels on its children 1 and 3 (name, number)",
                       gm.memberGOView ? "a line without them" : "none");
    if (!gm.addressDataHandler)
        report.Warning("/addressDataHandler", "the address step's AddressDataHandler", "none");
    for (auto [view, field] : {std::pair{&gm.addressViewParent, "addressViewParent"},
                               {&gm.meetingPlaceParent, "meetingPlaceParent"},
                               {&gm.kitLocationParent, "kitLocationParent"}})
        if (!*view || !LabelOf((*view)->Child(0)))
            report.Warning(std::string("/") + field,
                           "a view whose first child has a text label for the answer",
                           *view ? "a view without one" : "none");
}

}  // namespace talvo
