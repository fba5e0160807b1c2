/*
 * Walks flows and single scenes to check what the welcome panel writes in its header, what its
 * play button speaks and hides, and how a replay button repeats the question. The constructor
 * registers one builder for all activity scenes, and that builder reads the fixture's avoided list
 * and clips when a scene is built, so a test sets them before it loads. Headers steps through a
 * whole flow to cover the numbering, while the remaining tests load a scene directly and have no
 * selected flow.
 */
#include "activities/kit/welcome_manager.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "platform/core/node.h"
#include "platform/ui/image.h"
#include "services/question_manager.h"

namespace talvo {
namespace {

using Clips = std::vector<const AudioClip*>;

// Every name gets the same built scene, so differences between headers come from the scene name,
// its place in the flow or the avoided list, not from the content.
const std::vector<std::string> kActivities = {"Story",
                                              "StepByStep",
                                              "MCQuestionnaireThreeChoices",
                                              "MCQuestionnaireTwoChoices",
                                              "TabularFormAndLineGraph",
                                              "MC1-Table-3-Choices"};

class WelcomeManagerTest : public ::testing::Test {
  protected:
    WelcomeManagerTest() {
        f.AddScenes({"StartScreen", "ScienceSelectionScreen"});
        for (const std::string& name : kActivities)
            f.AddScene(name, [this](World& w, Node& canvas) {
                Node& panel = w.CreateNode("WelcomePanel", &canvas);
                auto& welcome = panel.AddComponent<WelcomeManager>();
                welcome.secondHeaderText = &w.CreateNode("Header", &panel).AddComponent<Text>();
                // A marker that shows whether the panel has replaced the header or left it alone.
                welcome.secondHeaderText->text = "authored";
                welcome.playButton = &AddButton(panel, "Play");
                // As the scene author binds it.
                const ComponentType* type = w.types().Find("WelcomeManager");
                // A tap reaches StartGameMode through the registered type's method entry, a path
                // that a direct call would not cover.
                welcome.playButton->onClick.AddBinding({&welcome, type->FindMethod("StartGameMode"), {}, {}});
                welcome.scenesToAvoidDisplayAcvity = avoided;
                welcome.instructionsVO = instructions;
                welcome.questionVO = question;
                Node& replay = w.CreateNode("Replay", &canvas);
                replay.rect().anchoredPosition = {600, 0};
                replay.rect().sizeDelta = {100, 100};
                replay.AddComponent<Image>();
                replay.AddComponent<Button>();
                replay.AddComponent<QuestionManager>().questionClip = question;
            });
        // Comes last, once the scenes are registered.
        f.Start("StartScreen");
    }

    // Dereferences the search result, so call it only while the panel is active. After the panel
    // hides, the tests use a reference taken earlier or compare the search with null.
    WelcomeManager& welcome() { return *f.world().FindFirstObjectOfType<WelcomeManager>(); }
    std::string Header() { return welcome().SecondHeaderText()->text; }

    // The header of every scene of `scenes`, walking the flow with LoadNextFlow.
    std::vector<std::string> Headers(std::vector<std::string> scenes) {
        // Read before `scenes` is moved into the flow, as a moved-from vector's size cannot be
        // relied on.
        std::size_t count = scenes.size();
        f.gm().SetupSelectedFlow(f.MakeFlow("science", 63, std::move(scenes), "Living things"));
        std::vector<std::string> headers;
        for (std::size_t i = 0; i < count; ++i) {
            f.Settle();
            headers.push_back(Header());
            f.gm().LoadNextFlow();
        }
        // Lets whatever the last LoadNextFlow started come to an end before the caller goes on.
        f.Settle();
        return headers;
    }

    FlowFixture f;
    std::vector<std::string> avoided;
    const AudioClip* instructions = nullptr;
    const AudioClip* question = nullptr;
};

// The questionnaires stand second and fourth but read 1 and 2, because Story and StepByStep show
// the title and are left out of the count.
TEST_F(WelcomeManagerTest, PresentationScenesTakeNoActivityNumber) {
    EXPECT_EQ(Headers({"Story", "MCQuestionnaireThreeChoices", "StepByStep", "MCQuestionnaireTwoChoices"}),
              (std::vector<std::string>{"Living things", "Activity 1", "Living things", "Activity 2"}));
}

// The first questionnaire shows the title yet uses up number 1, so the next reads Activity 2. The
// graph stands third and reads Activity 1, but still uses up number 3, which leaves Activity 4 for
// the table.
TEST_F(WelcomeManagerTest, FirstSceneShowsTheTitleAndTheGraphIsAlwaysOne) {
    EXPECT_EQ(Headers({"MCQuestionnaireTwoChoices", "MCQuestionnaireThreeChoices", "TabularFormAndLineGraph",
                       "MC1-Table-3-Choices"}),
              (std::vector<std::string>{"Living things", "Activity 2", "Activity 1", "Activity 4"}));
}

// An avoided scene is left out of the count too: the questionnaire after it reads Activity 1, not
// Activity 2.
TEST_F(WelcomeManagerTest, TableSceneReadsAnswerTheFollowingOnlyWhenAuthoredAsAvoided) {
    avoided = {"MC1-Table-3-Choices"};
    EXPECT_EQ(Headers({"Story", "MC1-Table-3-Choices", "MCQuestionnaireTwoChoices"}),
              (std::vector<std::string>{"Living things", "Answer the Following", "Activity 1"}));
}

TEST_F(WelcomeManagerTest, WithoutAFlowTheAuthoredHeaderStays) {
    f.world().scenes().LoadAsync("Story");
    f.Settle();
    EXPECT_EQ(Header(), "authored");
    EXPECT_TRUE(f.log().Has("No Selected Flow, are you in Debug mode?"));
}

TEST_F(WelcomeManagerTest, PlaySpeaksInstructionsThenHidesThePanelAndSpeaksTheQuestionOnce) {
    instructions = f.MakeClip("instructions.ogg", 1.0);
    question = f.MakeClip("question.ogg", 0.5);
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    Node& play = welcome().PlayButton()->node();
    const double pressed = f.tw.time();
    ASSERT_TRUE(f.tw.Tap(play));
    // Fails only if the second tap lands and the button is still interactable; a tap that is not
    // delivered is just as good.
    EXPECT_FALSE(f.tw.Tap(play) && welcome().PlayButton()->interactable);
    EXPECT_EQ(f.Sounding(AudioManager::kInstructions), (Clips{instructions}));
    // The second tap started nothing: one voice, from the first press.
    ASSERT_EQ(f.audio().GetAudioSourceInstructions()->voices().size(), 1u);
    EXPECT_NEAR(f.audio().GetAudioSourceInstructions()->voices()[0].startTime, pressed, 0.05);
    EXPECT_TRUE(welcome().node().activeSelf());

    for (int i = 0; i < 200 && f.world().FindFirstObjectOfType<WelcomeManager>(); ++i) f.tw.Step();
    ASSERT_EQ(f.world().FindFirstObjectOfType<WelcomeManager>(), nullptr);
    // The expected 1.25 seconds are the 1.0 second instruction clip and a further 0.25 before the
    // panel hides.
    EXPECT_NEAR(f.tw.time() - pressed, 1.25, 0.05);
    EXPECT_EQ(f.Sounding(AudioManager::kVO), (Clips{question}));
}

TEST_F(WelcomeManagerTest, PlayWithoutClipsHidesThePanelAtOnce) {
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    // Kept as a reference because welcome() could not find the panel once StartGameMode has hidden
    // it.
    WelcomeManager& panel = welcome();
    panel.StartGameMode();
    EXPECT_FALSE(panel.node().activeSelf());
    EXPECT_FALSE(panel.PlayButton()->interactable);
    for (int channel = 0; channel < 5; ++channel) EXPECT_TRUE(f.Sounding(channel).empty()) << channel;
}

TEST_F(WelcomeManagerTest, ReplaySpeaksTheQuestionOnTheInstructionChannelFromTheStart) {
    question = f.MakeClip("question.ogg", 2.0);
    f.world().scenes().LoadAsync("MCQuestionnaireThreeChoices");
    f.Settle();
    welcome().node().SetActive(false);
    Node* replay = f.world().FindWithTag("GameCanvas")->Find("Replay");
    ASSERT_TRUE(f.tw.Tap(*replay));
    EXPECT_EQ(f.Sounding(AudioManager::kInstructions), (Clips{question}));
    // One second into a 2 second clip the first voice would still be sounding, so a start time
    // close to now proves that the second tap began the clip afresh.
    f.tw.Advance(1.0);
    ASSERT_TRUE(f.tw.Tap(*replay));
    AudioSource* channel = f.audio().GetAudioSourceInstructions();
    ASSERT_EQ(f.Sounding(AudioManager::kInstructions), (Clips{question}));
    EXPECT_NEAR(channel->voices().back().startTime, f.tw.time(), 0.05);

    // A clip handed over later is the one that plays.
    const AudioClip* next = f.MakeClip("next.ogg", 1.0);
    replay->GetComponent<QuestionManager>()->SetQuestionClip(next);
    ASSERT_TRUE(f.tw.Tap(*replay));
    EXPECT_EQ(f.Sounding(AudioManager::kInstructions), (Clips{next}));
}

}  // namespace
}  // namespace talvo
