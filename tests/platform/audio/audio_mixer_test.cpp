#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "support/test_world.h"

namespace talvo {
namespace {

/// A clip of `frames` frames of one constant value per channel.
AudioClip Constant(int rate, std::vector<std::int16_t> frame, int frames) {
    AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = static_cast<int>(frame.size());
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) samples.insert(samples.end(), frame.begin(), frame.end());
    clip.SetSamples(std::move(samples));
    clip.length = static_cast<double>(frames) / rate;
    return clip;
}

/// Keeps the stream as written: a rewrite replaces what it overlaps, as a sound card's ring
/// does for frames it has not played.
class RecordingDevice : public AudioDevice {
  public:
    /// Whether Open succeeds, as a sound card that is there does, or fails as a missing one.
    enum class Opening { Succeeds, Fails };
    explicit RecordingDevice(std::vector<std::int16_t>& stream, Opening opening = Opening::Succeeds)
        : stream_(stream), opens_(opening == Opening::Succeeds) {}
    bool Open(int, int) override { return opens_; }
    void Write(std::int64_t first, std::span<const std::int16_t> samples, std::int64_t clock) override {
        ++writes;
        lastClock = clock;
        suspended = false;
        const std::size_t end = static_cast<std::size_t>(first) + samples.size();
        stream_.resize(end);  // a write replaces everything from its first frame on
        std::copy(samples.begin(), samples.end(), stream_.begin() + first);
    }
    void Suspend() override { suspended = true; }
    bool Suspended() const override { return suspended; }
    void Close() override {}
    std::string Name() const override { return "recorder"; }
    std::string LastError() const override { return opens_ ? "" : "no sound card"; }

    int writes = 0;
    std::int64_t lastClock = 0;
    bool suspended = false;

  private:
    std::vector<std::int16_t>& stream_;
    bool opens_;
};

struct Fixture {
    TestWorld w{1234, 0.01};
    AudioMixer& mixer = w->System<AudioMixer>();
    AudioSource& a = w->CreateNode("A").AddComponent<AudioSource>();
    AudioSource& b = w->CreateNode("B").AddComponent<AudioSource>();

    std::vector<std::int16_t> Mix(std::int64_t first, int frames, int rate = 48000, int channels = 2) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames * channels), -1);
        mixer.Mix(first, rate, channels, out);
        return out;
    }
};

TEST(AudioMixer, VolumeScalesTheSamplesAndAppliesToPlayingVoices) {
    Fixture f;
    AudioClip clip = Constant(48000, {10000}, 48000);
    f.a.clip = &clip;
    f.a.volume = 0.5f;
    f.a.Play();
    EXPECT_EQ(f.Mix(100, 2), (std::vector<std::int16_t>{5000, 5000, 5000, 5000}));
    f.a.volume = 0.25f;
    EXPECT_EQ(f.Mix(100, 1), (std::vector<std::int16_t>{2500, 2500}));
    f.a.volume = 7;  // beyond the range counts as full
    EXPECT_EQ(f.Mix(100, 1), (std::vector<std::int16_t>{10000, 10000}));
    f.a.volume = -1;
    EXPECT_EQ(f.Mix(100, 1), (std::vector<std::int16_t>{0, 0}));
}

TEST(AudioMixer, VoicesAddUpAndTheSumIsClamped) {
    Fixture f;
    AudioClip loud = Constant(48000, {30000}, 48000);
    AudioClip low = Constant(48000, {-30000}, 48000);
    f.a.clip = &loud;
    f.a.Play();
    f.a.PlayOneShot(&loud, 0.1f);
    EXPECT_EQ(f.Mix(0, 1), (std::vector<std::int16_t>{32767, 32767}));
    f.b.clip = &low;
    f.b.volume = 0.5f;
    f.b.Play();  // 30000 + 3000 - 15000
    EXPECT_EQ(f.Mix(0, 1), (std::vector<std::int16_t>{18000, 18000}));
    f.a.Stop();
    f.b.volume = 1;
    f.b.PlayOneShot(&low);
    EXPECT_EQ(f.Mix(0, 1), (std::vector<std::int16_t>{-32768, -32768}));
}

TEST(AudioMixer, VoiceSoundsFromItsStartToItsLength) {
    Fixture f;
    AudioClip clip = Constant(48000, {1000}, 4800);  // 0.1 s
    f.w.Step(50);                                    // t = 0.5: stream frame 24000
    f.a.clip = &clip;
    f.a.Play();
    std::vector<std::int16_t> out = f.Mix(24000 - 2, 4804, 48000, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 1000);
    EXPECT_EQ(out[4801], 1000);
    EXPECT_EQ(out[4802], 0);
    EXPECT_EQ(out[4803], 0);

    f.a.loop = true;
    out = f.Mix(24000 + 4800 * 5 - 1, 2, 48000, 1);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1000, 1000})) << "a looping main voice goes on";
}

TEST(AudioMixer, OtherRatesAreResampledAndChannelsMapped) {
    Fixture f;
    // A ramp at 24 kHz read at 48 kHz: every other output frame falls between two input frames.
    AudioClip ramp;
    ramp.sampleRate = 24000;
    ramp.channels = 1;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 100; ++i) samples.push_back(static_cast<std::int16_t>(i * 100));
    ramp.SetSamples(std::move(samples));
    ramp.length = 100.0 / 24000;
    f.a.clip = &ramp;
    f.a.Play();
    EXPECT_EQ(f.Mix(0, 5, 48000, 1), (std::vector<std::int16_t>{0, 50, 100, 150, 200}));
    f.a.Stop();

    AudioClip stereo = Constant(48000, {1000, -3000}, 100);
    f.a.clip = &stereo;
    f.a.Play();
    EXPECT_EQ(f.Mix(0, 1, 48000, 2), (std::vector<std::int16_t>{1000, -3000}));
    EXPECT_EQ(f.Mix(0, 1, 48000, 1), (std::vector<std::int16_t>{-1000})) << "mono output averages";
    f.a.Stop();

    AudioClip mono = Constant(48000, {700}, 100);
    f.a.clip = &mono;
    f.a.Play();
    EXPECT_EQ(f.Mix(0, 1, 48000, 2), (std::vector<std::int16_t>{700, 700})) << "mono feeds both sides";
}

// The device is fed ahead of the clock; a sound that starts, stops or changes volume after
// that is mixed again from the clock's frame, so each is heard at its own time, whole.
TEST(AudioMixer, TheStreamFollowsTheClockThoughItIsMixedAhead) {
    Fixture f;
    std::vector<std::int16_t> stream;
    ASSERT_TRUE(f.mixer.SetDevice(std::make_unique<RecordingDevice>(stream), 1000, 1));
    AudioClip music = Constant(1000, {100}, 10000);
    AudioClip click = Constant(1000, {500}, 200);  // 0.2 s
    f.a.clip = &music;
    f.a.loop = true;
    f.a.Play();
    f.w.Step(30);
    ASSERT_GE(stream.size(), 300u + static_cast<std::size_t>(AudioMixer::kAhead * 1000 / 2))
        << "fed ahead of the clock";
    f.b.PlayOneShot(&click);  // at t = 0.3
    f.w.Step(30);
    f.a.volume = 0.5f;  // at t = 0.6
    f.w.Step(20);
    f.a.Stop();  // at t = 0.8
    f.w.Step(20);
    ASSERT_GE(stream.size(), 1000u);
    for (std::size_t i = 0; i < 1000; ++i) {
        const int expected = (i < 600 ? 100 : i < 800 ? 50 : 0) + (i >= 300 && i < 500 ? 500 : 0);
        ASSERT_EQ(stream[i], expected) << "frame " << i;
    }
}

// While a sound plays the device is topped up once half of what lies ahead has played, never
// frame by frame, and never runs dry; a still screen wakes for the top-ups alone.
TEST(AudioMixer, TheDeviceIsToppedUpRarelyAndNeverRunsDry) {
    Fixture f;
    std::vector<std::int16_t> stream;
    auto owned = std::make_unique<RecordingDevice>(stream);
    RecordingDevice& device = *owned;
    ASSERT_TRUE(f.mixer.SetDevice(std::move(owned), 1000, 1));
    AudioClip music = Constant(1000, {100}, 10000);
    f.a.clip = &music;
    f.a.loop = true;
    f.a.Play();
    for (int i = 0; i < 200; ++i) {
        f.w.Step();
        ASSERT_GE(static_cast<double>(stream.size()) / 1000, f.w.time() + AudioMixer::kAhead / 2 - 0.011)
            << "at " << f.w.time();
    }
    EXPECT_LE(device.writes, static_cast<int>(2.0 / (AudioMixer::kAhead / 2)) + 2) << "over 2 s";
    EXPECT_NEAR(f.mixer.FeedTime(), static_cast<double>(stream.size()) / 1000 - AudioMixer::kAhead / 2, 1e-9);
    EXPECT_NEAR(f.w->NextWake(), f.mixer.FeedTime(), 1e-9) << "a still screen wakes to feed the device";

    // Frames let pass on a still screen feed it as well.
    const int before = device.writes;
    ASSERT_EQ(f.w->SkipIdleFrames(0.01, 100), 100);
    EXPECT_GE(static_cast<double>(stream.size()) / 1000, f.w.time() + AudioMixer::kAhead / 2 - 0.011);
    EXPECT_LE(device.writes - before, static_cast<int>(1.0 / (AudioMixer::kAhead / 2)) + 1);
}

// The device is fed a second ahead, so music alone needs a top-up only every half second; yet a
// sound started between top-ups (a tap's click) reaches the device on the frame it starts, from
// its own clock frame, over the music mixed ahead.
TEST(AudioMixer, AClickBetweenTopUpsReachesTheDeviceOnItsFrame) {
    Fixture f;
    std::vector<std::int16_t> stream;
    auto owned = std::make_unique<RecordingDevice>(stream);
    RecordingDevice& device = *owned;
    ASSERT_TRUE(f.mixer.SetDevice(std::move(owned), 1000, 1));
    AudioClip music = Constant(1000, {100}, 10000);
    AudioClip click = Constant(1000, {500}, 50);
    f.a.clip = &music;
    f.a.loop = true;
    f.a.Play();
    f.w.Step(7);  // t = 0.07: well before the next top-up
    const int writes = device.writes;
    ASSERT_GT(f.mixer.FeedTime(), f.w.time() + 0.1);
    f.b.PlayOneShot(&click);
    f.w.Step();
    EXPECT_GT(device.writes, writes) << "written on its frame, not at the next top-up";
    EXPECT_EQ(device.lastClock, 80);
    ASSERT_GE(stream.size(), static_cast<std::size_t>(80 + AudioMixer::kAhead * 1000 / 2));
    EXPECT_EQ(stream[69], 100);
    EXPECT_EQ(stream[70], 600) << "from its clock frame on, over the music";
    EXPECT_EQ(stream[119], 600);
    EXPECT_EQ(stream[120], 100);

    // The music alone wakes the main thread twice a second at the most.
    const int before = device.writes;
    ASSERT_EQ(f.w->SkipIdleFrames(0.01, 300), 300);
    EXPECT_LE(device.writes - before, 7) << "top-ups over 3 s";
}

// Nothing sounding: no silence is sent, and after a while the device is suspended (its thread
// sleeps) and nothing wakes a still screen for it; the next sound wakes it, on time.
TEST(AudioMixer, ADeviceWithNothingToPlaySleeps) {
    Fixture f;
    std::vector<std::int16_t> stream;
    auto owned = std::make_unique<RecordingDevice>(stream);
    RecordingDevice& device = *owned;
    ASSERT_TRUE(f.mixer.SetDevice(std::move(owned), 1000, 1));
    AudioClip clip = Constant(1000, {500}, 200);  // 0.2 s
    f.a.clip = &clip;
    f.a.Play();
    f.w.Step(10);
    EXPECT_TRUE(f.mixer.Sounding());
    ASSERT_EQ(f.w->SkipIdleFrames(0.01, 300), 300);  // to t = 3.1
    EXPECT_FALSE(f.mixer.Sounding());
    EXPECT_TRUE(device.suspended) << "a second after the sound ended";
    EXPECT_EQ(f.mixer.FeedTime(), Component::kNever);
    const std::size_t written = stream.size();
    // What was mixed ahead while it sounded (from its last frame on), and nothing after.
    EXPECT_LE(written, static_cast<std::size_t>((0.2 + 0.01 + AudioMixer::kAhead) * 1000))
        << "no silence sent while nothing sounds";

    // A muted channel (the music switched off) plays on in silence: nothing to send.
    f.b.clip = &clip;
    f.b.volume = 0;
    f.b.loop = true;
    f.b.Play();
    EXPECT_FALSE(f.mixer.Sounding());
    ASSERT_EQ(f.w->SkipIdleFrames(0.01, 100), 100);
    EXPECT_EQ(stream.size(), written);
    EXPECT_TRUE(device.suspended);

    f.a.Play();  // at t = 4.1
    f.w.Step();
    EXPECT_FALSE(device.suspended);
    EXPECT_EQ(device.lastClock, 4110);
    ASSERT_GE(stream.size(), 4310u);
    EXPECT_EQ(stream[4099], 0);
    EXPECT_EQ(stream[4100], 500) << "from its clock frame on";
    EXPECT_EQ(stream[4299], 500);
}

TEST(AudioMixer, NullDeviceTakesTheFramesAndAFailingDeviceIsReported) {
    Fixture f;
    auto null = std::make_unique<NullAudioDevice>();
    NullAudioDevice* device = null.get();
    ASSERT_TRUE(f.mixer.SetDevice(std::move(null)));
    EXPECT_TRUE(device->isOpen());
    EXPECT_EQ(device->sampleRate(), 48000);
    EXPECT_EQ(device->channels(), 2);
    AudioClip clip = Constant(48000, {1000, 1000}, 48000);
    f.a.clip = &clip;
    f.a.Play();
    f.w.Step(100);
    EXPECT_GE(device->end(), 48000 * (f.w.time() + AudioMixer::kAhead / 2));
    EXPECT_LE(device->end(), 48000 * (f.w.time() + AudioMixer::kAhead) + 1);

    std::vector<std::int16_t> heard;
    EXPECT_FALSE(
        f.mixer.SetDevice(std::make_unique<RecordingDevice>(heard, RecordingDevice::Opening::Fails)));
    EXPECT_EQ(f.mixer.device(), nullptr);
    // The game plays on: a warning, not an error.
    EXPECT_TRUE(f.w.log().HasWarning(
        "Audio device 'recorder' could not be opened (no sound card); playing silently"));
    f.w.Step(10);  // silent, and nothing breaks
    EXPECT_TRUE(heard.empty());
}

TEST(AudioMixer, DestroyedSourceFallsSilent) {
    Fixture f;
    AudioClip clip = Constant(48000, {1000}, 48000);
    f.a.clip = &clip;
    f.a.Play();
    EXPECT_EQ(f.Mix(0, 1, 48000, 1)[0], 1000);
    f.w->Destroy(&f.a.node());
    f.w.Step();
    EXPECT_EQ(f.Mix(0, 1, 48000, 1)[0], 0);
}

// Sounds decoded on their first play stay for the next up to the budget; past it the least
// recently played that is not sounding gives its samples back and decodes again when played.
TEST(AudioMixer, DecodedSoundsBeyondTheBudgetGiveTheirSamplesBack) {
    Fixture f;
    f.mixer.SetDecodedBudget(2 * 2000);  // two of the clips below
    ASSERT_TRUE(f.mixer.SetDevice(std::make_unique<NullAudioDevice>(), 1000, 1));
    std::vector<int> decodes(3, 0);
    std::vector<AudioClip> clips(3);
    for (int i = 0; i < 3; ++i) {
        clips[i].sampleRate = 1000;
        clips[i].channels = 1;
        clips[i].length = 1.0;  // 1000 samples, 2000 bytes
        clips[i].SetDecoder([&decodes, i](std::vector<std::int16_t>& samples, std::string&) {
            ++decodes[i];
            samples.assign(1000, static_cast<std::int16_t>(100 * (i + 1)));
            return true;
        });
    }
    auto play = [&](int i) {
        f.a.clip = &clips[i];
        f.a.Play();
        f.w.Advance(0.05);
    };
    play(0);
    play(1);
    EXPECT_EQ(f.mixer.decodedBytes(), 4000u);
    EXPECT_TRUE(clips[0].SamplesDecoded());
    play(2);  // over budget: the first, least recently played and silent, goes
    EXPECT_EQ(f.mixer.decodedBytes(), 4000u);
    EXPECT_FALSE(clips[0].SamplesDecoded());
    EXPECT_TRUE(clips[1].SamplesDecoded());
    EXPECT_TRUE(clips[2].SamplesDecoded()) << "the one sounding stays";
    play(1);  // still decoded: not decoded again
    play(0);  // decoded again; now the third is the least recently played
    EXPECT_EQ(decodes, (std::vector<int>{2, 1, 1}));
    EXPECT_FALSE(clips[2].SamplesDecoded());
    EXPECT_EQ(f.mixer.decodedBytes(), 4000u);
}

}  // namespace
}  // namespace talvo
