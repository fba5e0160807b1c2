// The emergency plan visited twice from its topic card: the first visit types all four steps
// and saves the plan, the second finds the answers standing ready and adds a member.

#include <gtest/gtest.h>

#include <string>

#include "activities/emergency_plan/emergency_gm.h"
#include "activities/emergency_plan/emergency_plan.h"
#include "app/walkthrough/emergency_plan_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/app/log.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/save/save_service.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "scripting/pack_run.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";
const char* kTitle = "My Family Emergency Plan";

class EmergencyPlanVisits : public testing::TestWithParam<Learner::Input> {};

TEST_P(EmergencyPlanVisits, AFilledPlanIsSavedAndStandsReadyOnTheNextVisit) {
    PackRun run;
    PackRunOptions options;
    options.seed = 5;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    World& w = run.world();
    LogCapture log(w.log());
    w.SetScreenSize({1920, 1080});
    EmergencyPlanStrategy::UsePrivateFolder(w);
    SaveStore& store = w.System<SaveService>().store();
    std::vector<std::string> removed;
    store.Forget(EmergencyPlanStrategy::kSaveFile, removed);
    Learner learner(w);
    learner.SetInput(GetParam());
    w.scenes().LoadAsync("ScienceSelectionScreen");
    learner.Step();
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen"));
        ASSERT_TRUE(learner.Tap(learner.CardTitled(kTitle))) << "no card for the plan";
        ASSERT_TRUE(learner.WaitScene("EmergencyPlan")) << "found " << learner.Scene();
        learner.Step(2);
        ASSERT_EQ(EmergencyPlanStrategy::Visit(learner), "");
    }
    ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen"));
    EmergencyPlanData plan;
    ASSERT_TRUE(store.Load("data", EmergencyPlanStrategy::kSaveFile, plan));
    EXPECT_EQ(plan.familyMembers.size(), 3u);
    EXPECT_EQ(store.AsideCopies(EmergencyPlanStrategy::kSaveFile).size(), 0u);
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << "error line: " << line.text;
    // The plan's own text is in no line.
    for (const auto& line : log.Lines())
        for (const char* own : {"Cruz", "Mabini", "Quezon", "0917", "covered court", "stairs"})
            EXPECT_EQ(line.text.find(own), std::string::npos) << line.text;
}

// The demo scene's fields as the plan decides: names, the address, the meeting place and the
// kit take any text (other scripts too) up to 200 characters; numbers take digits, spaces, "+",
// "-" and parentheses; every field is private.
TEST(EmergencyPlanFields, NamesTakeAnyTextUpToTwoHundredAndNumbersOnlyPhoneCharacters) {
    PackRun run;
    PackRunOptions options;
    options.seed = 5;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    World& w = run.world();
    EmergencyPlanStrategy::UsePrivateFolder(w);
    w.scenes().LoadAsync("EmergencyPlan");
    for (int i = 0; i < 3; ++i) w.Step(1.0 / 60);
    EmergencyGM* gm = w.FindFirstObjectOfType<EmergencyGM>();
    ASSERT_NE(gm, nullptr);
    gm->ShowStepsPanel(0);
    gm->AddMembers();
    w.Step(1.0 / 60);
    Node* entry = gm->_membs.back().get();
    Node* canvas = w.FindWithTag("GameCanvas");
    auto field = [](Node* node) { return node ? node->GetComponent<InputField>() : nullptr; };
    std::vector<InputField*> texts = {field(entry->Find("NameField")),
                                      field(canvas->Find("StepsPanel/AddressStep/StreetField")),
                                      field(canvas->Find("StepsPanel/AddressStep/BaranggayField")),
                                      field(canvas->Find("StepsPanel/AddressStep/CityField")),
                                      field(canvas->Find("StepsPanel/MeetingStep/PlaceField")),
                                      field(canvas->Find("StepsPanel/KitStep/PlaceField"))};
    InputField* number = field(entry->Find("NumberField"));
    ASSERT_NE(number, nullptr);
    EventSystem& events = w.System<EventSystem>();
    const std::string other =
        "Mar\xC3\xAD"
        "a \xD0\x9C\xD0\xB0\xD1\x88\xD0\xB0 \xE7\x8E\x8B";  // María Маша 王
    for (InputField* f : texts) {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->privacy, InputPrivacy::Private);
        for (Node* n = &f->node(); n; n = n->parent()) n->SetActive(true);
        f->Focus();
        events.TextInput(other);
        w.Step(1.0 / 60);
        EXPECT_EQ(f->text, other);
        for (int i = 0; i < 250; ++i) events.TextInput("a");
        w.Step(1.0 / 60);
        EXPECT_EQ(f->text.size(), other.size() + (200 - 12)) << "200 characters, counted as letters";
        f->Unfocus();
    }
    EXPECT_EQ(number->privacy, InputPrivacy::Private);
    number->Focus();
    events.TextInput("+63 (2) 8123-4567 ext. 9");
    w.Step(1.0 / 60);
    EXPECT_EQ(number->text, "+63 (2) 8123-4567  9");
}

// By pointer, by keyboard (Tab and Enter) and by one switch (the scan and any key).
INSTANTIATE_TEST_SUITE_P(Inputs, EmergencyPlanVisits,
                         testing::Values(Learner::Input::Pointer, Learner::Input::Keyboard,
                                         Learner::Input::Switch));

}  // namespace
}  // namespace talvo
