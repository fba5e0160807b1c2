#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace talvo {

class TypeRegistry;

/// One sound of a source being played: which clip, when it began on the engine clock, and
/// whether it is the source's main clip (Play) or a layered one-shot (PlayOneShot).
struct AudioVoice {
    const AudioClip* clip = nullptr;
    double startTime = 0;
    float volumeScale = 1;
    bool main = false;
};

/// A playback channel on a node. Voices start at the engine clock's time and end when the
/// clock has passed their clip's length, so what plays is the same with or without a device;
/// the mixer (AudioMixer) turns the voices into samples.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1;   // 0..1, applied to voices already playing as well
    bool loop = false;  // loops the main clip until Stop
    bool playOnAwake = false;

    AudioSource() = default;
    // A copy (template instance) takes the settings, not what the original is playing.
    AudioSource(const AudioSource& other)
        : Component(other),
          clip(other.clip),
          volume(other.volume),
          loop(other.loop),
          playOnAwake(other.playOnAwake) {}

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("volume", volume);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
    }

    void Awake() override;
    void OnDisable() override;

    /// (Re)starts `clip` from its beginning as the main voice; one-shots go on. No clip, or a
    /// source that is disabled or on an inactive node: nothing happens.
    void Play();
    /// Plays `oneShot` once, layered over whatever this source plays. No clip: nothing happens.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    /// Stops every voice of this source.
    void Stop();
    /// True while any voice is within its clip's length by the clock (a looping main voice
    /// until stopped).
    bool isPlaying() const;

    /// The voices started and not yet dropped (some may have ended by the clock).
    const std::vector<AudioVoice>& voices() const { return voices_; }
    /// Whether `voice` still sounds at clock time `time`.
    bool VoiceSounds(const AudioVoice& voice, double time) const;
    /// Forgets the voices that have ended by clock time `time`.
    void DropEndedVoices(double time);
    /// Gives each voice the clip `to` names for its own (a pack read again); a voice whose clip
    /// it maps to null stops.
    void RetargetVoices(const std::function<const AudioClip*(const AudioClip*)>& to);

  private:
    bool CanPlay() const;

    std::vector<AudioVoice> voices_;
};

/// Registers "AudioSource".
void RegisterAudioTypes(TypeRegistry& types);

}  // namespace talvo
