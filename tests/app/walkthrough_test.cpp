// The demo pack played end to end by a scripted learner: every flow from the splash screen,
// through the start and category screens and its topic card, every activity played by its
// family's strategy (tests/app/walkthrough/), every end panel, and back to the category's screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "activities/game_types.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/emergency_plan_strategy.h"
#include "app/walkthrough/learner.h"
#include "authoring/commands.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "platform/audio/audio_source.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "scripting/pack_run.h"
#include "services/audio_manager.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";

const char* CategoryButton(const std::string& category) {
    return category == "math" ? "MathButton" : category == "science" ? "ScienceButton" : "EnglishButton";
}
const char* CategoryScreen(const std::string& category) {
    return category == "math"      ? "MathSelectionScreen"
           : category == "science" ? "ScienceSelectionScreen"
                                   : "EnglishSelectionScreen";
}

nlohmann::json ReadDesign() {
    std::ifstream in(std::string(TALVO_SOURCE_DIR) + "/tools/lessons.json");
    return nlohmann::json::parse(in);
}

// No warning at all: so no text under 4.5:1 contrast, no silent card or question, no unused clip.
TEST(DemoPack, CheckFindsNoProblem) {
    std::ostringstream out;
    int code = RunCheckCommand({kPack}, out, [](TypeRegistry& types) { RegisterGame({.types = &types}); });
    EXPECT_EQ(code, 0) << out.str();
    EXPECT_NE(out.str().find("0 errors, 0 warnings"), std::string::npos) << out.str();
}

// The flows from the start screen (the first `most` of them), pressed the way `input` says.
void PlayEveryFlow(Learner::Input input, std::size_t most = 1000, const std::string& only = "") {
    auto started = std::chrono::steady_clock::now();
    PackRun run;
    PackRunOptions options;
    options.seed = 11;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    std::vector<const ScriptableFlow*> flows;
    for (const Record* r : run.store().Records())
        if (auto* f = dynamic_cast<const ScriptableFlow*>(r)) flows.push_back(f);
    ASSERT_GE(flows.size(), 6u);
    if (!only.empty()) std::erase_if(flows, [&](const ScriptableFlow* f) { return f->id != only; });
    if (flows.size() > most) flows.resize(most);

    nlohmann::json design = ReadDesign();
    World& w = run.world();
    w.SetScreenSize({1920, 1080});
    EmergencyPlanStrategy::UsePrivateFolder(w);
    Learner learner(w);
    learner.SetInput(input);
    w.scenes().LoadAsync(run.firstScene());
    learner.Step();
    ASSERT_EQ(learner.Scene(), "SplashScreen");
    ASSERT_TRUE(learner.WaitScene("StartScreen", 6)) << "the splash screen did not lead on";
    ASSERT_TRUE(learner.Tap(learner.Named("StartButton")));
    ASSERT_TRUE(learner.WaitScene("CategorySelectionScreen"));

    int activities = 0;
    for (const ScriptableFlow* flow : flows) {
        SCOPED_TRACE(flow->id);
        const std::string& category = flow->gameCategory;
        ASSERT_EQ(learner.Scene(), "CategorySelectionScreen");
        ASSERT_TRUE(learner.Tap(learner.Named(CategoryButton(category))));
        ASSERT_TRUE(learner.WaitScene(CategoryScreen(category)));
        ASSERT_TRUE(learner.Tap(learner.CardTitled(flow->title))) << "no card for " << flow->title;
        for (std::size_t i = 0; i < flow->nameOfScenesInFlow.size(); ++i) {
            const std::string& scene = flow->nameOfScenesInFlow[i];
            SCOPED_TRACE(scene + " #" + std::to_string(i));
            ASSERT_TRUE(learner.WaitScene(scene)) << "found " << learner.Scene();
            learner.Step(2);
            const ActivityStrategy* strategy = ActivityStrategies::For(w, scene);
            ASSERT_NE(strategy, nullptr) << "no walkthrough strategy plays " << scene;
            ASSERT_EQ(strategy->Play(learner, Appearance{flow->id, i, scene, design}), "");
            ++activities;
        }
        ASSERT_TRUE(learner.WaitScene(CategoryScreen(category))) << "the flow ended in " << learner.Scene();
        // The topic screen's home button goes up to the categories.
        ASSERT_TRUE(learner.Tap(learner.Named("HomeButton")));
        ASSERT_TRUE(learner.WaitScene("CategorySelectionScreen"));
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("walkthrough: %zu flows, %d activities, %.0f s of play in %.1f s\n", flows.size(), activities,
                learner.seconds(), wall);
}

TEST(DemoPack, LearnerPlaysEveryFlowThroughItsEndPanels) {
    PlayEveryFlow(Learner::Input::Pointer);
}

TEST(DemoPack, LearnerPlaysEveryFlowByKeyboard) {
    PlayEveryFlow(Learner::Input::Keyboard);
}

// Scanning is slow by design (1.5 s a step): a few flows show every kind of screen.
TEST(DemoPack, LearnerPlaysFlowsWithOneSwitch) {
    PlayEveryFlow(Learner::Input::Switch, 3);
}

TEST(DemoPack, ButtonsClickAndTheVoiceToggleShowsItsState) {
    PackRun run;
    PackRunOptions options;
    options.seed = 11;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    World& w = run.world();
    w.SetScreenSize({1920, 1080});
    Learner learner(w);
    w.scenes().LoadAsync("StartScreen");
    learner.Step();
    ASSERT_TRUE(AudioManager::instance);
    const AudioClip* click = AudioManager::instance->clickSFX;
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(Started(AudioManager::kSFX, click));
    ASSERT_TRUE(learner.Tap(learner.Named("StartButton")));
    EXPECT_TRUE(Started(AudioManager::kSFX, click));
    ASSERT_TRUE(learner.WaitScene("CategorySelectionScreen"));

    AudioManager::instance->StopVOSFX();
    Node* voice = learner.Named("VoiceButton");
    ASSERT_NE(voice, nullptr);
    Image* icon = voice->GetComponent<Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->sprite, run.store().FindSprite("images/ui/icon_voice.png"));
    ASSERT_TRUE(learner.Tap(voice));
    EXPECT_TRUE(Started(AudioManager::kSFX, click));
    EXPECT_EQ(icon->sprite, run.store().FindSprite("images/ui/icon_voice_off.png"));
    ASSERT_TRUE(learner.Tap(voice));
    EXPECT_EQ(icon->sprite, run.store().FindSprite("images/ui/icon_voice.png"));

    // The category tiles click too.
    AudioManager::instance->StopVOSFX();
    ASSERT_TRUE(learner.Tap(learner.Named("MathButton")));
    EXPECT_TRUE(Started(AudioManager::kSFX, click));
}

// The tables and graphs by one switch: rows chosen and numbers counted up by presses, graph
// handles picked up and dropped by the scan.
TEST(DemoPack, LearnerPlaysTheTablesAndGraphsWithOneSwitch) {
    PlayEveryFlow(Learner::Input::Switch, 1000, "flows/graph_tables_graphs");
}

}  // namespace
}  // namespace talvo
