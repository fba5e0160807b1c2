/*
 * Checks which voices an audio source holds as the world clock advances, without any audio device
 * being set. A source has one main voice, started by `Play`, and further voices layered on it by
 * `PlayOneShot`; it counts as playing while at least one of them lasts. The tests step the clock
 * to just before and just after the expected ends. The rest covers ignored calls, the registered
 * fields, copying and starting on wake.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "support/test_world.h"

namespace talvo {
namespace {

// `length` is set apart from the samples and has to agree with them. At the default rate one
// sample is one millisecond.
AudioClip Clip(double seconds, int rate = 1000) {
    AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = 1;
    clip.SetSamples(std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 1000));
    clip.length = seconds;
    return clip;
}

// A frame here is 0.01 s, so 100 steps make a second. The clips are members because the source
// refers to them by pointer and they must outlast its use of them.
struct Fixture {
    TestWorld w{1234, 0.01};
    AudioSource* source = nullptr;
    AudioClip second = Clip(1.0);
    AudioClip short_ = Clip(0.3);

    Fixture() {
        source = &w->CreateNode("Audio").AddComponent<AudioSource>();
        source->clip = &second;
    }
};

TEST(AudioSource, VoiceEndsByTheClock) {
    Fixture f;
    f.source->Play();
    EXPECT_TRUE(f.source->isPlaying());
    // The checks fall one frame either side of the end, so rounding in the summed steps can't
    // decide the result.
    f.w.Step(99);  // t = 0.99
    EXPECT_TRUE(f.source->isPlaying());
    f.w.Step(2);  // t = 1.01
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSource, PlayRestartsTheMainClip) {
    Fixture f;
    f.source->Play();
    f.w.Step(60);
    f.source->Play();  // from t = 0.6: ends at 1.6
    // At t = 1.5 the first play would have been over since 1.0, so a source still playing proves
    // the restart.
    f.w.Step(90);
    EXPECT_TRUE(f.source->isPlaying());
    f.w.Step(20);
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSource, PlayOneShotLayersOverTheMainClip) {
    Fixture f;
    f.source->Play();
    f.w.Step(50);
    f.source->PlayOneShot(&f.short_);
    f.source->PlayOneShot(&f.short_);
    // The main voice plus two one-shots: the same clip played twice makes two voices and doesn't
    // restart the first.
    ASSERT_EQ(f.source->voices().size(), 3u);
    // Restarting the main clip keeps the one-shots.
    f.source->Play();
    EXPECT_EQ(f.source->voices().size(), 3u);
    // The one-shots started at 0.5 and last 0.3 s, so they ended at 0.8, while the restarted main
    // voice runs to 1.5.
    f.w.Step(40);  // t = 0.9: one-shots over, main (from 0.5) still going
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_EQ(f.source->voices().size(), 1u) << "ended voices are forgotten";

    // A one-shot alone keeps the source playing for its own length.
    f.source->Stop();
    f.source->PlayOneShot(&f.second);
    f.w.Step(99);
    EXPECT_TRUE(f.source->isPlaying());
    f.w.Step(2);
    EXPECT_FALSE(f.source->isPlaying());
}

TEST(AudioSource, StopEndsEveryVoiceAndLoopPlaysUntilStopped) {
    Fixture f;
    f.source->loop = true;
    f.source->Play();
    f.source->PlayOneShot(&f.short_);
    // 5 s is five times the length of the clip, so only looping can keep the source going.
    f.w.Step(500);
    EXPECT_TRUE(f.source->isPlaying());
    f.source->Stop();
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_TRUE(f.source->voices().empty());
}

TEST(AudioSource, MissingClipOrSilencedSourceDoesNothing) {
    Fixture f;
    f.source->Play();
    f.source->PlayOneShot(nullptr);
    const AudioClip* kept = f.source->clip;
    f.source->clip = nullptr;
    f.source->Play();  // no clip: the main voice is left as it is
    // The one voice is from the first `Play`: the null one-shot added none, and the call without a
    // clip neither stopped nor replaced it.
    EXPECT_EQ(f.source->voices().size(), 1u);
    EXPECT_TRUE(f.source->isPlaying());

    f.source->clip = kept;
    f.source->SetEnabled(false);
    EXPECT_FALSE(f.source->isPlaying()) << "disabling silences the source";
    // Calls made while the source is disabled are dropped, and so is the one made below on an
    // inactive node.
    f.source->Play();
    f.source->PlayOneShot(&f.short_);
    EXPECT_FALSE(f.source->isPlaying());

    f.source->SetEnabled(true);
    f.source->node().SetActive(false);
    f.source->Play();
    EXPECT_FALSE(f.source->isPlaying());
    // None of the ignored calls may leave a line in the log.
    EXPECT_TRUE(f.w.log().Lines().empty());
}

TEST(AudioSource, RegisteredWithItsAuthoredFields) {
    TestWorld w;
    RegisterAudioTypes(w->types());
    const ComponentType* type = w->types().Find("AudioSource");
    ASSERT_NE(type, nullptr);

    // Collects names in the order they are visited, so the comparison pins the order of the fields
    // as well as their presence.
    struct Names : FieldVisitor {
        std::vector<std::string> names;
        void Visit(const char* name, FieldRef) override { names.push_back(name); }
    } names;
    auto made = w->types().Create("AudioSource");
    ASSERT_NE(dynamic_cast<AudioSource*>(made.get()), nullptr);
    type->walk(*made, names);
    EXPECT_EQ(names.names, (std::vector<std::string>{"clip", "volume", "loop", "playOnAwake"}));

    // A copy takes the settings, not what the original plays.
    AudioClip clip = Clip(1.0);
    auto& original = w->CreateNode("A").AddComponent<AudioSource>();
    original.clip = &clip;
    original.volume = 0.25f;
    original.loop = true;
    original.Play();
    // Cloned while the original is playing; otherwise the check for empty voices would prove
    // nothing.
    auto copy = type->clone(original);
    auto& c = static_cast<AudioSource&>(*copy);
    EXPECT_EQ(c.clip, &clip);
    EXPECT_FLOAT_EQ(c.volume, 0.25f);
    EXPECT_TRUE(c.loop);
    EXPECT_TRUE(c.voices().empty());
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheNodeWakes) {
    TestWorld w;
    AudioClip clip = Clip(1.0);
    Node& node = w->CreateNode("Music");
    // The node is made inactive before the source is added, so the clip and `playOnAwake` are in
    // place by the time it wakes.
    node.SetActive(false);
    auto& source = node.AddComponent<AudioSource>();
    source.clip = &clip;
    source.playOnAwake = true;
    EXPECT_FALSE(source.isPlaying());
    node.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace talvo
