#pragma once

#include <cstdint>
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
/// The stream's frame 0 is clock time 0, so the samples follow the engine clock; each frame,
/// in its last phase, the mixer renders the interval since the previous frame to its device.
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

    /// Renders from the last rendered frame up to the clock's time into the device, then
    /// forgets ended voices. The world calls it once per frame.
    void Pump();
    void OnPhase(FramePhase phase) override;
    /// A frame let pass on a still screen still sends its sound; silence is not sent then
    /// (frames pass many at once after a sleep, and the next sound would queue behind it).
    void OnIdleFrame() override;
    /// Whether any voice sounds (the device then wants the mix frame by frame).
    bool Sounding() const;

    /// Makes the source's voices part of the mix (AudioSource calls it when it plays).
    void Track(AudioSource& source);

    /// Sounds decoded on their first play stay decoded for their next one up to this many
    /// bytes of samples; beyond it the least recently played that no voice sounds give theirs
    /// back (they decode again when played). Clips that come decoded are not counted.
    static constexpr std::size_t kDecodedBudget = std::size_t{8} << 20;
    void SetDecodedBudget(std::size_t bytes) { decodedBudget_ = bytes; }
    /// Bytes of samples the clips this mixer decoded hold now.
    std::size_t decodedBytes() const { return decodedBytes_; }

  private:
    void MixVoice(const AudioSource& source, const AudioVoice& voice, std::int64_t firstFrame, int sampleRate,
                  int channels, std::size_t frames);
    std::int64_t FrameAt(double time) const;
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
    std::int64_t nextFrame_ = 0;  // first stream frame not yet sent to the device
    std::vector<Ref<AudioSource>> sources_;
    std::vector<float> accum_;
    std::vector<std::int16_t> block_;
    std::vector<Decoded> decoded_;
    std::size_t decodedBytes_ = 0;
    std::size_t decodedBudget_ = kDecodedBudget;
    std::uint64_t pumps_ = 0;
};

}  // namespace talvo
