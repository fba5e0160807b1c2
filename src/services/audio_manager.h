#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

struct AudioClip;

/// The run's one sound service: five channels (music, effects, voice-over, praise,
/// instructions), the audio sources of its own node in attachment order.
class AudioManager : public Component {
  public:
    static Ref<AudioManager> instance;

    const AudioClip* bgmClip = nullptr;
    const AudioClip* clickSFX = nullptr;
    const AudioClip* congratulatorySFX = nullptr;
    const AudioClip* correctAnswerSFX = nullptr;
    const AudioClip* wrongAnswerSFX = nullptr;
    std::vector<Ref<AudioSource>> audioSources;

    static constexpr int kBGM = 0;
    static constexpr int kSFX = 1;
    static constexpr int kVO = 2;
    static constexpr int kCongratulatory = 3;
    static constexpr int kInstructions = 4;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The channels; null when the node carries fewer sources.
    AudioSource* GetAudioSourceBGM() { return Channel(kBGM); }
    AudioSource* GetAudioSourceSFX() { return Channel(kSFX); }
    AudioSource* GetAudioSourceVO() { return Channel(kVO); }
    AudioSource* GetAudioSourceCongratulatory() { return Channel(kCongratulatory); }
    AudioSource* GetAudioSourceInstructions() { return Channel(kInstructions); }
    AudioSource* Channel(int index);

    /// Whether a clip plays over what its channel plays or stops it first.
    enum class ClipStart { Layered, StopCurrent };
    /// Play `clip` once on a channel, layered over what it plays, or with the channel stopped
    /// first. A missing clip does nothing (the channel is not stopped).
    void PlayVoiceOver(const AudioClip* clip, ClipStart start);
    void PlaySFXClip(const AudioClip* clip, ClipStart start);
    void PlayCongratulatoryClip(const AudioClip* clip, ClipStart start);
    void PlayInstructionsClip(const AudioClip* clip, ClipStart start);

    /// The click effect; skipped when an answer's effect started in the same frame (the
    /// answer sound of a press is never cut by its click).
    void ButtonClick();
    void CorrectAnswerPlay();
    void WrongAnswerPlay();
    void CongratulatoryPlay();
    /// Stops every channel but the music.
    void StopVOSFX();

    /// The music mute, kept here with the volumes so every scene's bar shows and undoes the
    /// same state. Muting keeps the volume it silenced; unmuting gives it back (the starting
    /// 0.35 when the music was already silent).
    void SetMusicMuted(bool muted);
    /// Muted and still silent (a volume set since, by a slider or the quick toggle, unmutes).
    bool MusicMuted();

    template <class V>
    void Fields(V& v) {
        v("bgmClip", bgmClip);
        v("clickSFX", clickSFX);
        v("congratulatorySFX", congratulatorySFX);
        v("correctAnswerSFX", correctAnswerSFX);
        v("wrongAnswerSFX", wrongAnswerSFX);
    }
    template <class M>
    static void Methods(M& m) {
        m("ButtonClick", &AudioManager::ButtonClick);
        m("CorrectAnswerPlay", &AudioManager::CorrectAnswerPlay);
        m("WrongAnswerPlay", &AudioManager::WrongAnswerPlay);
        m("CongratulatoryPlay", &AudioManager::CongratulatoryPlay);
        m("StopVOSFX", &AudioManager::StopVOSFX);
    }

  private:
    void CollectChannels();

    bool musicMuted_ = false;
    std::uint64_t answerEffectFrame_ = ~std::uint64_t{0};
    float musicBeforeMute_ = 0.35f;
    void PlayOn(int channel, const AudioClip* clip, ClipStart start);
};

}  // namespace talvo
