// `talvo play` makes ready on its loading thread what the first frame would make on the main
// thread (the services' templates, the music decoded); the first frame plays and sounds the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "authoring/content_store.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/world.h"
#include "scripting/pack_run.h"

namespace talvo {
namespace {

const std::string kDemo = std::string(TALVO_SOURCE_DIR) + "/content/demo";
const std::string kMusic = "audio/music/bgm.ogg";

void Load(PackRun& run) {
    PackRunOptions options;
    options.seed = 3;
    std::string error;
    ASSERT_TRUE(run.Load(kDemo, options, error)) << error;
}

// The first 0.4 s of sound after the first frame, as the device is first fed.
std::vector<std::int16_t> FirstFrameSound(PackRun& run) {
    World& world = run.world();
    world.SetScreenSize({1280, 720});
    world.scenes().LoadAsync(run.firstScene());
    world.Step(1.0 / 60);
    std::vector<std::int16_t> out(48000 * 2 * 4 / 10);
    world.System<AudioMixer>().Mix(0, 48000, 2, out);
    return out;
}

// One run at a time: the services are the run's singletons.
TEST(FirstFramePrepared, TheMusicIsDecodedBeforeTheFirstFrameWhichSoundsTheSame) {
    std::vector<std::int16_t> expected;
    std::string firstScene;
    {
        PackRun plain;
        Load(plain);
        EXPECT_EQ(plain.store().FindClip(kMusic), nullptr) << "unprepared, the first frame reads it";
        expected = FirstFrameSound(plain);
        firstScene = plain.world().activeScene().name();
    }
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](std::int16_t s) { return s != 0; }))
        << "the music plays from the first frame";

    PackRun prepared;
    Load(prepared);
    prepared.PrepareFirstFrame();
    const AudioClip* music = prepared.store().FindClip(kMusic);
    ASSERT_NE(music, nullptr) << "the audio service's template was built, and its sounds read";
    EXPECT_TRUE(music->SamplesDecoded());
    const AudioClip* click = prepared.store().FindClip("audio/sfx/click.ogg");
    ASSERT_NE(click, nullptr);
    EXPECT_FALSE(click->SamplesDecoded()) << "a short effect waits for its first play";
    EXPECT_TRUE(prepared.world().FindTemplate("Prefabs/Managers/LoadingManager"));
    EXPECT_EQ(FirstFrameSound(prepared), expected);
    EXPECT_EQ(prepared.world().activeScene().name(), firstScene);
}

}  // namespace
}  // namespace talvo
