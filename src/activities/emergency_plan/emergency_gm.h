#pragma once

#include <string>
#include <vector>

#include "activities/emergency_plan/emergency_plan.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/save/save_status.h"

namespace talvo {

class RuleReport;
class Node;
class AddressDataHandler;
class MemberDataHandler;
class WelcomeManager;

/// The family emergency plan: four step panels (members, address, meeting place, kit
/// location) opened from the activity screen, each saved on its own and shown there; once all
/// four are saved the plan is written to the save file, once per visit, and the end panel
/// follows. A plan saved before is read back at the start and stands ready for steps saved
/// without typing.
///
/// The plan is the family's own (names, numbers, address): it is kept out of the log, out of
/// the reflected fields and out of every message; lines name the file only.
///
/// No frame waits for the save file's lock: a read or write that finds another game holding it
/// is tried again on the next frames (a write for up to 5 s). A write merges under the lock
/// with what the file holds then, so two games saving at once both keep their new members.
/// When the plan cannot be written the end panel carries the note `saveFailedNote` (a
/// template of the pack, with its words and voice).
class EmergencyGM : public Component {
  public:
    static constexpr const char* kSaveKey = "data";

    std::vector<Ref<Node>> emergencySteps;
    Ref<Node> emergencyPanel;
    Ref<Node> memberGOView;
    Ref<Node> memberGOViewParent;
    Ref<Node> memberGO;
    Ref<Node> memberParent;
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;
    Ref<Node> membersLines;
    std::vector<Ref<Node>> _membs;
    std::vector<FamilyMember> familyMembers;
    Ref<AddressDataHandler> addressDataHandler;
    Ref<Node> addressViewParent;
    Ref<Node> meetingPlaceParent;
    Ref<Node> kitLocationParent;
    std::string meetingPlaceText;
    std::string kitLocationText;
    bool isMembersDone = false;
    bool isAddressDone = false;
    bool isKitDone = false;
    bool isLocationDone = false;
    EmergencyPlanData planData;
    bool hasPlanData = false;  // planData holds a plan read from the save file
    std::string saveLoc = "talvoSave/guest.json";
    bool savingData = false;
    std::string saveFailedNote = "Prefabs/SaveFailedNote";

    /// How long a write waits, frame after frame, for another game's lock.
    static constexpr double kLockPatienceSeconds = 5.0;

    void Start() override;
    /// The save check: writes the plan at the first frame all four steps are saved.
    void Update() override;

    void ShowStepsPanel(int stepIndex);
    void HideStepsPanel();
    void AddMembers();
    void SaveMembers();
    void SaveAddress();
    void SaveMeetingPlace();
    void SaveEmergencyKit();
    void OnChangeMeetingPlace(std::string text) { meetingPlaceText = std::move(text); }
    void OnChangeKitLocation(std::string text) { kitLocationText = std::move(text); }

    /// What `talvo check` warns about: the pieces the plan needs, and its fields kept private.
    static void Rules(const EmergencyGM& component, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("emergencySteps", emergencySteps);
        v("emergencyPanel", emergencyPanel);
        v("memberGOView", memberGOView);
        v("memberGOViewParent", memberGOViewParent);
        v("memberGO", memberGO);
        v("memberParent", memberParent);
        v("finButton", finButton);
        v("welcomeManager", welcomeManager);
        v("membersLines", membersLines);
        v("addressDataHandler", addressDataHandler);
        v("addressViewParent", addressViewParent);
        v("meetingPlaceParent", meetingPlaceParent);
        v("kitLocationParent", kitLocationParent);
        v("isMembersDone", isMembersDone);
        v("isAddressDone", isAddressDone);
        v("isKitDone", isKitDone);
        v("isLocationDone", isLocationDone);
        v("saveLoc", saveLoc);
        v("savingData", savingData);
        v("saveFailedNote", saveFailedNote);
    }
    template <class M>
    static void Methods(M& m) {
        m("ShowStepsPanel", &EmergencyGM::ShowStepsPanel);
        m("HideStepsPanel", &EmergencyGM::HideStepsPanel);
        m("AddMembers", &EmergencyGM::AddMembers);
        m("SaveMembers", &EmergencyGM::SaveMembers);
        m("SaveAddress", &EmergencyGM::SaveAddress);
        m("SaveMeetingPlace", &EmergencyGM::SaveMeetingPlace);
        m("SaveEmergencyKit", &EmergencyGM::SaveEmergencyKit);
        m("OnChangeMeetingPlace", &EmergencyGM::OnChangeMeetingPlace);
        m("OnChangeKitLocation", &EmergencyGM::OnChangeKitLocation);
    }

  private:
    /// False when another game held the file: try again on a later frame.
    bool LoadPlan();
    void UsePlan(const EmergencyPlanData& plan);
    void SavePlan();
    void WritePlan();
    void MergeInto(EmergencyPlanData& plan, SaveCode found) const;
    void MembersViewOnly(const std::string& name, const std::string& number);
    void ShowSavedText(const Ref<Node>& parent, const std::string& text, std::size_t firstHidden,
                       const char* what);
    void ShowEndPanel();

    bool loadPending_ = false;           // the plan is still to be read (the file was locked)
    bool writePending_ = false;          // the plan is still to be written (the file was locked)
    double writeWaited_ = 0;             // seconds the write has waited for the lock
    EmergencyPlanData visit_;            // this visit's answers, taken at the save check
    std::vector<FamilyMember> entries_;  // this visit's member entries, taken at the save check
};

}  // namespace talvo
