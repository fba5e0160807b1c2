/*
 * Turns the bar's button and slider events into scene loads and volume changes. Volumes flow both
 * ways: the toggles and sliders write straight to the audio channels, and Update copies the
 * channels' levels back into the volume fields each frame. Opening the settings panel fills its
 * widgets from those copies. The mute state belongs to the audio manager; the bar keeps a copy of
 * it to notice when its icon is out of date. The game and audio managers are looked up at each
 * use, and the code copes with either being absent.
 */
#include "flow/navigation_manager.h"

#include <cmath>

#include "flow/game_manager.h"
#include "flow/loading_manager.h"
#include "platform/core/world.h"
#include "services/audio_manager.h"

namespace talvo {

namespace {

// Each pair holds a toggle's two levels. The low one is also the threshold that decides which way
// the toggle goes.
constexpr float kMusicLow = 0.1f;
constexpr float kMusicHigh = 0.35f;
constexpr float kVoiceLow = 0.3f;
constexpr float kVoiceHigh = 1.0f;
constexpr int kSliderChannels = 4;

// Slider index -> audio channel (the praise channel has no slider).
int ChannelOfSlider(int slider) {
    // The index is not checked, so callers must pass 0 to 3. The order has to match that of
    // volumeSliders and the cases of StoredVolume.
    static constexpr int channels[kSliderChannels] = {AudioManager::kBGM, AudioManager::kSFX,
                                                      AudioManager::kVO, AudioManager::kInstructions};
    return channels[slider];
}

// Null when there is no audio manager, so callers test the result before using it.
AudioSource* ChannelSource(int slider) {
    AudioManager* audio = AudioManager::instance.get();
    return audio ? audio->Channel(ChannelOfSlider(slider)) : nullptr;
}

}  // namespace

// Rounds to the nearest integer, so a product that lands just under 35 in float still reads "35".
std::string NavigationManager::VolumeLabel(float volume) {
    return std::to_string(static_cast<long>(std::lround(volume * 100.0f)));
}

void NavigationManager::Start() {
    ShowMuteState();
}

// Without an audio manager the music counts as not muted. The copy is updated even when there is
// no icon to change; otherwise Update would see a difference and call this every frame.
void NavigationManager::ShowMuteState() {
    AudioManager* audio = AudioManager::instance.get();
    bool muted = audio && audio->MusicMuted();
    isMuted = muted;
    const Sprite* look = muted ? mutedIcon : unmutedIcon;
    if (muteIcon && look) muteIcon->sprite = look;
}

void NavigationManager::Update() {
    if (!AudioManager::instance) return;
    // The mute can change without going through this bar, so it is compared each frame.
    if (AudioManager::instance->MusicMuted() != isMuted) ShowMuteState();
    // A channel that is missing leaves its last sampled volume in place.
    if (AudioSource* s = ChannelSource(0)) volumeBGM = s->volume;
    if (AudioSource* s = ChannelSource(1)) volumeSFX = s->volume;
    if (AudioSource* s = ChannelSource(2)) volumeVO = s->volume;
    if (AudioSource* s = ChannelSource(3)) volumeInst = s->volume;
}

// Gives the level sampled by the latest Update, not the channel's live one.
float NavigationManager::StoredVolume(int slider) const {
    switch (slider) {
        case 0:
            return volumeBGM;
        case 1:
            return volumeSFX;
        case 2:
            return volumeVO;
        default:
            return volumeInst;
    }
}

void NavigationManager::ButtonHandler(std::string buttonName) {
    if (buttonName.empty()) {
        LogError("No button Name");
        return;
    }
    // Lower case is the form HomeButton compares with, so "Math" is stored as "math".
    std::string category = buttonName;
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& c : category) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (GameManager::instance) GameManager::instance->SetSelectedCategory(category);
    LoadingManager::Load(world(), GameManager::HomeSceneOf(category));
}

void NavigationManager::HomeButton() {
    if (AudioManager::instance) AudioManager::instance->StopVOSFX();
    // A copy, so clearing the selection below does not affect the scene chosen here.
    const std::string category = GameManager::instance ? GameManager::instance->SelectedCategory() : "";
    if (category == "math")
        LogInfo("Math clicked");
    else if (category == "science")
        LogInfo("Scie clicked");
    else if (category == "english")
        LogInfo("English clicked");
    else if (category == "home")
        LogInfo("Home clicked");
    LoadingManager::Load(world(), GameManager::HomeSceneOf(category));
    LogInfo("ECleaning");
    if (GameManager::instance) GameManager::instance->SetSelectedCategory("");
}

void NavigationManager::LoadNextFlow() {
    Button* next = nextButton.get();
    if (!next || !next->interactable) return;
    // A second tap before the scene changes does nothing.
    next->interactable = false;
    if (GameManager::instance) GameManager::instance->LoadNextFlow();
}

void NavigationManager::MusicButton() {
    AudioSource* music = ChannelSource(0);
    if (!music) return;
    // From 0.35 the music drops to 0.1; at 0.1 it is no longer above the threshold and goes back
    // to 0.35. A slider level under 0.1 also goes up to 0.35.
    music->volume = music->volume > kMusicLow ? kMusicLow : kMusicHigh;
}

void NavigationManager::SfxButton() {
    AudioSource* voice = ChannelSource(2);
    AudioSource* instructions = ChannelSource(3);
    if (!voice) return;
    // The voice channel alone picks the level and the instructions follow, so the two end up equal
    // even if their sliders had set them apart.
    float level = voice->volume > kVoiceLow ? kVoiceLow : kVoiceHigh;
    voice->volume = level;
    if (instructions) instructions->volume = level;
    const Sprite* look = level == kVoiceLow ? voiceMutedIcon : voiceUnmutedIcon;
    if (voiceIcon && look) voiceIcon->sprite = look;
}

void NavigationManager::SettingsButton() {
    Node* panel = settingsGO.get();
    if (!panel) return;
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    // Stops at the shorter of the slider list and the four channels; the label list may be shorter
    // still and is checked separately.
    for (int i = 0; i < kSliderChannels && i < static_cast<int>(volumeSliders.size()); ++i) {
        float volume = StoredVolume(i);
        // Filling a slider in is not a user's change, so it is set without notifying.
        if (Slider* slider = volumeSliders[i].get()) slider->SetValueWithoutNotify(volume);
        if (i < static_cast<int>(volumeValues.size()))
            if (Text* label = volumeValues[i].get()) label->text = VolumeLabel(volume);
    }
}

void NavigationManager::OnChangeVolume(int slider, Slider* widget) {
    AudioSource* channel = ChannelSource(slider);
    if (!channel || !widget) return;
    channel->volume = widget->value;
    // The label shows the volume just set (not the one sampled at the last frame, a change
    // behind the knob).
    if (slider < static_cast<int>(volumeValues.size()))
        if (Text* label = volumeValues[slider].get()) label->text = VolumeLabel(channel->volume);
}

void NavigationManager::OnChangeBGM(Slider* slider) {
    OnChangeVolume(0, slider);
}

void NavigationManager::OnChangeSFX(Slider* slider) {
    OnChangeVolume(1, slider);
}

void NavigationManager::OnChangeVO(Slider* slider) {
    OnChangeVolume(2, slider);
}

void NavigationManager::OnChangeInst(Slider* slider) {
    OnChangeVolume(3, slider);
}

void NavigationManager::GoBackToStartScreen() {
    LoadingManager::Load(world(), "StartScreen");
}

void NavigationManager::ExitApplication() {
    world().app().Quit();
}

void NavigationManager::AdjustBackgroundMusic() {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    // Flips the manager's own state rather than the local copy, then refreshes the icon at once
    // instead of waiting for Update.
    audio->SetMusicMuted(!audio->MusicMuted());
    ShowMuteState();
}

}  // namespace talvo
