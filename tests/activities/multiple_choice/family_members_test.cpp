/*
 * Builds small multiple-choice scenes in code, taps answer buttons, steps the clock and checks
 * what the managers show, log or count. Each test creates a McWorld for a category and flow index,
 * makes its questions and a holder, and puts the holder into the manager's content list while the
 * scene loads. The list has to be the one the manager reads for that world, such as science_3 for
 * ("science", 3). Taps go through the Family, which finds buttons by answer, and outcomes are read
 * only after enough time has passed for the feedback to end.
 */
#include <gtest/gtest.h>

#include "mc_scenes.h"

namespace talvo::mc_test {
namespace {

using OneImage3 = ScriptableMCOneImageThreeChoices;
using OneImage2 = ScriptableMCOneImageTwoChoices;

TEST(QuestionnaireTwoChoicesGM, LogsThePressedTextUnchanged) {
    McWorld m("science", 3);
    using Q = ScriptableMCQuestionnaireTwoChoices;
    // The stored answer is "big dog" but the choice reads "Big Dog", so an exact comparison would
    // reject the press. The test needs this difference: the log must keep the capitals while the
    // check ignores them.
    auto* holder = MakeHolder<Q>(
        m, "h", {MakeQuestion<Q>(m, "Dog?", "big dog", {m.Choice("Big Dog"), m.Choice("Cat")})});
    Family f;
    m.Load("MCQuestionnaireTwoChoices", [&](McWorld& mw, Node& canvas) {
        BuildFamily<QuestionnaireTwoChoicesGM>(
            mw, canvas, f, 2, [&](QuestionnaireTwoChoicesGM& gm) { gm.science_3 = {holder}; });
    });
    ASSERT_TRUE(m.w.Tap(f.ButtonFor("Big Dog")->node()));
    EXPECT_TRUE(m.w.log().Has("the value Big Dog"));
    // A press without a voice clip has finished its feedback after 0.6 s, so the end panel can be
    // counted here.
    m.w.Advance(0.6);
    EXPECT_EQ(m.EndPanels(), 1) << "the check itself is normalised";
}

TEST(MCOneImageTwoChoicesGM, TheLessThanButtonAnswersAQuestionWrittenAsWords) {
    // Every spelling gets a fresh world, so the panel count starts from zero on each pass and one
    // spelling can't hide the failure of another.
    for (const char* written : {"lessThan", "less than", "Less Than"}) {
        McWorld m("math", 2);
        const Sprite* apples = m.Picture("apples");
        auto& q = m.Make<OneImage2>("q");
        q.question = "3 ? 5";
        q.answer = written;
        q.objects.push_back(&m.Make<ScriptableImageAssets>("apples"));
        // The question's list holds pointers to const, so the cast is needed to set the picture.
        // It is allowed because the asset itself was created as a non-const object on the line
        // before.
        const_cast<ScriptableImageAssets*>(q.objects[0])->imageAsset = apples;
        q.scriptableMCChoice = {m.Choice("<"), m.Choice(">")};
        auto* holder = MakeHolder<OneImage2>(m, "h", {&q});
        Family f;
        Ref<MCOneImageTwoChoicesGM> gm;
        m.Load("MCOneImageTwoChoices", [&](McWorld& mw, Node& canvas) {
            gm = &BuildFamily<MCOneImageTwoChoicesGM>(
                mw, canvas, f, 2, [&](MCOneImageTwoChoicesGM& g) { g.math_2 = {holder}; });
        });
        EXPECT_EQ(f.picture->sprite, apples);
        EXPECT_EQ(gm->currentQuestion, &q);
        ASSERT_TRUE(m.w.Tap(f.ButtonFor("<")->node()));
        // The button is found by its answer "<", yet the press is logged as the word "lessThan".
        // The symbol is turned into the word before it is logged and compared with the written
        // answer.
        EXPECT_TRUE(m.w.log().Has("the value lessThan"));
        m.w.Advance(0.6);
        EXPECT_EQ(m.EndPanels(), 1) << written;
    }
}

/// A one-picture scene (three or four buttons) with one holder of `questions`.
template <class GM>
Ref<GM> LoadOneImage(McWorld& m, Family& f, const std::string& scene, int buttons,
                     std::vector<const OneImage3*> questions) {
    auto* holder = MakeHolder<OneImage3>(m, "h", std::move(questions));
    Ref<GM> gm;
    m.Load(scene, [&](McWorld& mw, Node& canvas) {
        gm = &BuildFamily<GM>(mw, canvas, f, buttons, [&](GM& g) {
            // Fills the first of these lists that the manager type has; branches not taken are
            // discarded at compile time, so a manager needs only one of them. The caller's world
            // must match the list: index 14, 44 or 2 in "math".
            if constexpr (requires { g.math_14; })
                g.math_14 = {holder};
            else if constexpr (requires { g.math_44; })
                g.math_44 = {holder};
            else
                g.math_2 = {holder};
        });
    });
    return gm;
}

TEST(MC1Image4ChoicesGM, FinishingTheFourButtonSceneMovesTheThreeButtonSceneOn) {
    // The first pass lets the manager create the end panel, and the counter goes from 1 to 2. The
    // second pass starts with a panel on the canvas: the count stays at one panel and the counter
    // stays at 1.
    for (bool panelAlreadyThere : {false, true}) {
        McWorld m("math", 44);
        m.gm->repeatableScenesDict["MCOneImageThreeChoices"] = 1;
        Family f;
        auto* q = MakeQuestion<OneImage3>(m, "Q", "A",
                                          {m.Choice("A"), m.Choice("B"), m.Choice("C"), m.Choice("D")});
        LoadOneImage<MC1Image4ChoicesGM>(m, f, "MCOneImageFourChoices", 4, {q});
        if (panelAlreadyThere) m.w->Instantiate("Prefabs/CongratulatoryPanel", m.canvas.get());
        ASSERT_TRUE(m.w.Tap(f.ButtonFor("A")->node()));
        m.w.Advance(0.6);
        EXPECT_EQ(m.EndPanels(), 1);
        EXPECT_EQ(m.gm->repeatableScenesDict["MCOneImageThreeChoices"], panelAlreadyThere ? 1 : 2);
        EXPECT_EQ(m.gm->repeatableScenesDict["MCOneImageFourChoices"], 0)
            << "its own counter moves on leaving";
    }
}

TEST(MC1Image3ChoicesGM, EndsWithoutTouchingCountersInItsOwnScene) {
    McWorld m("math", 14);
    Family f;
    auto* q = MakeQuestion<OneImage3>(m, "Q", "A", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    LoadOneImage<MC1Image3ChoicesGM>(m, f, "MCOneImageThreeChoices", 3, {q});
    ASSERT_TRUE(m.w.Tap(f.ButtonFor("A")->node()));
    m.w.Advance(0.6);
    EXPECT_EQ(m.EndPanels(), 1);
    EXPECT_EQ(m.gm->repeatableScenesDict["MCOneImageThreeChoices"], 0);
}

TEST(MC1Image3ChoicesGM, AChoiceWithoutAClipKeepsTheClipItsButtonHad) {
    McWorld m("math", 14);
    Family f;
    const AudioClip* first = m.Clip(0.3);
    // One choice per question on a one-button scene keeps the pairing plain.
    auto* q1 = MakeQuestion<OneImage3>(m, "Q1", "A", {m.Choice("A", first)});
    auto* q2 = MakeQuestion<OneImage3>(m, "Q2", "B", {m.Choice("B")});
    LoadOneImage<MC1Image3ChoicesGM>(m, f, "MCOneImageThreeChoices", 1, {q1, q2});
    // The tap goes to the button by position because the scene has only one, and it is reused for
    // both questions.
    ASSERT_TRUE(m.w.Tap(f.buttons[0]->node()));
    // The wait is longer than the usual 0.6 s because the pressed choice has a 0.3 s clip.
    m.w.Advance(1.2);
    ASSERT_EQ(f.question->text, "Q2");
    EXPECT_EQ(f.buttons[0]->buttonAnswer, "B");
    EXPECT_EQ(f.buttons[0]->buttonVO, first);
    EXPECT_FALSE(m.LogContains("Missing mCChoices VO")) << "this member does not report missing clips";
}

TEST(MC1Image3ImageChoicesGM, ShowsChoicePicturesAndAWrongAnswerResetsOnlyTheButtons) {
    McWorld m("math", 2);
    Family f;
    const Sprite* cat = m.Picture("cat");
    const Sprite* dog = m.Picture("dog");
    const Sprite* cow = m.Picture("cow");
    auto* q = MakeQuestion<OneImage3>(
        m, "Which says moo?", "Cow",
        {m.Choice("Cat", nullptr, cat), m.Choice("Dog", nullptr, dog), m.Choice("Cow", nullptr, cow)});
    LoadOneImage<MC1Image3ImageChoicesGM>(m, f, "MCOneImageThreeImageChoices", 3, {q});
    // Reads the first child, which is where AddChoiceButton puts the image of a picture button.
    auto pictureOn = [](MultipleChoiceButtonHandler* b) {
        return b->node().Child(0)->GetComponent<Image>()->sprite;
    };
    MultipleChoiceButtonHandler* catButton = f.ButtonFor("Cat");
    EXPECT_EQ(pictureOn(catButton), cat);
    EXPECT_EQ(pictureOn(f.ButtonFor("Cow")), cow);
    // Picture buttons do have a Text on that child, so an empty string means the manager left it
    // unwritten.
    EXPECT_EQ(McWorld::LabelOf(*catButton), "") << "picture buttons get no label text";
    ASSERT_TRUE(m.w.Tap(catButton->node()));
    EXPECT_TRUE(m.ShowsChosen(*catButton));
    m.w.Advance(0.6);
    EXPECT_FALSE(m.ShowsChosen(*catButton));
    for (auto& b : f.buttons) EXPECT_TRUE(McWorld::Pressable(*b));
    EXPECT_EQ(pictureOn(catButton), cat);
    // The same question after the feedback shows that a wrong answer doesn't move on.
    EXPECT_EQ(f.question->text, "Which says moo?");
}

TEST(QuestionnaireFourChoicesGM, EnglishFortyFourPlaysTheFiftyFourListWithoutTheInstruction) {
    McWorld m("english", 44);
    using Q = ScriptableMCQuestionnaireThreeChoices;
    // The holder gets an instruction clip on purpose: a null instructionsVO below then proves that
    // the clip was held back, not that none existed.
    auto* holder = MakeHolder<Q>(
        m, "h", {MakeQuestion<Q>(m, "Q", "A", {m.Choice("A"), m.Choice("B"), m.Choice("C"), m.Choice("D")})},
        m.Clip(2));
    Family f;
    m.Load("MCQuestionnaireFourChoices", [&](McWorld& mw, Node& canvas) {
        // The world is at index 44 but only english_54 is filled, so the question can appear only
        // if the manager reads that list.
        BuildFamily<QuestionnaireFourChoicesGM>(
            mw, canvas, f, 4, [&](QuestionnaireFourChoicesGM& gm) { gm.english_54 = {holder}; });
    });
    EXPECT_EQ(f.question->text, "Q");
    EXPECT_EQ(m.welcome->instructionsVO, nullptr);
    for (auto& b : f.buttons) EXPECT_TRUE(b->node().activeSelf());
}

}  // namespace
}  // namespace talvo::mc_test
