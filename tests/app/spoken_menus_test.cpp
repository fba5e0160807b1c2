// The menus speak for learners who cannot read: each screen its instruction as it starts, each
// category tile and topic card its name when the keyboard focus reaches it or a finger rests on it.

#include <gtest/gtest.h>

#include "app/walkthrough/learner.h"
#include "authoring/content_store.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "scripting/pack_run.h"
#include "services/audio_manager.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";

TEST(SpokenMenus, ScreensSayWhatToDoAndTilesAndCardsSayTheirNames) {
    PackRun run;
    PackRunOptions options;
    options.seed = 3;
    std::string error;
    ASSERT_TRUE(run.Load(kPack, options, error)) << error;
    World& w = run.world();
    Learner learner(w);
    w.scenes().LoadAsync("CategorySelectionScreen");
    learner.Step(3);
    const AudioClip* choose = run.store().FindClip("audio/vo/d_choose_category.ogg");
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(Started(AudioManager::kInstructions, choose));

    // The keyboard reaches the math tile: it says "math".
    w.System<FocusSystem>().SetFocus(learner.Named("MathButton"));
    learner.Step(2);
    EXPECT_TRUE(Started(AudioManager::kVO, run.store().FindClip("audio/vo/cat_math.ogg")));

    // A finger resting on the science tile says "science" before it lets go.
    AudioManager::instance->StopVOSFX();
    w.System<FocusSystem>().PointerPressed();
    Node* science = learner.Named("ScienceButton");
    Vec2 at = Canvas::ScreenPointOf(*science);
    w.System<EventSystem>().PointerDown(at);
    learner.Step(45);
    EXPECT_TRUE(Started(AudioManager::kVO, run.store().FindClip("audio/vo/cat_science.ogg")));
    w.System<EventSystem>().PointerUp(at);
    ASSERT_TRUE(learner.WaitScene("ScienceSelectionScreen"));
    learner.Step(30);  // past the cover
    EXPECT_TRUE(Started(AudioManager::kInstructions, run.store().FindClip("audio/vo/d_choose_topic.ogg")));
    w.System<FocusSystem>().SetFocus(learner.CardTitled("Plants and Animals"));
    learner.Step(2);
    EXPECT_TRUE(Started(AudioManager::kVO, run.store().FindClip("audio/vo/t_science_plants_animals.ogg")));
}

}  // namespace
}  // namespace talvo
