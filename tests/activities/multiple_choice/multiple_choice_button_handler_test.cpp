/*
 * Checks an answer button from the press to its manager: the text it passes on, whether the press
 * counts in the loaded scene, and the style it shows before and after a reset. The scene tests
 * load a world, tap the button's node, then look at the sprite, the label colour, the log or the
 * answers received. Bare buttons from AddChoiceButton are wired by the test with AnswerTo and
 * SetButtonAnswer, or left unwired on purpose; those from BuildFamily are set up together with a
 * manager and its question.
 */
#include <gtest/gtest.h>

#include "mc_scenes.h"

namespace talvo::mc_test {
namespace {

// The match is exact: "=" and "<=" pass unchanged, and so does " <" with its leading space. The
// last two rows show "<" and ">" staying as they are in other scenes.
TEST(MultipleChoiceButtonHandler, OnlyTheTwoChoiceComparisonSceneTurnsSymbolsIntoWords) {
    struct Case {
        const char* scene;
        const char* shown;
        const char* passed;
    };
    const Case cases[] = {
        {"MCOneImageTwoChoices", "<", "lessThan"}, {"MCOneImageTwoChoices", ">", "greaterThan"},
        {"MCOneImageTwoChoices", "=", "="},        {"MCOneImageTwoChoices", "<=", "<="},
        {"MCOneImageTwoChoices", " <", " <"},      {"MCQuestionnaireThreeChoices", "<", "<"},
        {"MCOneImageThreeChoices", ">", ">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultipleChoiceButtonHandler::AnswerToPass(c.scene, c.shown), c.passed)
            << c.scene << " " << c.shown;
}

/// A member the button has never heard of: it only names its scene and takes answers.
class OddOneOutGM : public Component {
  public:
    // Must equal the scene name that the test below loads, since the press is expected to count
    // there.
    static constexpr const char* kScene = "OddOneOut";
    std::vector<std::string> answers;
    void CheckAnswer(std::string value, const AudioClip*) { answers.push_back(std::move(value)); }
};

TEST(MultipleChoiceButtonHandler, AnyManagerThatFillsTheButtonTakesItsAnswersInItsOwnScene) {
    McWorld m("science", 3);
    Ref<MultipleChoiceButtonHandler> button;
    Ref<OddOneOutGM> gm;
    m.Load("OddOneOut", [&](McWorld& mw, Node& canvas) {
        button = &mw.AddChoiceButton(canvas, "Answer", 0);
        gm = &mw.w->CreateNode("Activity", &canvas).AddComponent<OddOneOutGM>();
    });
    // Wiring waits until after Load because the build callback is what creates the button and the
    // manager.
    button->AnswerTo(*gm);
    button->SetButtonAnswer("Cat");
    ASSERT_TRUE(m.w.Tap(button->node()));
    EXPECT_TRUE(m.ShowsChosen(*button));
    EXPECT_EQ(gm->answers, (std::vector<std::string>{"Cat"}));
}

// Tap still returns true, as the press does land on the button. The handler is what ignores it, so
// the sprite stays normal and no "the value" line reaches the log.
TEST(MultipleChoiceButtonHandler, APressInASceneOutsideTheTableDoesNothing) {
    McWorld m("science", 3);
    Ref<MultipleChoiceButtonHandler> button;
    Ref<QuestionnaireThreeChoicesGM> gm;
    m.Load("Story", [&](McWorld& mw, Node& canvas) {
        button = &mw.AddChoiceButton(canvas, "Answer", 0);
        gm = &mw.w->CreateNode("Activity", &canvas).AddComponent<QuestionnaireThreeChoicesGM>();
    });
    button->AnswerTo(*gm);
    button->SetButtonAnswer("Cat");
    ASSERT_TRUE(m.w.Tap(button->node()));
    EXPECT_FALSE(m.ShowsChosen(*button));
    EXPECT_FALSE(m.LogContains("the value"));
}

// The world is made for "science" and 3, so the question holder goes into the manager's science_3
// list.
TEST(MultipleChoiceButtonHandler, PressShowsTheChosenStyleAndResetRestoresTheNormalOne) {
    McWorld m("science", 3);
    Family f;
    m.Load("MCQuestionnaireThreeChoices", [&](McWorld& mw, Node& canvas) {
        using Q = ScriptableMCQuestionnaireThreeChoices;
        auto* holder = MakeHolder<Q>(mw, "h", {MakeQuestion<Q>(mw, "Q", "Dog", {mw.Choice("Cat")})});
        BuildFamily<QuestionnaireThreeChoicesGM>(
            mw, canvas, f, 1, [&](QuestionnaireThreeChoicesGM& gm) { gm.science_3 = {holder}; });
    });
    MultipleChoiceButtonHandler& b = *f.buttons[0];
    Text& label = *b.node().Child(0)->GetComponent<Text>();
    ASSERT_TRUE(m.w.Tap(b.node()));
    EXPECT_TRUE(m.ShowsChosen(b));
    EXPECT_EQ(label.color, McWorld::kChosenColour);
    // The log holds the choice in lower case: the choice is "Cat", the line says "the value cat".
    EXPECT_TRUE(m.w.log().Has("the value cat"));
    EXPECT_FALSE(McWorld::Pressable(b)) << "the manager locks the buttons";
    // One call must undo all three effects of the press: the sprite, the label colour and the lock
    // on the button.
    b.ResetButtonStyle();
    EXPECT_FALSE(m.ShowsChosen(b));
    EXPECT_EQ(label.color, McWorld::kNormalColour);
    EXPECT_TRUE(McWorld::Pressable(b));
}

TEST(MultipleChoiceButtonHandler, PictureButtonsChangeOnlyThePicture) {
    McWorld m("math", 2);
    Family f;
    m.Load("MCOneImageThreeImageChoices", [&](McWorld& mw, Node& canvas) {
        using Q = ScriptableMCOneImageThreeChoices;
        auto* holder = MakeHolder<Q>(
            mw, "h", {MakeQuestion<Q>(mw, "Q", "Dog", {mw.Choice("Cat", nullptr, mw.Picture("cat"))})});
        BuildFamily<MC1Image3ImageChoicesGM>(mw, canvas, f, 1,
                                             [&](MC1Image3ImageChoicesGM& gm) { gm.math_2 = {holder}; });
    });
    MultipleChoiceButtonHandler& b = *f.buttons[0];
    Text& label = *b.node().Child(0)->GetComponent<Text>();
    // Blue is neither the chosen red nor the normal black, so a repaint by the press or by the
    // reset would show up in the checks below.
    label.color = {0, 0, 1, 1};
    ASSERT_TRUE(m.w.Tap(b.node()));
    EXPECT_TRUE(m.ShowsChosen(b));
    EXPECT_EQ(label.color, (Color{0, 0, 1, 1}));
    b.ResetImageChoicesStyle();
    EXPECT_FALSE(m.ShowsChosen(b));
    EXPECT_EQ(label.color, (Color{0, 0, 1, 1}));
    EXPECT_TRUE(McWorld::Pressable(b));
}

// AnswerTo is left out here. The press must then log an error that names both the scene and the
// button's node, which is enough to find the unwired button.
TEST(MultipleChoiceButtonHandler, AButtonWithoutItsManagerSaysSo) {
    McWorld m("science", 3);
    Ref<MultipleChoiceButtonHandler> button;
    m.Load("MCQuestionnaireTwoChoices",
           [&](McWorld& mw, Node& canvas) { button = &mw.AddChoiceButton(canvas, "Lonely", 0); });
    ASSERT_TRUE(m.w.Tap(button->node()));
    EXPECT_TRUE(m.w.log().HasError(
        "MCQuestionnaireTwoChoices: answer button \"Lonely\" has no manager to answer to"));
}

}  // namespace
}  // namespace talvo::mc_test
