#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace talvo {

struct Sprite;

/// The navigation bar: category buttons, home, next, start screen, quit, quick volume
/// toggles, music mute and the settings panel with one slider per channel.
class NavigationManager : public Component {
  public:
    Ref<Button> nextButton;
    Ref<Node> settingsGO;
    std::vector<Ref<Slider>> volumeSliders;  // 0 music, 1 effects, 2 voice-over, 3 instructions
    std::vector<Ref<Text>> volumeValues;
    float volumeBGM = 0;
    float volumeSFX = 0;
    float volumeVO = 0;
    float volumeInst = 0;
    Ref<Image> muteIcon;
    bool isMuted = false;  // mirrors the sound service's mute, which outlives the bar
    const Sprite* mutedIcon = nullptr;
    const Sprite* unmutedIcon = nullptr;
    // Optional: the voice toggle's icon and its two looks (lowered, full). Left unset, the
    // toggle keeps whatever icon it has.
    Ref<Image> voiceIcon;
    const Sprite* voiceMutedIcon = nullptr;
    const Sprite* voiceUnmutedIcon = nullptr;

    void Start() override;
    void Update() override;

    void ButtonHandler(std::string buttonName);
    void HomeButton();
    void LoadNextFlow();
    void MusicButton();
    void SfxButton();
    void SettingsButton();
    void OnChangeBGM(Slider* slider);
    void OnChangeSFX(Slider* slider);
    void OnChangeVO(Slider* slider);
    void OnChangeInst(Slider* slider);
    void GoBackToStartScreen();
    void ExitApplication();
    void AdjustBackgroundMusic();

    /// A volume as the settings labels show it: volume x 100, rounded, as a plain integer.
    static std::string VolumeLabel(float volume);

    template <class V>
    void Fields(V& v) {
        v("nextButton", nextButton);
        v("settingsGO", settingsGO);
        v("volumeSliders", volumeSliders);
        v("volumeValues", volumeValues);
        v("volumeBGM", volumeBGM);
        v("volumeSFX", volumeSFX);
        v("volumeVO", volumeVO);
        v("volumeInst", volumeInst);
        v("muteIcon", muteIcon);
        v("isMuted", isMuted);
        v("mutedIcon", mutedIcon);
        v("unmutedIcon", unmutedIcon);
        v("voiceIcon", voiceIcon);
        v("voiceMutedIcon", voiceMutedIcon);
        v("voiceUnmutedIcon", voiceUnmutedIcon);
    }
    template <class M>
    static void Methods(M& m) {
        m("ButtonHandler", &NavigationManager::ButtonHandler);
        m("HomeButton", &NavigationManager::HomeButton);
        m("LoadNextFlow", &NavigationManager::LoadNextFlow);
        m("MusicButton", &NavigationManager::MusicButton);
        m("SfxButton", &NavigationManager::SfxButton);
        m("SettingsButton", &NavigationManager::SettingsButton);
        m("OnChangeBGM", &NavigationManager::OnChangeBGM);
        m("OnChangeSFX", &NavigationManager::OnChangeSFX);
        m("OnChangeVO", &NavigationManager::OnChangeVO);
        m("OnChangeInst", &NavigationManager::OnChangeInst);
        m("GoBackToStartScreen", &NavigationManager::GoBackToStartScreen);
        m("ExitApplication", &NavigationManager::ExitApplication);
        m("AdjustBackgroundMusic", &NavigationManager::AdjustBackgroundMusic);
    }

  private:
    void OnChangeVolume(int channel, Slider* slider);
    float StoredVolume(int channel) const;
    void ShowMuteState();
};

}  // namespace talvo
