// The walkthrough's emergency-plan learner. On a first visit (no plan saved) it fills all four
// steps by typing, a phone number with a letter the field drops among them, and checks the
// saved file; on a later visit it saves the steps without typing, sees the saved answers on the
// screen, adds one member and checks that the loaded members come first. Out through the end
// panel either way. The saves go to a folder of the walkthrough's own.

#include "app/walkthrough/emergency_plan_strategy.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "activities/emergency_plan/emergency_gm.h"
#include "activities/emergency_plan/emergency_plan.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/save/save_service.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace talvo {

namespace {

namespace fs = std::filesystem;

/// A data folder for the walkthrough's plans, removed when the tests end.
class PlanFolder {
  public:
    // mkdtemp writes the final name over the X characters in place, which is why it is given the
    // string's own buffer. dir_ is set only when the folder was made.
    PlanFolder() {
        std::string templ = (fs::temp_directory_path() / "talvo_walk_plan_XXXXXX").string();
        if (mkdtemp(templ.data())) dir_ = templ;
    }
    // The error_code form of remove_all is used because an exception must not leave a destructor.
    // With an empty dir_ nothing is removed.
    ~PlanFolder() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    std::string root() const { return dir_ + "/data"; }

  private:
    std::string dir_;
};

// Made on first use and kept until the process ends. Visits in one run therefore share the folder,
// and the plan saved by the first is what sends the next one into LaterVisit.
PlanFolder& Folder() {
    static PlanFolder folder;
    return folder;
}

// Paths start at the canvas, for example "Card1/Pencil". The result may be a node that is hidden,
// so callers that care about visibility test activeInHierarchy themselves.
Node* At(Learner& learner, const std::string& path) {
    Node* canvas = learner.world().FindWithTag("GameCanvas");
    return canvas ? canvas->Find(path) : nullptr;
}

/// Taps the field and types into it, as a learner at the keyboard.
bool TypeInto(Learner& learner, Node* field, const std::string& text) {
    if (!field || !learner.Tap(field)) return false;
    InputField* input = field->GetComponent<InputField>();
    // The text is sent to the event system and not to this field, so the field must hold the focus
    // first; otherwise the typing would not be meant for it.
    if (!input || !input->isFocused()) return false;
    learner.world().System<EventSystem>().TextInput(text);
    learner.Step();
    return true;
}

// The "(hidden)" result keeps an answer that is not on the screen apart from one that is shown but
// empty, so a comparison fails with a readable reason.
std::string ShownText(Learner& learner, const std::string& view) {
    Node* answer = At(learner, view + "/Answer");
    if (!answer || !answer->activeInHierarchy()) return "(hidden)";
    return answer->GetComponent<Text>()->text;
}

/// Opens step k from its card's pencil.
bool Open(Learner& learner, int k, const char* step) {
    // Steps are counted from 0 and cards from 1: k = 0 taps "Card1/Pencil". The caller must pass
    // the step name that belongs to that card, since the wait looks for that step.
    if (!learner.Tap(At(learner, "Card" + std::to_string(k + 1) + "/Pencil"))) return false;
    return learner.WaitFor(
        [&] { return At(learner, std::string("StepsPanel/") + step)->activeInHierarchy(); }, 2);
}

// True says the button was tapped, not that anything was stored. What was saved is checked on the
// card or in the file.
bool Save(Learner& learner, const char* step) {
    return learner.Tap(At(learner, std::string("StepsPanel/") + step + "/SaveButton"));
}

/// The entry added last in the members step.
Node* LastEntry(Learner& learner) {
    Node* entries = At(learner, "StepsPanel/MembersStep/Entries");
    if (!entries || entries->ChildCount() == 0) return nullptr;
    // New entries are recognised by being the last child, so this has to be asked right after the
    // add button, before another entry is added.
    return entries->Child(entries->ChildCount() - 1);
}

std::vector<std::string> Listed(Learner& learner) {
    std::vector<std::string> out;
    Node* lines = At(learner, "Card1/MembersView/MemberLines");
    if (!lines) return out;
    // Child 1 of a line holds the name and child 3 the number, hence the demand for more than
    // three children. Lines waiting to be destroyed are left out, as they would otherwise appear
    // next to the ones that replaced them.
    for (const auto& line : lines->Children())
        if (!line->IsDestroyPending() && line->ChildCount() > 3)
            out.push_back(line->Child(1)->GetComponent<Text>()->text + " | " +
                          line->Child(3)->GetComponent<Text>()->text);
    return out;
}

std::string AddMember(Learner& learner, const std::string& name, const std::string& number) {
    if (!learner.Tap(At(learner, "StepsPanel/MembersStep/AddButton")))
        return "the add button could not be tapped";
    learner.Step();
    Node* entry = LastEntry(learner);
    if (!entry) return "no member entry was added";
    if (!TypeInto(learner, entry->Find("NameField"), name)) return "the name field took no typing";
    if (!TypeInto(learner, entry->Find("NumberField"), number)) return "the number field took no typing";
    return "";
}

// The order of the steps matters: the file must still be absent after three saves and present
// after the fourth. Failed gestures end the visit with a message, while wrong contents are
// recorded by EXPECT and the visit goes on.
std::string FirstVisit(Learner& learner, SaveStore& store) {
    if (!Open(learner, 0, "MembersStep")) return "the members step did not open";
    if (auto e = AddMember(learner, "Ana Cruz", "0917 123 4567"); !e.empty()) return e;
    // The number field drops what is not a digit, space, "+", "-" or a parenthesis.
    if (auto e = AddMember(learner, "Lito Cruz", "+63 (2) 8123-45x67"); !e.empty()) return e;
    if (!Save(learner, "MembersStep")) return "the members step could not be saved";
    EXPECT_EQ(Listed(learner),
              (std::vector<std::string>{"Ana Cruz | 0917 123 4567", "Lito Cruz | +63 (2) 8123-4567"}));

    if (!Open(learner, 1, "AddressStep")) return "the address step did not open";
    // The three fields are joined with single spaces into the full address, which both the card
    // and the saved plan are checked against. The first field that takes no typing ends the chain.
    if (!TypeInto(learner, At(learner, "StepsPanel/AddressStep/StreetField"), "12 Mabini Street") ||
        !TypeInto(learner, At(learner, "StepsPanel/AddressStep/BaranggayField"), "San Roque") ||
        !TypeInto(learner, At(learner, "StepsPanel/AddressStep/CityField"), "Quezon City"))
        return "the address fields took no typing";
    if (!Save(learner, "AddressStep")) return "the address step could not be saved";
    EXPECT_EQ(ShownText(learner, "Card2/AddressView"), "12 Mabini Street San Roque Quezon City");

    if (!Open(learner, 2, "MeetingStep")) return "the meeting step did not open";
    if (!TypeInto(learner, At(learner, "StepsPanel/MeetingStep/PlaceField"), "The covered court"))
        return "the meeting place field took no typing";
    if (!Save(learner, "MeetingStep")) return "the meeting step could not be saved";
    EXPECT_EQ(ShownText(learner, "Card3/MeetingView"), "The covered court");
    EXPECT_FALSE(store.Exists(EmergencyPlanStrategy::kSaveFile)) << "three steps saved write nothing";

    if (!Open(learner, 3, "KitStep")) return "the kit step did not open";
    if (!TypeInto(learner, At(learner, "StepsPanel/KitStep/PlaceField"), "Under the stairs"))
        return "the kit field took no typing";
    if (!Save(learner, "KitStep")) return "the kit step could not be saved";
    learner.Step();

    EmergencyPlanData plan;
    // The plan is read back from the file, so these checks cover what was stored and not merely
    // what the cards display.
    SaveStatus loaded = store.Load("data", EmergencyPlanStrategy::kSaveFile, plan);
    if (!loaded) return "the plan was not saved: " + loaded.error;
    EXPECT_EQ(plan.meetingPlace, "The covered court");
    EXPECT_EQ(plan.emergencyKitLocation, "Under the stairs");
    EXPECT_EQ(plan.fullAddress, "12 Mabini Street San Roque Quezon City");
    EXPECT_EQ(plan.cityAddress, "Quezon City");
    EXPECT_EQ(plan.familyMembers.size(), 2u);
    // EXPECT_EQ does not stop the function, so the size is tested again before the second member
    // is read; a shorter list would be read past its end.
    if (plan.familyMembers.size() == 2) {
        EXPECT_EQ(plan.familyMembers[1].number, "+63 (2) 8123-4567");
    }
    return "";
}

// The plan in before was loaded ahead of the visit's first save, so it remains the measure for the
// cards and for the file written at the end.
std::string LaterVisit(Learner& learner, SaveStore& store, const EmergencyPlanData& before) {
    // Saved without typing, each step shows what was saved before.
    if (!Open(learner, 1, "AddressStep") || !Save(learner, "AddressStep")) return "the address step failed";
    EXPECT_EQ(ShownText(learner, "Card2/AddressView"), before.fullAddress);
    if (!Open(learner, 2, "MeetingStep") || !Save(learner, "MeetingStep")) return "the meeting step failed";
    EXPECT_EQ(ShownText(learner, "Card3/MeetingView"), before.meetingPlace);
    EXPECT_EQ(At(learner, "StepsPanel/MeetingStep/PlaceField")->GetComponent<InputField>()->text, "")
        << "the saved answer stands ready; it is not typed into the field";
    if (!Open(learner, 0, "MembersStep")) return "the members step did not open";
    // A number no loaded member has (the same name and number again would be kept once).
    const std::string number = "0918 765 " + std::to_string(4000 + before.familyMembers.size());
    // With two loaded members the number is "0918 765 4002". The visit after that finds three and
    // uses 4003, so repeated visits keep adding distinct members.
    if (auto e = AddMember(learner, "Lola Nena", number); !e.empty()) return e;
    if (!Save(learner, "MembersStep")) return "the members step could not be saved";
    // The card is expected to list just the member entered in this visit, although the file keeps
    // the loaded ones as well.
    EXPECT_EQ(Listed(learner), (std::vector<std::string>{"Lola Nena | " + number}));
    if (!Open(learner, 3, "KitStep") || !Save(learner, "KitStep")) return "the kit step failed";
    EXPECT_EQ(ShownText(learner, "Card4/KitView"), before.emergencyKitLocation);
    learner.Step();

    EmergencyPlanData plan;
    if (!store.Load("data", EmergencyPlanStrategy::kSaveFile, plan)) return "the plan was not saved again";
    EXPECT_EQ(plan.familyMembers.size(), before.familyMembers.size() + 1);
    // The new member is expected at the back, after the loaded ones in their old order. The guard
    // keeps the index within the list when the size check has already failed.
    if (plan.familyMembers.size() == before.familyMembers.size() + 1) {
        for (std::size_t i = 0; i < before.familyMembers.size(); ++i)
            EXPECT_EQ(plan.familyMembers[i].fullName, before.familyMembers[i].fullName)
                << "loaded members first";
        EXPECT_EQ(plan.familyMembers.back().fullName, "Lola Nena");
    }
    // The address step was saved with nothing typed, so the old address must come through
    // unchanged and not be overwritten by empty fields.
    EXPECT_EQ(plan.fullAddress, before.fullAddress);
    return "";
}

// Ties the public Visit function to the registry, so the walkthrough and a direct caller of Visit
// run the same steps.
class EmergencyPlanStrategyImpl : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<EmergencyGM>() != nullptr;
    }
    std::string Play(Learner& learner, const Appearance&) const override {
        return EmergencyPlanStrategy::Visit(learner);
    }
};

const ActivityStrategies::Registration registration{std::make_unique<EmergencyPlanStrategyImpl>()};

}  // namespace

void EmergencyPlanStrategy::UsePrivateFolder(World& world) {
    SaveService& saves = world.System<SaveService>();
    // The roots are compared so that a second call leaves the current store in place. Visit calls
    // this before it takes its reference to the store, because Use puts in a new one.
    if (saves.store().root() != Folder().root())
        saves.Use(std::make_unique<SaveStore>(&world.log(), Folder().root()));
}

std::string EmergencyPlanStrategy::Visit(Learner& learner) {
    World& w = learner.world();
    UsePrivateFolder(w);
    SaveStore& store = w.System<SaveService>().store();
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    Node* welcome = learner.Named("WelcomePanel");
    if (!learner.WaitFor([&] { return !welcome || !welcome->activeInHierarchy(); }, 15))
        return "the welcome panel stayed";
    std::string outcome;
    EmergencyPlanData before;
    // The kind of visit is decided once, before a step is opened, by whether a plan can be loaded.
    // The loaded plan is also what LaterVisit compares with.
    if (store.Load("data", kSaveFile, before))
        outcome = LaterVisit(learner, store, before);
    else
        outcome = FirstVisit(learner, store);
    // After a failure the scene is left as it stands; the end panel is used only when the visit
    // went through.
    if (!outcome.empty()) return outcome;
    return LeaveThroughEndPanel(learner);
}

}  // namespace talvo
