#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace talvo {

class AudioSource;
struct AudioVoice;

/// Turns the voices of the world's audio sources into PCM: `world.System<AudioMixer>()`.
/// The stream's frame 0 is clock time 0, so the samples follow the engine clock. While a sound
/// plays the mixer keeps its device `kAhead` seconds ahead of the clock, topping it up when
/// half of that is left, and mixes again from the clock's frame on whenever the sounds change
/// (one starts, stops or changes volume), so nothing is late or cut however deep the device's
/// buffer. When nothing has sounded for `kLinger` seconds the device is suspended.
class AudioMixer : public WorldSystem {
  public:
    explicit AudioMixer(World& world);
    ~AudioMixer() override;

    /// Sends the mix to `device` from the current clock time on, opened at `sampleRate` Hz
    /// with `channels` channels. A device that does not open is dropped with an error line and
    /// the run plays silently (false). Null: no device.
    bool SetDevice(std::unique_ptr<AudioDevice> device, int sampleRate = 48000, int channels = 2);
    AudioDevice* device() const { return device_.get(); }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    /// Mixes every sounding voice into `out` (interleaved, `channels` samples per frame) for
    /// the stream frames from `firstFrame` on of a stream at `sampleRate` Hz. Clips of other
    /// rates are resampled (linear), volumes applied, the sum clamped to 16 bits.
    void Mix(std::int64_t firstFrame, int sampleRate, int channels, std::span<std::int16_t> out);

    /// How far ahead of the clock the device is fed while a sound plays, in seconds: the main
    /// thread wakes for a top-up every kAhead / 2 (twice a second), and a change of the sounds
    /// mixes up to this much again.
    static constexpr double kAhead = 1.0;
    /// How long the device stays awake after the last sound, in seconds.
    static constexpr double kLinger = 1.0;

    /// Feeds the device (see the class comment), then forgets ended voices. The world calls
    /// it once per frame, and for every frame let pass on a still screen.
    void Pump();
    void OnPhase(FramePhase phase) override;
    void OnIdleFrame() override;
    /// When the device wants its next top-up (or its suspension): a still screen wakes then.
    double FeedTime() const override;
    /// Whether any voice sounds above silence (the device then wants the mix frame by frame).
    bool Sounding() const;

    /// Makes the source's voices part of the mix (AudioSource calls it when it plays).
    void Track(AudioSource& source);

    /// Sounds decoded on their first play stay decoded for their next one up to this many
    /// bytes of samples; beyond it the least recently played that no voice sounds give theirs
    /// back (they decode again when played). Clips that come decoded are not counted. 2 MiB
    /// keeps the effects and a dozen spoken lines of a few seconds; more only grows a session's
    /// memory.
    static constexpr std::size_t kDecodedBudget = std::size_t{2} << 20;
    void SetDecodedBudget(std::size_t bytes) { decodedBudget_ = bytes; }
    /// Bytes of samples the clips this mixer decoded hold now.
    std::size_t decodedBytes() const { return decodedBytes_; }
    /// Stops counting the clips `gone` names, without touching them: they are about to be freed.
    void Forget(const std::function<bool(const AudioClip*)>& gone);

  private:
    void MixVoice(const AudioSource& source, const AudioVoice& voice, std::int64_t firstFrame, int sampleRate,
                  int channels, std::size_t frames);
    std::int64_t FrameAt(double time) const;
    void Feed(double now);
    /// A digest of every voice and the volumes: when it changes, what lies ahead is mixed again.
    std::uint64_t Signature() const;
    /// Marks the sounding clips played now and lets the least recently played go over budget.
    void KeepDecodedInBudget();

    struct Decoded {
        const AudioClip* clip = nullptr;  // clips live for the run (the pack's asset store)
        std::size_t bytes = 0;
        std::uint64_t lastPlayed = 0;
    };

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    int sampleRate_ = 48000;
    int channels_ = 2;
    std::int64_t written_ = 0;    // one past the last stream frame sent to the device
    std::int64_t lastClock_ = 0;  // the clock's frame at the last feed
    std::uint64_t signature_ = 0;
    double lastSounded_ = 0;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<float> accum_;
    std::vector<std::int16_t> block_;
    std::vector<Decoded> decoded_;
    std::size_t decodedBytes_ = 0;
    std::size_t decodedBudget_ = kDecodedBudget;
    std::uint64_t pumps_ = 0;
};

}  // namespace talvo
