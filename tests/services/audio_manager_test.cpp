/*
 * Drives the audio service through a running flow and reads back what each channel has sounding.
 * The fixture puts a music clip on the service's template and starts a scene, so music is already
 * playing when a test body begins. The tests then start clips through the service's play calls and
 * compare the channel's sounding clips, in order, with the expected list. Between them they cover
 * music over scene changes, the source behind each channel, cutting against layering, and which
 * effect wins within one frame.
 */
#include "services/audio_manager.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "platform/core/node.h"

namespace talvo {
namespace {

using Clips = std::vector<const AudioClip*>;

class AudioManagerTest : public ::testing::Test {
  protected:
    AudioManagerTest() {
        f.AddScenes({"StartScreen", "Story"});
        // The music outlasts the short clips, so it is still sounding when they have been stopped
        // or have run out.
        music = f.MakeClip("music.ogg", 60);
        a = f.MakeClip("a.ogg", 2);
        b = f.MakeClip("b.ogg", 2);
        // The template's music clip is authored on the service, not on the channel.
        Node* root = const_cast<Node*>(f.world().FindTemplate("Prefabs/Managers/AudioManager"));
        // Set before Start, because the tests expect the running service to have this clip on its
        // music channel already.
        root->GetComponent<AudioManager>()->bgmClip = music;
        f.Start("StartScreen");
    }

    FlowFixture f;
    const AudioClip* music = nullptr;
    const AudioClip* a = nullptr;
    const AudioClip* b = nullptr;
};

TEST_F(AudioManagerTest, MusicStartsOnceAndPlaysOnAcrossScenes) {
    AudioSource* channel = f.audio().GetAudioSourceBGM();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->clip, music);
    EXPECT_TRUE(channel->isPlaying());
    // Kept to tell playing on from starting again: a restarted clip would also report isPlaying,
    // but with another start time.
    double startedAt = channel->voices().at(0).startTime;

    // A second service (a scene's own copy) takes nothing over and restarts nothing.
    Node* second = f.world().Instantiate("Prefabs/Managers/AudioManager");
    f.world().scenes().LoadAsync("Story");
    f.Settle();
    EXPECT_EQ(second->GetComponent<AudioManager>(), nullptr);
    EXPECT_EQ(AudioManager::instance->GetAudioSourceBGM(), channel);
    // One voice means that nothing was layered on top, and the assertion guards the index below.
    ASSERT_EQ(channel->voices().size(), 1u);
    EXPECT_EQ(channel->voices()[0].startTime, startedAt);
    EXPECT_TRUE(channel->isPlaying());
}

TEST_F(AudioManagerTest, ChannelsAreTheSourcesInAttachmentOrder) {
    Node& node = f.audio().node();
    std::vector<AudioSource*> sources = node.GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 5u);
    EXPECT_EQ(f.audio().GetAudioSourceBGM(), sources[0]);
    EXPECT_EQ(f.audio().GetAudioSourceSFX(), sources[1]);
    EXPECT_EQ(f.audio().GetAudioSourceVO(), sources[2]);
    EXPECT_EQ(f.audio().GetAudioSourceCongratulatory(), sources[3]);
    EXPECT_EQ(f.audio().GetAudioSourceInstructions(), sources[4]);
}

TEST_F(AudioManagerTest, StoppingPlayCutsTheChannelAndLayeredPlayAddsToIt) {
    f.audio().PlayVoiceOver(a, AudioManager::ClipStart::StopCurrent);
    f.audio().PlayVoiceOver(b, AudioManager::ClipStart::StopCurrent);
    // Both clips last 2 s and no time has passed, so without the cut the list would be a, b.
    EXPECT_EQ(f.Sounding(AudioManager::kVO), (Clips{b}));
    f.audio().PlayVoiceOver(a, AudioManager::ClipStart::Layered);
    EXPECT_EQ(f.Sounding(AudioManager::kVO), (Clips{b, a}));
    // A missing clip does not stop what plays.
    f.audio().PlayVoiceOver(nullptr, AudioManager::ClipStart::StopCurrent);
    EXPECT_EQ(f.Sounding(AudioManager::kVO), (Clips{b, a}));
    // All the clips began at the same clock time and last 2 s, so 2.1 s is past the end of both b
    // and the layered a.
    f.tw.Advance(2.1);
    EXPECT_TRUE(f.Sounding(AudioManager::kVO).empty());
}

TEST_F(AudioManagerTest, EachPlayGoesToItsChannel) {
    f.audio().correctAnswerSFX = a;
    f.audio().congratulatorySFX = b;
    f.audio().CorrectAnswerPlay();
    f.audio().CongratulatoryPlay();
    f.audio().PlayInstructionsClip(a, AudioManager::ClipStart::StopCurrent);
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{a}));
    EXPECT_EQ(f.Sounding(AudioManager::kCongratulatory), (Clips{b}));
    EXPECT_EQ(f.Sounding(AudioManager::kInstructions), (Clips{a}));
    EXPECT_TRUE(f.Sounding(AudioManager::kVO).empty());
    f.audio().wrongAnswerSFX = b;
    f.audio().WrongAnswerPlay();
    // The first effect, a, has had no time to end, so b alone shows that an answer effect cuts the
    // one before it.
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{b}));
}

TEST_F(AudioManagerTest, TheAnswerEffectOfAPressWinsOverItsClickInEitherOrder) {
    const AudioClip* click = f.MakeClip("click.ogg", 0.2);
    const AudioClip* right = f.MakeClip("right.ogg", 1);
    f.audio().clickSFX = click;
    f.audio().correctAnswerSFX = right;
    f.audio().wrongAnswerSFX = right;
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order == 0 ? "click first" : "answer first");
        // The 1 s effect of the first pass would otherwise still be sounding in the second.
        f.audio().StopVOSFX();
        if (order == 0) f.audio().ButtonClick();
        f.audio().CorrectAnswerPlay();
        if (order == 1) f.audio().ButtonClick();
        EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{right}));
        // Moves to a new frame, so the press of one pass cannot affect the order tested in the
        // next.
        f.tw.Step();
    }
    // On a later frame a click cuts the effect as any effect does.
    f.audio().WrongAnswerPlay();
    // Without this step the click would fall in the frame of the answer and lose to it, as in the
    // loop above.
    f.tw.Step();
    f.audio().ButtonClick();
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{click}));
}

TEST_F(AudioManagerTest, StopVOSFXSilencesAllButTheMusic) {
    f.audio().PlayVoiceOver(a, AudioManager::ClipStart::StopCurrent);
    f.audio().PlaySFXClip(a, AudioManager::ClipStart::StopCurrent);
    f.audio().PlayCongratulatoryClip(a, AudioManager::ClipStart::StopCurrent);
    f.audio().PlayInstructionsClip(a, AudioManager::ClipStart::StopCurrent);
    // Each of the four channels has a clip sounding here, so an empty one below was silenced by
    // this call.
    f.audio().StopVOSFX();
    for (int channel :
         {AudioManager::kSFX, AudioManager::kVO, AudioManager::kCongratulatory, AudioManager::kInstructions})
        EXPECT_TRUE(f.Sounding(channel).empty()) << channel;
    EXPECT_EQ(f.Sounding(AudioManager::kBGM), (Clips{music}));
}

}  // namespace
}  // namespace talvo
