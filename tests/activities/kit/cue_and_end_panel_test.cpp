/*
 * Steps simulated time to check when the answer cue shows and hides, and how the end panel unfolds
 * from stars to praise to a usable next button. The cue tests reach the loaded scene's manager
 * through its static instance. The end panel tests register a template once and show panels made
 * from it, so changes to the template have to come before the showing. Moments are compared with
 * small tolerances, since events become visible only on whole steps.
 */
#include <gtest/gtest.h>

#include "platform/anim/shaker.h"

#include <set>

#include "activities/kit/congratulatory_manager.h"
#include "activities/kit/end_panel.h"
#include "activities/kit/end_panel_note.h"
#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "services/visual_cue_manager.h"

namespace talvo {
namespace {

using Clips = std::vector<const AudioClip*>;

class CueTest : public ::testing::Test {
  protected:
    CueTest() {
        f.AddScene("MCQuestionnaireThreeChoices", [](World& w, Node& canvas) {
            auto& cue = w.CreateNode("Cue", &canvas).AddComponent<VisualCueManager>();
            // The cue tests' waits are all chosen around this duration of one second.
            cue.cueDuration = 1.0f;
            Node& picture = w.CreateNode("TheCue", &canvas);
            // Hidden from the start, so that Showing can become true only through a cue call.
            picture.SetActive(false);
            cue.theCue = &picture.AddComponent<Image>();
        });
        // A scene without a cue manager, needed to see the instance disappear.
        f.AddScene("Story");
        f.Start("MCQuestionnaireThreeChoices");
    }

    // Dereferences the instance, so it may be called only while a scene with a cue is loaded.
    VisualCueManager& cue() { return *VisualCueManager::instance; }
    bool Showing() { return cue().theCue->node().activeSelf(); }

    FlowFixture f;
};

TEST_F(CueTest, SecondRightAnswerKeepsTheCueAFullDurationAfterIt) {
    cue().CueCorrectCue();
    EXPECT_TRUE(Showing());
    // The second cue comes at 0.6 s and so lasts until 1.6 s. The picture must still show at 1.5 s
    // and be gone at 1.65 s; a timer left over from the first cue would have hidden it at 1.0 s.
    f.tw.Advance(0.6);
    cue().CueCorrectCue();
    f.tw.Advance(0.9);
    EXPECT_TRUE(Showing());  // 1.5 s after the first
    f.tw.Advance(0.15);
    EXPECT_FALSE(Showing());
}

TEST_F(CueTest, WrongAnswerTakesTheCueAwayForGood) {
    cue().CueCorrectCue();
    f.tw.Step();
    cue().CueIncorrectCue();
    EXPECT_FALSE(Showing());
    // Longer than the cue's full second, so anything left running from the cancelled cue would
    // have had time to bring the picture back.
    f.tw.Advance(1.5);
    EXPECT_FALSE(Showing());
}

TEST_F(CueTest, AWrongAnswerFiresTheAuthoredFeedbackAShakeAndAPictureThatGoes) {
    // The demo's wiring: onIncorrect shakes a hidden cross into view for a moment.
    Node& cross = f.world().CreateNode("Cross", &cue().node());
    cross.SetActive(false);
    auto& shaker = cross.AddComponent<Shaker>();
    // The shaker sits on the node it flashes, so Shake is called while its own node is inactive
    // and still has to bring it into view.
    shaker.flash = &cross;
    int heard = 0;
    cue().onIncorrect.AddListener([&] {
        ++heard;
        shaker.Shake();
    });
    Vec2 rest = cross.rect().anchoredPosition;
    cue().CueIncorrectCue();
    // Checked before any step: listeners run inside the cue call itself.
    EXPECT_EQ(heard, 1);
    f.tw.Advance(0.1);
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_NE(cross.rect().anchoredPosition.x, rest.x);
    f.tw.Advance(1.0);
    EXPECT_FALSE(cross.activeSelf());
    // Compared exactly, because a position restored only roughly would let the picture drift a
    // little with every wrong answer.
    EXPECT_EQ(cross.rect().anchoredPosition, rest);
    cue().CueCorrectCue();
    EXPECT_EQ(heard, 1) << "only wrong answers";
}

TEST_F(CueTest, OneCuePerSceneAndANewSceneBringsItsOwn) {
    VisualCueManager* first = VisualCueManager::instance.get();
    Node& extra = f.world().CreateNode("SecondCue");
    extra.AddComponent<VisualCueManager>();
    // After this step the later manager has given way: its component is gone from the node, while
    // the node and the first instance remain.
    f.tw.Step();
    EXPECT_EQ(VisualCueManager::instance.get(), first);
    EXPECT_EQ(extra.GetComponent<VisualCueManager>(), nullptr);

    f.world().scenes().LoadAsync("Story");
    f.Settle();
    EXPECT_FALSE(VisualCueManager::instance);  // the old scene's cue went with it
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    ASSERT_TRUE(VisualCueManager::instance);
    EXPECT_NE(VisualCueManager::instance->theCue, nullptr);
}

// The end panel template: a container of three hidden stars, a hidden praise text and a
// next button, built like the authored one.
class EndPanelTest : public ::testing::Test {
  protected:
    EndPanelTest() : f(1234, 0.005) {
        star = f.MakeClip("star.ogg", 0.1);
        // The 1.5 s length matters to the tests: the next button has to wait that long after the
        // praise appears at about 0.9 s.
        praiseVO = f.MakeClip("welldone.ogg", 1.5);
        World& w = f.world();
        auto root = w.MakeDetachedNode("CongratulatoryPanel");
        root->SetTag("CongratulatoryPanel");
        auto& panel = root->AddComponent<CongratulatoryManager>();
        Node& container = w.CreateNode("Stars", root.get());
        panel.congratulatoryContainer = &container;
        for (int i = 0; i < 3; ++i) {
            Node& s = w.CreateNode("Star" + std::to_string(i), &container);
            s.AddComponent<Image>();
            s.rect().sizeDelta = {10, 10};
            // Hidden here, so the first step on which a star is active is the moment the panel
            // showed it.
            s.SetActive(false);
            panel.starsHolder.emplace_back(&s);
        }
        Node& text = w.CreateNode("Praise", root.get());
        text.SetActive(false);
        panel.congratulatoryText = &text.AddComponent<Text>();
        panel.nextButton = &AddButton(*root, "Next", {0, -300});
        panel.starSFX = star;
        speeches[0].congratulatoryText = "Well done!";
        speeches[0].congratulatoryVO = praiseVO;
        speeches[1].congratulatoryText = "Great job!";
        // A single speech leaves the panel no choice of text. The second one has no voice clip and
        // is swapped in by the test for silent praise.
        panel.congratulationsSpeeches = {&speeches[0]};
        // Taken before the move below. Moving the owner does not relocate the node, so the pointer
        // stays good while the world keeps the template.
        templateRoot = root.get();
        w.AddTemplate("Prefabs/CongratulatoryPanel", std::move(root));

        f.AddScenes({"StartScreen", "MCQuestionnaireThreeChoices", "Story", "ScienceSelectionScreen"});
        f.Start("StartScreen");
    }

    // Returns the component of the panel now shown, not the template's. The panel has not started
    // yet, so a test steps once before reading its starting state.
    CongratulatoryManager& ShowPanel() {
        Node* panel = EndPanel::Show(f.world());
        return *panel->GetComponent<CongratulatoryManager>();
    }
    CongratulatoryManager& TemplatePanel() { return *templateRoot->GetComponent<CongratulatoryManager>(); }

    FlowFixture f;
    const AudioClip* star = nullptr;
    const AudioClip* praiseVO = nullptr;
    ScriptableCongratulations speeches[2];
    Node* templateRoot = nullptr;
};

TEST_F(EndPanelTest, StarsGrowInTurnAndThePraiseFollowsThenTheNextButtonWakes) {
    f.gm().SetupSelectedFlow(f.MakeFlow("science", 2, {"MCQuestionnaireThreeChoices", "Story"}));
    f.Settle();
    // Read before the panel is shown, so the measured times include the step in which it starts.
    const double shownAt = f.tw.time();
    CongratulatoryManager& panel = ShowPanel();
    f.tw.Step();  // the panel starts
    EXPECT_FALSE(panel.congratulatoryContainer->activeSelf());
    EXPECT_FALSE(panel.nextButton->interactable);

    // -1 marks a moment not seen yet; the loop fills each value once and so keeps the first
    // sighting.
    std::vector<double> starShown(3, -1);
    double praiseShown = -1, nextEnabled = -1;
    std::set<double> starSounds;  // start times of the star effect
    while (f.tw.time() - shownAt < 3.0) {
        f.tw.Step();
        double t = f.tw.time() - shownAt;
        for (int i = 0; i < 3; ++i)
            if (starShown[i] < 0 && panel.starsHolder[i]->activeSelf()) starShown[i] = t;
        // A playing voice is listed again on every step. Collecting start times in a set folds
        // those repeats together, so three entries mean three separate plays.
        for (const AudioVoice& voice : f.audio().GetAudioSourceSFX()->voices())
            if (voice.clip == star) starSounds.insert(voice.startTime - shownAt);
        if (praiseShown < 0 && panel.congratulatoryText->node().activeSelf()) {
            praiseShown = t;
            // Checked on the very step the text appears, which shows that text and voice begin
            // together.
            EXPECT_EQ(panel.congratulatoryText->text, "Well done!");
            EXPECT_EQ(f.Sounding(AudioManager::kVO), (Clips{praiseVO}));
        }
        if (nextEnabled < 0 && panel.nextButton->interactable) nextEnabled = t;
    }
    EXPECT_TRUE(panel.congratulatoryContainer->activeSelf());
    // The first star comes at 0.15 s and the next ones 0.2 s apart, at 0.35 s and 0.55 s. Praise
    // follows at 0.9 s, and the button wakes at 2.4 s, when the 1.5 s clip has ended.
    EXPECT_NEAR(starShown[0], 0.15, 0.02);
    EXPECT_NEAR(starShown[1], 0.35, 0.02);
    EXPECT_NEAR(starShown[2], 0.55, 0.02);
    EXPECT_NEAR(praiseShown, 0.9, 0.03);
    EXPECT_NEAR(nextEnabled, 0.9 + 1.5, 0.04);  // after the praise clip
    ASSERT_EQ(starSounds.size(), 3u);
    EXPECT_NEAR(*starSounds.begin(), 0.15, 0.02);
    EXPECT_NEAR(*starSounds.rbegin(), 0.55, 0.02);
    for (auto& s : panel.starsHolder) {
        EXPECT_NEAR(s->Size().x, CongratulatoryManager::kRestingStar, 0.01);
        EXPECT_NEAR(s->Size().y, CongratulatoryManager::kRestingStar, 0.01);
    }
    EXPECT_NEAR(panel.congratulatoryText->fontSize, CongratulatoryManager::kPraiseFontSize, 0.01);

    // The next button leads on through the flow.
    ASSERT_TRUE(f.tw.Tap(panel.nextButton->node()));
    f.Settle();
    EXPECT_EQ(f.ActiveScene(), "Story");
}

TEST_F(EndPanelTest, StarsReachTheirFullSizeBeforeSettling) {
    CongratulatoryManager& panel = ShowPanel();
    f.tw.Step();
    f.tw.Advance(0.15 + 0.2);  // the first star has grown for 0.2 of its 0.5 s
    float grown = panel.starsHolder[0]->Size().x;
    // The authored star is only 10 wide, so a size above 100 shows that growth is well under way.
    EXPECT_GT(grown, 100);
    EXPECT_LT(grown, CongratulatoryManager::kGrownStar);
}

TEST_F(EndPanelTest, NextButtonCannotBePressedWhileThePraisePlays) {
    CongratulatoryManager& panel = ShowPanel();
    f.tw.Step();
    // This lies between the praise at 0.9 s and its end at 2.4 s. The further second below reaches
    // 2.5 s, just after the button wakes.
    f.tw.Advance(1.5);
    EXPECT_FALSE(panel.nextButton->IsInteractable());
    // Without a flow a press would log; while the praise plays a press does nothing at all.
    f.tw.Tap(panel.nextButton->node());
    EXPECT_FALSE(f.log().HasError("You are in DEBUG mode or NO SCREEN FLOW"));
    f.tw.Advance(1.0);
    ASSERT_TRUE(f.tw.Tap(panel.nextButton->node()));
    EXPECT_TRUE(f.log().HasError("You are in DEBUG mode or NO SCREEN FLOW"));
}

TEST_F(EndPanelTest, PraiseWithoutAClipWakesTheButtonWithTheText) {
    // Has to happen before ShowPanel, since the panel takes its speeches from the template.
    TemplatePanel().congratulationsSpeeches = {&speeches[1]};
    CongratulatoryManager& panel = ShowPanel();
    f.tw.Step();
    // The loop gives up after 3 s, so a button that stays locked fails the time check below
    // instead of hanging the test.
    double start = f.tw.time();
    while (!panel.nextButton->interactable && f.tw.time() - start < 3) f.tw.Step();
    EXPECT_NEAR(f.tw.time() - start, 0.9, 0.03);
    EXPECT_EQ(panel.congratulatoryText->text, "Great job!");
    EXPECT_TRUE(f.Sounding(AudioManager::kVO).empty());
}

TEST_F(EndPanelTest, TheOnlyPraiseIsAlwaysTheOneShown) {
    for (int run = 0; run < 5; ++run) {
        // Loading the scene again gives each run a world without the previous run's panel.
        f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
        f.Settle();
        CongratulatoryManager& panel = ShowPanel();
        f.tw.Advance(1.0);
        EXPECT_EQ(panel.congratulatoryText->text, "Well done!");
    }
}

TEST_F(EndPanelTest, NoPraiseRecordsStillEndsWithAPressableButton) {
    TemplatePanel().congratulationsSpeeches.clear();
    CongratulatoryManager& panel = ShowPanel();
    // With the voiced praise the button would still be locked until 2.4 s; without any record
    // there is no clip to wait for.
    f.tw.Advance(1.0);
    EXPECT_TRUE(f.log().HasError("The end panel has no praise to show"));
    EXPECT_TRUE(panel.nextButton->interactable);
}

TEST_F(EndPanelTest, ANoteGoesOnTheShownPanelAndIsSpokenOnceAfterThePraise) {
    const AudioClip* noteVO = f.MakeClip("not_saved.ogg", 2.0);
    auto note = f.world().MakeDetachedNode("Note");
    note->AddComponent<EndPanelNote>().voice = noteVO;
    f.world().AddTemplate("Prefabs/Note", std::move(note));

    // The order of calls counts: without a shown panel the note is refused with a null and an
    // error line, and is not kept for later.
    EXPECT_EQ(EndPanel::AddNote(f.world(), "Prefabs/Note"), nullptr) << "no panel yet";
    EXPECT_TRUE(f.log().HasError("No end panel for the note 'Prefabs/Note'"));
    CongratulatoryManager& panel = ShowPanel();
    EXPECT_EQ(EndPanel::AddNote(f.world(), "Prefabs/Missing"), nullptr);
    EXPECT_TRUE(f.log().HasError("No template 'Prefabs/Missing' for the end panel's note"));
    Node* shown = EndPanel::AddNote(f.world(), "Prefabs/Note");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), &panel.node());

    const double shownAt = f.tw.time();
    double praiseAt = -1, noteAt = -1;
    int noteStarts = 0;  // frames in which the note begins to sound
    bool noteSounding = false;
    // Praise and note together end at about 0.9 + 1.5 + 2.0 = 4.4 s, which leaves more than a
    // second in which a repeated note would be noticed.
    while (f.tw.time() - shownAt < 6.0) {
        f.tw.Step();
        Clips sounding = f.Sounding(AudioManager::kVO);
        EXPECT_LE(sounding.size(), 1u) << "never two voices at once";
        if (praiseAt < 0 && sounding == Clips{praiseVO}) praiseAt = f.tw.time() - shownAt;
        if (noteAt < 0 && sounding == Clips{noteVO}) noteAt = f.tw.time() - shownAt;
        const bool now = sounding == Clips{noteVO};
        // Adds 1 only on a step where the note sounds and did not on the step before, so a second
        // playing would make the total 2.
        noteStarts += now && !noteSounding;
        noteSounding = now;
    }
    EXPECT_NEAR(praiseAt, 0.9, 0.03);
    EXPECT_NEAR(noteAt, 0.9 + 1.5, 0.04) << "as the praise ends";
    EXPECT_EQ(noteStarts, 1);
    EXPECT_TRUE(shown->GetComponent<EndPanelNote>()->spoken());
}

}  // namespace
}  // namespace talvo
