/*
 * Plays the run's sounds through the audio sources on its own node, where a source's position in
 * the list is its channel number. The play methods lead to PlayOn, which gets the source from
 * Channel and may stop it before starting the clip. The music source is instead given its clip in
 * Start, and its volume carries the mute state together with a flag.
 */
#include "services/audio_manager.h"

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace talvo {

Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        world().Destroy(static_cast<Component*>(this));
    }
    world().DontDestroyOnLoad(&node());
}

void AudioManager::Start() {
    CollectChannels();
    AudioSource* music = GetAudioSourceBGM();
    // A music source that already has a clip is left as it is, neither replaced nor started here.
    if (music && !music->clip) {
        music->clip = bgmClip;
        music->Play();
    }
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the instance that stays.
    if (instance.get() == this) instance.Reset();
}

void AudioManager::CollectChannels() {
    audioSources.clear();
    for (AudioSource* source : node().GetComponents<AudioSource>()) audioSources.emplace_back(source);
}

AudioSource* AudioManager::Channel(int index) {
    // Callers may ask before this service's own Start (from an earlier Start in the scene).
    if (audioSources.empty()) CollectChannels();
    if (index < 0 || index >= static_cast<int>(audioSources.size())) return nullptr;
    return audioSources[index].get();
}

void AudioManager::PlayOn(int channel, const AudioClip* clip, ClipStart start) {
    if (!clip) return;
    AudioSource* source = Channel(channel);
    if (!source) return;
    if (start == ClipStart::StopCurrent) source->Stop();
    source->PlayOneShot(clip);
}

void AudioManager::PlayVoiceOver(const AudioClip* clip, ClipStart start) {
    PlayOn(kVO, clip, start);
}

void AudioManager::PlaySFXClip(const AudioClip* clip, ClipStart start) {
    PlayOn(kSFX, clip, start);
}

void AudioManager::PlayCongratulatoryClip(const AudioClip* clip, ClipStart start) {
    PlayOn(kCongratulatory, clip, start);
}

void AudioManager::PlayInstructionsClip(const AudioClip* clip, ClipStart start) {
    PlayOn(kInstructions, clip, start);
}

// Both orders within a frame work: after an answer the frame stamp matches and the click is
// skipped, and after a click the answer's StopCurrent cuts it off.
void AudioManager::ButtonClick() {
    // An answer's effect of the same press wins, whichever component heard the press first.
    if (answerEffectFrame_ == world().clock().frameCount()) return;
    PlaySFXClip(clickSFX, ClipStart::StopCurrent);
}

void AudioManager::CorrectAnswerPlay() {
    answerEffectFrame_ = world().clock().frameCount();
    PlaySFXClip(correctAnswerSFX, ClipStart::StopCurrent);
}

void AudioManager::WrongAnswerPlay() {
    answerEffectFrame_ = world().clock().frameCount();
    PlaySFXClip(wrongAnswerSFX, ClipStart::StopCurrent);
}

void AudioManager::CongratulatoryPlay() {
    PlayCongratulatoryClip(congratulatorySFX, ClipStart::StopCurrent);
}

void AudioManager::StopVOSFX() {
    if (audioSources.empty()) CollectChannels();
    // Starts at 1 because index 0 is kBGM.
    for (std::size_t i = 1; i < audioSources.size(); ++i)
        if (AudioSource* source = audioSources[i].get()) source->Stop();
}

void AudioManager::SetMusicMuted(bool muted) {
    AudioSource* music = Channel(kBGM);
    if (muted) {
        // Muting at volume 0.6 stores 0.6. If a slider then sets 0.2, MusicMuted() clears the
        // flag, so muting again stores 0.2.
        if (music && !MusicMuted()) {
            if (music->volume > 0) musicBeforeMute_ = music->volume;
            music->volume = 0;
        }
        musicMuted_ = true;
        return;
    }
    // A volume raised during the mute is kept, since MusicMuted() is then false.
    if (music && MusicMuted()) music->volume = musicBeforeMute_;
    musicMuted_ = false;
}

bool AudioManager::MusicMuted() {
    AudioSource* music = Channel(kBGM);
    // This query also changes state: an audible volume ends the mute.
    if (musicMuted_ && music && music->volume > 0) musicMuted_ = false;
    return musicMuted_;
}

}  // namespace talvo
