#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace talvo {
namespace {

AudioClip Tone(int rate, int channels, double seconds) {
    AudioClip clip;
    clip.sampleRate = rate;
    clip.channels = channels;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * seconds) *
                                      static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i * 37) % 4000 - 2000);
    clip.SetSamples(std::move(samples));
    clip.length = seconds;
    return clip;
}

// What a change of the sounds costs the main thread: the mix ahead (AudioMixer::kAhead) written
// again, at 48 kHz stereo, with looping music (22.05 kHz mono, resampled), a click and a voice.
void BM_MixAheadAfterAChange(benchmark::State& state) {
    World world;
    AudioMixer& mixer = world.System<AudioMixer>();
    AudioClip music = Tone(22050, 1, 16), click = Tone(48000, 1, 0.1), voice = Tone(22050, 1, 3);
    AudioSource& bgm = world.CreateNode("Music").AddComponent<AudioSource>();
    bgm.clip = &music;
    bgm.loop = true;
    bgm.Play();
    AudioSource& sfx = world.CreateNode("Effects").AddComponent<AudioSource>();
    sfx.PlayOneShot(&click);
    AudioSource& vo = world.CreateNode("Voice").AddComponent<AudioSource>();
    vo.PlayOneShot(&voice);
    std::vector<std::int16_t> out(static_cast<std::size_t>(AudioMixer::kAhead * 48000) * 2);
    for (auto _ : state) {
        mixer.Mix(0, 48000, 2, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixAheadAfterAChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvo
