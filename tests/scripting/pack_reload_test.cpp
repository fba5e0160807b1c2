// A pack changed on disk while the game plays: the reload reads it again and restarts the scene
// in play with the flow's position and counters kept; a broken file is shown over the game,
// which goes on.

#include <gtest/gtest.h>

#include <map>

#include "authoring/content_store.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "scripting/pack_run.h"
#include "scripting/reload_overlay.h"
#include "scripting/script.h"
#include "scripting/script_runner.h"
#include "services/audio_manager.h"
#include "support/pack_copy.h"

namespace talvo {
namespace {

ScriptResult Play(PackRun& run, ScriptHooks& hooks, const std::string& text, const std::string& first) {
    ScriptRunner runner(run.world(), hooks);
    return runner.Run(Script::Parse(text, "reload"), first);
}

TEST(PackReload, TheRestartedSceneShowsTheNewTextWithTheFlowKeptAndABrokenFileIsShown) {
    PackCopy pack(std::string(TALVO_SOURCE_DIR) + "/content/demo", "reload");
    PackRun run;
    PackRunOptions options;
    options.seed = 5;
    options.decodeAudio = false;
    std::string error;
    ASSERT_TRUE(run.Load(pack.path(), options, error)) << error;
    ScriptHooks hooks;
    run.FillGameHooks(hooks);
    ScriptResult played = Play(run, hooks,
                               "seed 5\n"
                               "card flows/science_growing_plants\n"
                               "wait-scene Story 5\n"
                               "wait 1\n"
                               "tap name:PlayButton\n"
                               "wait-until shown name:FinButton within 15\n"
                               "tap name:FinButton\n"
                               "wait-scene MCQuestionnaireThreeChoices 5\n"
                               "wait 1\n"
                               "tap name:PlayButton\n"
                               "wait 3\n"
                               "expect shown \"What does a seed need to grow?\"\n",
                               run.firstScene());
    ASSERT_EQ(played.failed, 0) << played.failures.front();
    ASSERT_TRUE(GameManager::instance);
    const int position = GameManager::instance->CurrentFloxIndex();
    const std::map<std::string, int> counters = GameManager::instance->RepeatingScenesDict();
    EXPECT_EQ(position, 1);

    ASSERT_TRUE(pack.Replace("records/lessons/how_plants_grow/a2/q1.json", "What does a seed need to grow?",
                             "What does a bean need to grow?"));
    EXPECT_TRUE(run.Reload().empty());
    played = Play(run, hooks,
                  "wait 1\n"
                  "expect scene MCQuestionnaireThreeChoices\n"
                  "tap name:PlayButton\n"
                  "wait 3\n"
                  "expect shown \"What does a bean need to grow?\"\n",
                  "");
    EXPECT_EQ(played.failed, 0) << played.failures.front();
    ASSERT_TRUE(GameManager::instance && GameManager::instance->SelectedFlow());
    EXPECT_EQ(GameManager::instance->SelectedFlow()->id, "flows/science_growing_plants");
    EXPECT_EQ(GameManager::instance->CurrentFloxIndex(), position);
    EXPECT_EQ(GameManager::instance->RepeatingScenesDict(), counters);
    ASSERT_TRUE(run.reloadOverlay());
    EXPECT_EQ(run.reloadOverlay()->Shown(), "");

    // A file broken mid-edit: the errors are shown, the scene plays on as far as it can.
    ASSERT_TRUE(pack.Replace("records/lessons/how_plants_grow/a2/holder.json", "{", "{,"));
    run.Reload();
    played = Play(run, hooks, "wait 1\nexpect scene MCQuestionnaireThreeChoices\n", "");
    EXPECT_EQ(played.failed, 0) << played.failures.front();
    EXPECT_FALSE(run.reloadOverlay()->errors().empty());
    EXPECT_NE(run.reloadOverlay()->Shown().find("holder.json"), std::string::npos)
        << run.reloadOverlay()->Shown();
    EXPECT_EQ(GameManager::instance->CurrentFloxIndex(), position);

    // Mended again: the overlay goes.
    ASSERT_TRUE(pack.Replace("records/lessons/how_plants_grow/a2/holder.json", "{,", "{"));
    EXPECT_TRUE(run.Reload().empty());
    played =
        Play(run, hooks,
             "wait 1\ntap name:PlayButton\nwait 3\nexpect shown \"What does a bean need to grow?\"\n", "");
    EXPECT_EQ(played.failed, 0) << played.failures.front();
    EXPECT_EQ(run.reloadOverlay()->Shown(), "");
}

// Each reload used to keep every earlier reading of the pack for the whole session. Now a
// reading goes at the reload after the one that replaced it, once the scene in play has been
// built again: what outlives scenes (the flow, the music and its voice) then points at the
// reading in force, and a scene the pack lost is told as missing, never built from a freed one.
TEST(PackReload, ManyReloadsHoldTwoReadingsAtMostAndTheServicesMoveToTheNewOne) {
    PackCopy pack(std::string(TALVO_SOURCE_DIR) + "/content/demo", "reloads");
    PackRun run;
    PackRunOptions options;
    options.seed = 5;
    options.decodeAudio = false;
    std::string error;
    ASSERT_TRUE(run.Load(pack.path(), options, error)) << error;
    ScriptHooks hooks;
    run.FillGameHooks(hooks);
    ScriptResult played =
        Play(run, hooks, "seed 5\ncard flows/science_growing_plants\nwait-scene Story 5\nwait 1\n",
             run.firstScene());
    ASSERT_EQ(played.failed, 0) << played.failures.front();
    ASSERT_TRUE(AudioManager::instance && AudioManager::instance->bgmClip);
    std::size_t most = 0;
    for (int reload = 0; reload < 30; ++reload) {
        run.Reload();
        played = Play(run, hooks, "wait 0.5\nexpect scene Story\n", "");
        EXPECT_EQ(played.failed, 0) << reload << ": " << played.failures.front();
        most = std::max(most, run.readingsHeld());
    }
    EXPECT_LE(most, 2u);
    const ContentStore& store = run.store();
    EXPECT_TRUE(store.Holds(*GameManager::instance->SelectedFlow()));
    const AudioClip* music = AudioManager::instance->bgmClip;
    ASSERT_TRUE(music);
    EXPECT_TRUE(store.Holds(*music));
    AudioSource* channel = AudioManager::instance->Channel(AudioManager::kBGM);
    ASSERT_TRUE(channel);
    for (const AudioVoice& voice : channel->voices()) EXPECT_TRUE(store.Holds(*voice.clip));

    // A scene gone from the pack: asked for after its reading was freed, it is told as missing.
    std::filesystem::remove(pack.path() + "/scenes/StepByStep.json");
    run.Reload();
    Play(run, hooks, "wait 0.5\n", "");
    run.Reload();
    played = Play(run, hooks,
                  "wait 0.5\nstart StepByStep\nwait 0.5\nexpect log \"scenes/: /: error: expected a scene "
                  "named StepByStep, found none\"\n",
                  "");
    EXPECT_EQ(played.failed, 0) << played.failures.front();
    EXPECT_LE(run.readingsHeld(), 2u);
}

}  // namespace
}  // namespace talvo
