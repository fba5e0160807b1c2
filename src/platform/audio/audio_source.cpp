/*
 * Keeps a list of voices per source and judges by the engine clock which of them still sound. Play
 * and PlayOneShot append a voice stamped with the current time, then hand the source to the mixer
 * through Track. Ended voices can stay listed until a later start, Stop or DropEndedVoices call
 * clears them, so isPlaying tests voices against the clock instead of relying on the list's size.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_mixer.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace talvo {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // A source that stops taking part falls silent, as it would if its node were gone.
    Stop();
}

bool AudioSource::CanPlay() const {
    return IsActiveAndEnabled();
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    double now = world().clock().time();
    // At most one main voice exists: the old one goes first, even if it loops, and one-shots stay.
    std::erase_if(voices_, [](const AudioVoice& v) { return v.main; });
    DropEndedVoices(now);
    voices_.push_back({clip, now, 1.0f, true});
    world().System<AudioMixer>().Track(*this);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    double now = world().clock().time();
    DropEndedVoices(now);
    voices_.push_back({oneShot, now, volumeScale, false});
    world().System<AudioMixer>().Track(*this);
}

void AudioSource::Stop() {
    voices_.clear();
}

bool AudioSource::VoiceSounds(const AudioVoice& voice, double time) const {
    if (!voice.clip || voice.clip->length <= 0) return false;
    if (voice.main && loop) return true;
    // The end is exclusive: a clip of length 2 begun at 10 sounds at 11.5 but not at 12.
    return time - voice.startTime < voice.clip->length;
}

bool AudioSource::isPlaying() const {
    if (voices_.empty()) return false;
    double now = world().clock().time();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const AudioVoice& v) { return VoiceSounds(v, now); });
}

void AudioSource::RetargetVoices(const std::function<const AudioClip*(const AudioClip*)>& to) {
    for (AudioVoice& voice : voices_) voice.clip = to(voice.clip);
    std::erase_if(voices_, [](const AudioVoice& v) { return v.clip == nullptr; });
}

void AudioSource::DropEndedVoices(double time) {
    std::erase_if(voices_, [&](const AudioVoice& v) { return !VoiceSounds(v, time); });
}

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>("AudioSource");
}

}  // namespace talvo
