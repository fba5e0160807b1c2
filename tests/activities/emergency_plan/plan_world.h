/*
 * Gives tests of the emergency plan a throwaway data folder and a scene wired by hand around
 * EmergencyGM. A test makes a DataFolder, may seed its save file, then constructs one or more
 * PlanVisits on it; what one visit saves is there for the next. Each visit registers types, the
 * note template, the save store and the flow before it loads the scene, and Build then fills the
 * Refs that the helpers use. Typing goes through the input fields, SaveAll stores the four steps,
 * and Listed, Shown, Note and Outcome read back the result. The folder has to outlive its visits,
 * because they receive only its path.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "activities/emergency_plan/address_data_handler.h"
#include "activities/emergency_plan/emergency_gm.h"
#include "activities/emergency_plan/emergency_plan_types.h"
#include "activities/emergency_plan/member_data_handler.h"
#include "activities/kit/end_panel_note.h"
#include "content/flow.h"
#include "flow/flow_types.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/save/save_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "services/service_types.h"
#include "support/activity_world.h"

namespace talvo::plan_test {

namespace fs = std::filesystem;

inline const char* kScene = "EmergencyPlan";
// Relative to DataFolder::root(), which file() puts in front of it.
inline const char* kSaveFile = "talvoSave/guest.json";

/// A private data folder for one test, removed after it.
class DataFolder {
  public:
    DataFolder() {
        // mkdtemp replaces the six trailing X characters in place, so it needs a writable string
        // that ends in them. On success templ holds the real folder name; on failure dir_ stays
        // empty.
        std::string templ = (fs::temp_directory_path() / "talvo_plan_XXXXXX").string();
        if (mkdtemp(templ.data())) dir_ = templ;
    }
    ~DataFolder() {
        // The error code overload reports a failed removal through ec instead of throwing a
        // filesystem error out of a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The constructor does not create this subfolder, so a new DataFolder starts without any save
    // folder. With a temporary folder /tmp/talvo_plan_ab12cd, root() is
    // /tmp/talvo_plan_ab12cd/data and file() is /tmp/talvo_plan_ab12cd/data/talvoSave/guest.json.
    fs::path root() const { return dir_ / "data"; }
    fs::path file() const { return root() / kSaveFile; }
    std::string Read(const fs::path& p) const {
        // A file that does not exist reads as an empty string, just like an empty file; use
        // Listing to tell them apart.
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& text) const {
        // The folders must exist before the stream opens, as ofstream creates files but not
        // directories. The temporary stream closes at the end of its statement, so the text is on
        // file before a visit is constructed.
        fs::create_directories(file().parent_path());
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With ec, a folder that does not exist gives an empty list instead of an exception.
        for (const auto& e : fs::directory_iterator(file().parent_path(), ec))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified, so sorting lets tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path dir_;
};

/// One visit of the emergency plan scene, built in code the way the demo scene is authored:
/// four step panels in one panel, a members step with entries, an address step with three
/// fields, meeting place and kit steps with one field each, and the views on the activity
/// screen. Each visit is a fresh run on the same data folder.
class PlanVisit : public ActivityWorld {
  public:
    Ref<EmergencyGM> plan;
    Ref<Node> panel;
    Ref<AddressDataHandler> address;
    Ref<InputField> street, baranggay, city, meetingPlace, kitLocation;
    // viewParent holds the lines that Listed reads, while membersLines is the separate hidden
    // placeholder node, despite its name. memberParent is the parent for the entries of the
    // members step.
    Ref<Node> memberParent, viewParent, membersLines, addressView, meetingView, kitView;
    const AudioClip* notSavedVoice = nullptr;

    explicit PlanVisit(const DataFolder& data, FileCalls calls = FileCalls::System())
        : ActivityWorld("science", 3) {
        // Load comes last, so the types, the note template, the save store and the selected flow
        // are all in place before Build makes the scene.
        RegisterEmergencyPlanTypes(types());
        // The note a failed save puts on the end panel, spoken.
        notSavedVoice = Clip(2.0);
        auto note = w->MakeDetachedNode("SaveFailedNote");
        note->AddComponent<EndPanelNote>().voice = notSavedVoice;
        w->AddTemplate("Prefabs/SaveFailedNote", std::move(note));
        // The store gets the root folder, not the save file's path. `calls` is handed on to it,
        // which lets a test put its own file operations in place of the system's.
        w->System<SaveService>().Use(std::make_unique<SaveStore>(&w->log(), data.root().string(), calls));
        flow_.gameCategory = "science";
        flow_.gameFlowIndex = 3;
        flow_.nameOfScenesInFlow = {kScene, kScene};
        gm->selectedFlow = &flow_;
        Load(kScene, [this](Node& root) { Build(w.world(), root); });
    }

    EmergencyGM& gmc() { return *plan; }
    bool EndPanel() { return w->FindWithTag("CongratulatoryPanel") != nullptr; }
    /// The not-saved note on the end panel, or null.
    Node* Note() {
        // This local hides the member `panel`, which is the steps panel. When there is no end
        // panel, the loop condition stops at once and the result is null.
        Node* panel = w->FindWithTag("CongratulatoryPanel");
        for (std::size_t i = 0; panel && i < panel->ChildCount(); ++i)
            if (panel->Child(i)->GetComponent<EndPanelNote>()) return panel->Child(i);
        return nullptr;
    }
    SaveOutcome Outcome() { return w->System<SaveService>().outcome(); }

    /// An entry added with AddMembers, typed with `name` and `number` (empty: left untouched).
    void AddMember(const std::string& name = "", const std::string& number = "") {
        plan->ShowStepsPanel(0);
        plan->AddMembers();
        // Relies on AddMembers putting the new entry at the back of _membs.
        Node* entry = plan->_membs.back().get();
        auto* member = entry->GetComponent<MemberDataHandler>();
        if (!name.empty()) member->nameInputField->SetText(name);
        if (!number.empty()) member->numberInputField->SetText(number);
    }
    void TypeAddress(const std::string& s, const std::string& b, const std::string& c) {
        // Unlike in AddMember, empty strings are typed too, so a test can clear a field by passing
        // "".
        street->SetText(s);
        baranggay->SetText(b);
        city->SetText(c);
    }
    /// Saves all four steps (typing nothing more) and runs the frame of the save check.
    void SaveAll() {
        plan->SaveMembers();
        plan->SaveAddress();
        plan->SaveMeetingPlace();
        plan->SaveEmergencyKit();
        w.Step();
    }
    /// The names and numbers listed on the activity screen.
    std::vector<std::string> Listed() {
        // Gives one "name|number" string per line. Children 1 and 3 are Name and Number in the
        // order Build gives the line prototype (Icon 0, Name 1, Dash 2, Number 3), so a part put
        // before them shifts both. Lines waiting to be destroyed are still children and are left
        // out.
        std::vector<std::string> out;
        for (const auto& line : viewParent->Children())
            if (!line->IsDestroyPending())
                out.push_back(line->Child(1)->GetComponent<Text>()->text + "|" +
                              line->Child(3)->GetComponent<Text>()->text);
        return out;
    }
    // Reads the "Answer" child that View creates first. It returns the text even while that child
    // is inactive, so it does not prove that the answer is visible.
    std::string Shown(const Ref<Node>& view) { return view->Child(0)->GetComponent<Text>()->text; }
    bool LogMentions(const std::string& part) {
        // A case-sensitive substring search over every logged line.
        for (const auto& line : w.log().Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

  private:
    // A member because gm keeps its address after the constructor has returned.
    ScriptableFlow flow_;

    Node& Add(World& world, const std::string& name, Node* parent) { return world.CreateNode(name, parent); }
    Node& AddHidden(World& world, const std::string& name, Node* parent) {
        Node& n = world.CreateNode(name, parent);
        n.SetActive(false);
        return n;
    }
    InputField& Field(World& world, const std::string& name, Node* parent) {
        Node& n = Add(world, name, parent);
        n.rect().sizeDelta = {600, 80};
        n.AddComponent<Image>();
        auto& field = n.AddComponent<InputField>();
        field.textComponent = &Add(world, "Text", &n).AddComponent<Text>();
        return field;
    }
    /// A view parent: a label child, then `extra` placeholder children.
    Node& View(World& world, const std::string& name, Node* parent, int extra) {
        Node& v = Add(world, name, parent);
        // Has to stay the first child, as Shown reads index 0. With `extra` 2 the children are
        // Answer, Line0 and Line1.
        AddHidden(world, "Answer", &v).AddComponent<Text>();
        for (int i = 0; i < extra; ++i) Add(world, "Line" + std::to_string(i), &v);
        return v;
    }

    void Build(World& world, Node& root) {
        fin->AddComponent<Image>();
        fin->AddComponent<Button>();

        // The activity screen.
        viewParent = &Add(world, "MemberLines", &root);
        membersLines = &AddHidden(world, "Placeholder", &root);
        Node& proto = AddHidden(world, "MemberLinePrototype", &root);
        for (const char* part : {"Icon", "Name", "Dash", "Number"})
            Add(world, part, &proto).AddComponent<Text>();
        addressView = &View(world, "AddressView", &root, 2);
        meetingView = &View(world, "MeetingView", &root, 3);
        kitView = &View(world, "KitView", &root, 3);

        // The step panels.
        panel = &Add(world, "StepsPanel", &root);
        Node& members = Add(world, "MembersStep", panel.get());
        memberParent = &Add(world, "Entries", &members);
        Node& entry = AddHidden(world, "MemberEntryPrototype", &members);
        auto& handler = entry.AddComponent<MemberDataHandler>();
        handler.nameInputField = &Field(world, "Name", &entry);
        handler.numberInputField = &Field(world, "Number", &entry);
        Node& addressStep = Add(world, "AddressStep", panel.get());
        auto& a = addressStep.AddComponent<AddressDataHandler>();
        // The handler and the visit share the same field, so text set by TypeAddress is what the
        // handler sees.
        street = a.streetInputField = &Field(world, "Street", &addressStep);
        baranggay = a.baranggayInputField = &Field(world, "Baranggay", &addressStep);
        city = a.cityInputField = &Field(world, "City", &addressStep);
        address = &a;
        Node& meetingStep = Add(world, "MeetingStep", panel.get());
        meetingPlace = &Field(world, "Place", &meetingStep);
        Node& kitStep = Add(world, "KitStep", panel.get());
        kitLocation = &Field(world, "Place", &kitStep);

        Node& activity = Add(world, "Activity", &root);
        auto& gmComponent = activity.AddComponent<EmergencyGM>();
        // The position in this list is the step's index: 0 members, 1 address, 2 meeting place, 3
        // kit. AddMember depends on it when it shows step 0.
        gmComponent.emergencySteps = {&members, &addressStep, &meetingStep, &kitStep};
        gmComponent.emergencyPanel = panel;
        gmComponent.memberGOView = &proto;
        gmComponent.memberGOViewParent = viewParent;
        gmComponent.memberGO = &entry;
        gmComponent.memberParent = memberParent;
        gmComponent.membersLines = membersLines;
        gmComponent.addressDataHandler = &a;
        gmComponent.addressViewParent = addressView;
        gmComponent.meetingPlaceParent = meetingView;
        gmComponent.kitLocationParent = kitView;
        plan = &gmComponent;
        // These two steps have no handler component, so their text reaches the manager through the
        // change event. The listeners outlive Build and therefore capture Refs by value, testing
        // both before use because a Ref turns false once its target is destroyed.
        Ref<EmergencyGM> self = &gmComponent;
        meetingPlace->onValueChanged.AddListener([self, f = meetingPlace] {
            if (self && f) self->OnChangeMeetingPlace(f->text);
        });
        kitLocation->onValueChanged.AddListener([self, f = kitLocation] {
            if (self && f) self->OnChangeKitLocation(f->text);
        });
    }
};

}  // namespace talvo::plan_test
