// The emergency plan visited twice from its topic card: the first visit types all four steps
// and saves the plan, the second finds the answers standing ready and adds a member.

#include <gtest/gtest.h>

#include <string>

#include "app/walkthrough/emergency_plan_strategy.h"
#include "app/walkthrough/learner.h"
#include "content/emergency_plan.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/save/save_service.h"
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

// By pointer, by keyboard (Tab and Enter) and by one switch (the scan and any key).
INSTANTIATE_TEST_SUITE_P(Inputs, EmergencyPlanVisits,
                         testing::Values(Learner::Input::Pointer, Learner::Input::Keyboard,
                                         Learner::Input::Switch));

}  // namespace
}  // namespace talvo
