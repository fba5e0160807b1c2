/*
 * Drives the navigation bar through its handlers, and at times through taps, slides and keys, and
 * checks the scene, category, volumes and icons that result. The fixture builds a new bar with
 * each scene, while the selected category and the channel volumes live in the game and audio
 * managers. Scene changes take several frames, so tests call Settle before they look at the new
 * scene. What the bar reads from the channels needs a Step first.
 */
#include "flow/navigation_manager.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/slider.h"

namespace talvo {
namespace {

const std::vector<std::string> kScreens = {"StartScreen", "CategorySelectionScreen", "MathSelectionScreen",
                                           "ScienceSelectionScreen", "EnglishSelectionScreen"};

// Every scene carries the bar: a next button bound to LoadNextFlow and a hidden settings
// panel with the four sliders (each bound, with the slider as argument) and their labels.
class NavigationTest : public ::testing::Test {
  protected:
    NavigationTest() {
        // Runs for each scene that is built, so no two scenes share a bar, a slider or a label.
        auto bar = [](World& w, Node& canvas) {
            const ComponentType* type = w.types().Find("NavigationManager");
            Node& node = w.CreateNode("NavigationBar", &canvas);
            auto& nav = node.AddComponent<NavigationManager>();
            nav.nextButton = &AddButton(node, "Next", {800, 450});
            nav.nextButton->onClick.AddBinding({&nav, type->FindMethod("LoadNextFlow"), {}, {}});
            Node& settings = w.CreateNode("Settings", &node);
            // Hidden from the start, so the first press of the settings button opens it.
            settings.SetActive(false);
            nav.settingsGO = &settings;
            // The order ties each index to a channel for the whole file: slider and label 0 are
            // BGM, 1 SFX, 2 VO and 3 instructions.
            const char* handlers[] = {"OnChangeBGM", "OnChangeSFX", "OnChangeVO", "OnChangeInst"};
            for (int i = 0; i < 4; ++i) {
                Node& s = w.CreateNode("Slider" + std::to_string(i), &settings);
                // The sliders stand at heights 300, 150, 0 and -150, and each is 60 high, so they
                // do not overlap and a slide reaches the one it is meant for.
                s.rect().anchoredPosition = {0, 300.0f - 150.0f * i};
                s.rect().sizeDelta = {800, 60};
                s.AddComponent<Image>();
                auto& slider = s.AddComponent<Slider>();
                // The handler receives the slider that changed, not a value stored in the binding.
                slider.onValueChanged.AddBinding(
                    {&nav, type->FindMethod(handlers[i]), {}, ArgSource::Sender});
                nav.volumeSliders.emplace_back(&slider);
                Node& value = w.CreateNode("Value", &s);
                value.rect().anchoredPosition = {500, 0};
                nav.volumeValues.emplace_back(&value.AddComponent<Text>());
            }
            Node& mute = w.CreateNode("MuteIcon", &node);
            mute.rect().anchoredPosition = {-800, 450};
            nav.muteIcon = &mute.AddComponent<Image>();
        };
        for (const std::string& name : kScreens) f.AddScene(name, bar);
        for (const char* name : {"DragToTheBasket", "Story"}) f.AddScene(name, bar);
        f.Start("CategorySelectionScreen");
    }

    // Looks the bar up on each call, because a scene change brings another one. Do not hold its
    // reference across a Settle that changes scenes.
    NavigationManager& nav() { return *f.world().FindFirstObjectOfType<NavigationManager>(); }
    AudioSource& channel(int index) { return *f.audio().Channel(index); }

    FlowFixture f;
};

TEST_F(NavigationTest, CategoryButtonsStoreTheLowerCasedNameAndOpenItsTopicScreen) {
    struct Case {
        std::string name, category, scene;
    };
    // The cases run on from one another. SCIENCE is stored as science and opens
    // ScienceSelectionScreen; Art has no topic screen, so from the English screen it leads back to
    // the category screen, as home does.
    for (const Case& c :
         {Case{"Math", "math", "MathSelectionScreen"}, Case{"SCIENCE", "science", "ScienceSelectionScreen"},
          Case{"english", "english", "EnglishSelectionScreen"}, Case{"Art", "art", "CategorySelectionScreen"},
          Case{"home", "home", "CategorySelectionScreen"}}) {
        nav().ButtonHandler(c.name);
        f.Settle();
        EXPECT_EQ(f.gm().SelectedCategory(), c.category) << c.name;
        EXPECT_EQ(f.ActiveScene(), c.scene) << c.name;
    }
    f.gm().SetSelectedCategory("math");
    // An empty name logs an error and leaves the stored category as it was.
    nav().ButtonHandler("");
    EXPECT_TRUE(f.log().HasError("No button Name"));
    EXPECT_EQ(f.gm().SelectedCategory(), "math");
}

TEST_F(NavigationTest, HomeClimbsOneLevelAndSilencesVoices) {
    f.gm().SetupSelectedFlow(f.MakeFlow("science", 63, {"DragToTheBasket", "Story"}));
    f.Settle();
    const AudioClip* clip = f.MakeClip("vo.ogg", 5);
    // At five seconds the clip would still be sounding at the check below, so silence there comes
    // from the button. It is checked before Settle, which shows that the voice stops with the
    // press and not with the scene change.
    f.audio().PlayVoiceOver(clip, AudioManager::ClipStart::StopCurrent);
    nav().HomeButton();
    EXPECT_TRUE(f.Sounding(AudioManager::kVO).empty());
    EXPECT_TRUE(f.log().Has("Scie clicked"));
    EXPECT_TRUE(f.log().Has("ECleaning"));
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "ScienceSelectionScreen");
    // Climbing out of the activity clears the category, and the next press then goes up to the
    // category screen.
    EXPECT_EQ(f.gm().SelectedCategory(), "");
    nav().HomeButton();
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "CategorySelectionScreen");
}

TEST_F(NavigationTest, TwoQuickTapsOnNextAdvanceOneScene) {
    f.gm().SetupSelectedFlow(f.MakeFlow("science", 63, {"DragToTheBasket", "Story", "DragToTheBasket"}));
    f.Settle();
    Node& next = nav().nextButton->node();
    // Both calls come within one frame, before the scene can change. The second must be ignored:
    // the index ends at 1 (Story), not at 2.
    nav().LoadNextFlow();
    nav().LoadNextFlow();
    f.Settle();
    EXPECT_EQ(f.gm().CurrentFloxIndex(), 1);
    EXPECT_EQ(f.ActiveScene(), "Story");
    // Through the pointer: the second tap lands on the cover or a dead button.
    Node& again = nav().nextButton->node();
    // The new scene brought its own button, so the taps below do not go to the old one.
    EXPECT_NE(&again, &next);
    ASSERT_TRUE(f.tw.Tap(again));
    // The result is not checked, as this tap may find nothing to press; the index of 2 below is
    // what counts.
    f.tw.Tap(again);
    f.Settle();
    EXPECT_EQ(f.gm().CurrentFloxIndex(), 2);
    EXPECT_EQ(f.gm().RepeatCounterOf("Story"), 1);
}

TEST_F(NavigationTest, QuickTogglesAlternateTheirVolumes) {
    // The toggle goes from 0.1 to 0.35 and back to 0.1.
    channel(AudioManager::kBGM).volume = 0.1f;
    nav().MusicButton();
    EXPECT_FLOAT_EQ(channel(AudioManager::kBGM).volume, 0.35f);
    nav().MusicButton();
    EXPECT_FLOAT_EQ(channel(AudioManager::kBGM).volume, 0.1f);

    channel(AudioManager::kVO).volume = 1;
    // Despite its name, this button moves the voice-over and instruction channels together, from 1
    // to 0.3 and back. The SFX channel stays at 1, as the last line checks.
    nav().SfxButton();
    EXPECT_FLOAT_EQ(channel(AudioManager::kVO).volume, 0.3f);
    EXPECT_FLOAT_EQ(channel(AudioManager::kInstructions).volume, 0.3f);
    nav().SfxButton();
    EXPECT_FLOAT_EQ(channel(AudioManager::kVO).volume, 1);
    EXPECT_FLOAT_EQ(channel(AudioManager::kInstructions).volume, 1);
    EXPECT_FLOAT_EQ(channel(AudioManager::kSFX).volume, 1);
}

TEST_F(NavigationTest, SettingsPanelShowsRoundedVolumesAndClosesOnTheSecondPress) {
    channel(AudioManager::kBGM).volume = 0.35f;
    channel(AudioManager::kSFX).volume = 0.004f;
    channel(AudioManager::kVO).volume = 0.34f;
    channel(AudioManager::kInstructions).volume = 1;
    channel(AudioManager::kCongratulatory).volume = 0.5f;
    f.tw.Step();  // the bar samples the channels each frame
    nav().SettingsButton();
    ASSERT_TRUE(nav().settingsGO->activeSelf());
    std::vector<std::string> labels;
    for (auto& text : nav().volumeValues) labels.push_back(text->text);
    // The labels are whole percentages: 0.35 gives 35, and 0.004 is 0.4 percent and gives 0. The
    // congratulatory channel was set to 0.5 but has no slider, so no label shows 50.
    EXPECT_EQ(labels, (std::vector<std::string>{"35", "0", "34", "100"}));
    EXPECT_FLOAT_EQ(nav().volumeSliders[2]->value, 0.34f);
    nav().SettingsButton();
    EXPECT_FALSE(nav().settingsGO->activeSelf());
}

TEST_F(NavigationTest, SliderSetsItsChannelAndItsLabelShowsTheVolumeJustSet) {
    channel(AudioManager::kVO).volume = 0.8f;
    f.tw.Step();
    nav().SettingsButton();
    f.tw.Step();
    Slider& slider = *nav().volumeSliders[2];
    // A slide ends at a pointer position, so the volume is compared with a tolerance of 0.01,
    // while the rounded label must match exactly.
    ASSERT_TRUE(f.tw.Slide(slider, 0.5f));
    EXPECT_NEAR(channel(AudioManager::kVO).volume, 0.5f, 0.01f);
    EXPECT_EQ(nav().volumeValues[2]->text, "50");
    EXPECT_NEAR(channel(AudioManager::kBGM).volume, 1, 1e-6);  // other channels untouched
    ASSERT_TRUE(f.tw.Slide(slider, 0.2f));
    EXPECT_NEAR(channel(AudioManager::kVO).volume, 0.2f, 0.01f);
    EXPECT_EQ(nav().volumeValues[2]->text, "20");
    // By keyboard too: the arrows move it a tenth, and the label keeps up at once.
    f.tw->System<FocusSystem>().SetFocus(&slider.node());
    f.tw.PressKey(Key::Right);
    EXPECT_NEAR(channel(AudioManager::kVO).volume, 0.3f, 0.01f);
    EXPECT_EQ(nav().volumeValues[2]->text, "30");
}

TEST_F(NavigationTest, UnmutingRestoresTheMusicVolumeOfBeforeTheMute) {
    Sprite muted, unmuted;
    nav().mutedIcon = &muted;
    nav().unmutedIcon = &unmuted;
    // A volume that is neither the full 1 nor one of the quick toggle's levels shows that unmuting
    // brings back the remembered value, not a fixed one.
    channel(AudioManager::kBGM).volume = 0.6f;
    nav().AdjustBackgroundMusic();
    EXPECT_TRUE(nav().isMuted);
    EXPECT_EQ(channel(AudioManager::kBGM).volume, 0);
    EXPECT_EQ(nav().muteIcon->sprite, &muted);
    nav().AdjustBackgroundMusic();
    EXPECT_FALSE(nav().isMuted);
    EXPECT_FLOAT_EQ(channel(AudioManager::kBGM).volume, 0.6f);
    EXPECT_EQ(nav().muteIcon->sprite, &unmuted);
}

TEST_F(NavigationTest, TheMuteOutlivesTheBarThatSetIt) {
    Sprite muted, unmuted;
    channel(AudioManager::kBGM).volume = 0.35f;
    nav().AdjustBackgroundMusic();
    ASSERT_EQ(channel(AudioManager::kBGM).volume, 0);
    // A new scene, a new bar: it shows the mute, and one press gives the music back.
    f.Start("MathSelectionScreen");
    nav().mutedIcon = &muted;
    nav().unmutedIcon = &unmuted;
    // Gives the new bar a frame to take over the mute before it is read.
    f.tw.Step();
    EXPECT_TRUE(nav().isMuted);
    nav().AdjustBackgroundMusic();
    EXPECT_FLOAT_EQ(channel(AudioManager::kBGM).volume, 0.35f);
    EXPECT_FALSE(nav().isMuted);
    EXPECT_EQ(nav().muteIcon->sprite, &unmuted);
    // A second mute and unmute on the new bar must end at 0.35 again, so the remembered volume
    // survives repeated use.
    nav().AdjustBackgroundMusic();
    nav().AdjustBackgroundMusic();
    EXPECT_FLOAT_EQ(channel(AudioManager::kBGM).volume, 0.35f);
    // A volume set while muted (the slider, the quick toggle) ends the mute.
    nav().AdjustBackgroundMusic();
    nav().MusicButton();
    // The bar notices the changed volume on the next frame; only then are the flag and the icon up
    // to date.
    f.tw.Step();
    EXPECT_FALSE(nav().isMuted);
    EXPECT_EQ(nav().muteIcon->sprite, &unmuted);
}

TEST_F(NavigationTest, VoiceToggleShowsItsIconsOnlyWhenTheyAreAuthored) {
    Sprite shown, lowered, full;
    Image& icon = f.world().CreateNode("VoiceIcon", &nav().node()).AddComponent<Image>();
    icon.sprite = &shown;
    channel(AudioManager::kVO).volume = 1;
    nav().SfxButton();  // no voice icon authored: nothing to show
    EXPECT_EQ(icon.sprite, &shown);

    nav().voiceIcon = &icon;
    nav().SfxButton();  // icon but no looks: it keeps its own
    EXPECT_EQ(icon.sprite, &shown);

    nav().voiceMutedIcon = &lowered;
    nav().voiceUnmutedIcon = &full;
    // This is the third press. The volume has gone from 1 to 0.3 and back to 1, so it now drops to
    // 0.3 and the lowered icon is due; the fourth press brings back 1 and the full icon.
    nav().SfxButton();
    EXPECT_FLOAT_EQ(channel(AudioManager::kVO).volume, 0.3f);
    EXPECT_EQ(icon.sprite, &lowered);
    nav().SfxButton();
    EXPECT_FLOAT_EQ(channel(AudioManager::kVO).volume, 1);
    EXPECT_EQ(icon.sprite, &full);
}

TEST_F(NavigationTest, StartScreenAndQuit) {
    nav().GoBackToStartScreen();
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "StartScreen");
    EXPECT_FALSE(f.world().app().QuitRequested());
    // Quitting only raises a request on the app, so the world is still there for the check that
    // follows.
    nav().ExitApplication();
    EXPECT_TRUE(f.world().app().QuitRequested());
}

}  // namespace
}  // namespace talvo
