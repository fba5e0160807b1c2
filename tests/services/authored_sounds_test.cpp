/*
 * Tests the two components that tie scene objects to the sound service: ClickSound on a button or
 * toggle, and PraiseJingle on a panel. The fixture builds a scene with both kinds of control plus
 * a node that has neither, starts it, and then gives the running service its clips. Tests press a
 * control or step a frame and read what sounds on the matching channel.
 */
#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "services/click_sound.h"
#include "services/praise_jingle.h"

namespace talvo {
namespace {

using Clips = std::vector<const AudioClip*>;

// The sound service is made from its template once the scene starts, so these components are
// the only way a scene's buttons and panels reach its click and praise sounds.
class AuthoredSoundsTest : public ::testing::Test {
  protected:
    AuthoredSoundsTest() {
        f.AddScene("Quiz", [](World& w, Node& canvas) {
            Button& button = AddButton(canvas, "Answer");
            button.node().AddComponent<ClickSound>();
            // Has no control to listen to, so that the error for this case can be checked; the
            // other two nodes must work in spite of it.
            w.CreateNode("Lonely", &canvas).AddComponent<ClickSound>();
            Node& box = w.CreateNode("Box", &canvas);
            box.AddComponent<Toggle>();
            box.AddComponent<ClickSound>();
        });
        f.Start("Quiz");
        click = f.MakeClip("click.ogg", 0.2);
        jingle = f.MakeClip("jingle.ogg", 2);
        // Set after Start, since there is no running service to receive the clips before it.
        f.audio().clickSFX = click;
        f.audio().congratulatorySFX = jingle;
    }

    FlowFixture f;
    const AudioClip* click = nullptr;
    const AudioClip* jingle = nullptr;
};

TEST_F(AuthoredSoundsTest, EachClickPlaysTheClickOnTheEffectsChannel) {
    Button* button = f.world().FindWithTag("GameCanvas")->Find("Answer")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(f.Sounding(AudioManager::kSFX).empty());
    button->Press();
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{click}));
    button->Press();  // a click stops the one before
    // One click in the list, not two, shows that the second press replaced the first sound instead
    // of layering over it.
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{click}));
    EXPECT_TRUE(f.log().HasError("ClickSound on 'Lonely' has no Button or Toggle to listen to"));
}

TEST_F(AuthoredSoundsTest, ACheckBoxClicksBothWays) {
    Toggle* box = f.world().FindWithTag("GameCanvas")->Find("Box")->GetComponent<Toggle>();
    ASSERT_NE(box, nullptr);
    box->Press();
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{click}));
    // The click lasts 0.2 seconds, so half a second empties the channel and the next sound can
    // only come from the second press, which turns the box back.
    f.tw.Advance(0.5);
    EXPECT_TRUE(f.Sounding(AudioManager::kSFX).empty());
    box->Press();
    EXPECT_EQ(f.Sounding(AudioManager::kSFX), (Clips{click}));
}

TEST_F(AuthoredSoundsTest, TheJinglePlaysOnceWhenItsNodeStarts) {
    Node& panel = f.world().CreateNode("Panel", f.world().FindWithTag("GameCanvas"));
    panel.AddComponent<PraiseJingle>();
    // Adding the component is not enough to make a sound; the jingle waits for the node to start
    // in the next step.
    EXPECT_TRUE(f.Sounding(AudioManager::kCongratulatory).empty());
    f.tw.Step();
    EXPECT_EQ(f.Sounding(AudioManager::kCongratulatory), (Clips{jingle}));
    f.tw.Step();
    // The jingle is 2 seconds long and would still be sounding, so a second play on the later step
    // would show up as another voice.
    ASSERT_EQ(f.audio().GetAudioSourceCongratulatory()->voices().size(), 1u);
}

}  // namespace
}  // namespace talvo
