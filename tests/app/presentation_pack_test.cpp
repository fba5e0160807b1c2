// The demo pack's stories, step-by-step sequences and flash cards: the welcome panel's header
// across a flow that mixes them with questions (stories and sequences take no activity
// number), and a learner script of each scene's outcome.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/kit/welcome_manager.h"
#include "app/walkthrough/learner.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"
#include "scripting/pack_run.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"
#include "support/demo_script_run.h"

namespace talvo {
namespace {

// TALVO_SOURCE_DIR is a string literal from the build, so the pack is found whatever the working
// directory of the test run.
const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";

TEST(DemoPack, HeadersOfAFlowMixingAStoryAndStepsWithQuestions) {
    PackRun run;
    PackRunOptions options;
    options.seed = 5;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    const auto* flow = run.store().Find<ScriptableFlow>("flows/science_growing_plants");
    ASSERT_NE(flow, nullptr);
    ASSERT_EQ(flow->nameOfScenesInFlow,
              (std::vector<std::string>{"Story", "MCQuestionnaireThreeChoices", "StepByStep",
                                        "MCQuestionnaireTwoChoices"}));

    World& w = run.world();
    Learner learner(w);
    w.scenes().LoadAsync("StartScreen");
    learner.Step();
    ASSERT_TRUE(GameManager::instance);
    // The flow is handed straight to the manager, so no menu is walked. StartScreen was loaded and
    // stepped first because this call needs a live GameManager::instance.
    GameManager::instance->SetupSelectedFlow(flow);
    std::vector<std::string> headers;
    for (const std::string& scene : flow->nameOfScenesInFlow) {
        ASSERT_TRUE(learner.WaitScene(scene)) << "found " << learner.Scene();
        learner.Step(2);
        auto* welcome = w.FindFirstObjectOfType<WelcomeManager>();
        ASSERT_TRUE(welcome && welcome->SecondHeaderText());
        headers.push_back(welcome->SecondHeaderText()->text);
        // LoadNextFlow moves on without an answer being given, so the headers depend on the order
        // of the scenes and not on how they are played.
        GameManager::instance->LoadNextFlow();
    }
    // The story and the steps show the flow's title and leave the count alone, so the last
    // questionnaire, fourth in the flow, is Activity 2 and not Activity 4.
    const std::vector<std::string> expected = {flow->title, "Activity 1", flow->title, "Activity 2"};
    EXPECT_EQ(headers, expected);
}

TEST(DemoPack, ALearnerScriptExpressesEachPresentationOutcome) {
    ScriptResult result = RunDemoScript("presentation.script");
    EXPECT_EQ(result.failed, 0) << (result.failures.empty() ? "" : result.failures.front());
    // The floor catches a script that ran few lines or none, which would also report zero
    // failures.
    EXPECT_GE(result.passed, 60);
}

}  // namespace
}  // namespace talvo
