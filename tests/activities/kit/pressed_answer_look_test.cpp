/*
 * Presses answer buttons and checks how PressedAnswerLook turns a verdict from VisualCueManager
 * into a sprite, a label colour and a shake. LookScene builds a full three-choice scene, and its
 * readers look at the button's Image and label Text, so the tests judge what is displayed rather
 * than the component's own state. The later tests put a button together by hand, where Judge can
 * take the questionnaire's place, to control the listener order or leave the cue out. Load has to
 * run before a button is looked up, since it fills the family that the lookups search.
 */
#include "activities/kit/pressed_answer_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "activities/multiple_choice/mc_scenes.h"
#include "services/visual_cue_manager.h"
#include "support/ui_scene.h"

namespace talvo::mc_test {
namespace {

using Q3 = ScriptableMCQuestionnaireThreeChoices;
constexpr Color kWrongColour{0.7f, 0, 0, 1};
constexpr Color kRightColour{0, 0.5f, 0, 1};

/// A three-choice scene with the scene's cue and the look on every answer button.
struct LookScene {
    McWorld m{"science", 3};
    Family f;
    Sprite wrongSprite{"images/wrong.png", 1, 1};
    Sprite rightSprite{"images/right.png", 1, 1};

    // Each look keeps the address of this object's sprites, so a LookScene must stay where it is
    // while its world runs. The holder pointer is a local and is therefore captured by value.
    void Load(std::vector<const Q3*> questions) {
        auto* holder = MakeHolder<Q3>(m, "h1", std::move(questions));
        m.Load("MCQuestionnaireThreeChoices", [&, holder](McWorld& mw, Node& canvas) {
            mw.w->CreateNode("Cue", &canvas).AddComponent<VisualCueManager>();
            BuildFamily<QuestionnaireThreeChoicesGM>(
                mw, canvas, f, 3, [&](QuestionnaireThreeChoicesGM& gm) { gm.science_3 = {holder}; });
            for (auto& b : f.buttons) {
                auto& look = b->node().AddComponent<PressedAnswerLook>();
                look.wrongSprite = &wrongSprite;
                look.rightSprite = &rightSprite;
                look.wrongTextColor = kWrongColour;
                look.rightTextColor = kRightColour;
            }
        });
    }
    // The two wrong choices are derived from the question text: "First" with the answer "Cat"
    // offers Cat, No First and Never First. A test can so name a wrong button without knowing its
    // position.
    const Q3* Question(const std::string& text, const std::string& answer) {
        return MakeQuestion<Q3>(m, text, answer,
                                {m.Choice(answer), m.Choice("No " + text), m.Choice("Never " + text)});
    }
    static const Sprite* Shows(const MultipleChoiceButtonHandler& b) {
        return b.node().GetComponent<Image>()->sprite;
    }
    // Requires the label to be the button's first child and to carry the Text.
    static Color LabelColour(const MultipleChoiceButtonHandler& b) {
        return b.node().Child(0)->GetComponent<Text>()->color;
    }
    bool AnyShows(const Sprite* sprite) const {
        return std::any_of(f.buttons.begin(), f.buttons.end(), [&](auto& b) { return Shows(*b) == sprite; });
    }
};

TEST(PressedAnswerLook, AWrongPressShowsTheWrongStyleAndShakesUntilTheNextTry) {
    LookScene s;
    s.Load({s.Question("First", "Cat")});
    MultipleChoiceButtonHandler* wrong = s.f.ButtonFor("No First");
    ASSERT_NE(wrong, nullptr);
    // Taken before the tap, so it is the undisturbed place that the shake is measured from and
    // must return to.
    Vec2 rest = s.m.w.ScreenPoint(wrong->node());
    ASSERT_TRUE(s.m.w.Tap(wrong->node()));

    EXPECT_EQ(LookScene::Shows(*wrong), &s.wrongSprite);
    EXPECT_EQ(LookScene::LabelColour(*wrong), kWrongColour);
    for (auto& b : s.f.buttons)
        if (b.get() != wrong) {
            EXPECT_EQ(LookScene::Shows(*b), s.m.normal_) << "only the pressed button";
        }
    float furthest = 0;
    // Being pressable again marks the next try. The limit of 5 seconds ends the loop if that never
    // happens, and the Pressable check below then fails.
    while (!McWorld::Pressable(*wrong) && s.m.w.time() < 5) {
        s.m.w.Step();
        // Kept as a maximum over all steps, because a shake passes back through its rest position
        // and a single sample could miss it.
        furthest = std::max(furthest, std::abs(s.m.w.ScreenPoint(wrong->node()).x - rest.x));
        EXPECT_FLOAT_EQ(s.m.w.ScreenPoint(wrong->node()).y, rest.y) << "a sideways shake";
    }
    EXPECT_GT(furthest, 5) << "it shook";
    // The next try: the normal style, back at its place.
    EXPECT_TRUE(McWorld::Pressable(*wrong));
    EXPECT_EQ(LookScene::Shows(*wrong), s.m.normal_);
    EXPECT_EQ(LookScene::LabelColour(*wrong), McWorld::kNormalColour);
    EXPECT_EQ(s.m.w.ScreenPoint(wrong->node()), rest);
}

TEST(PressedAnswerLook, ARightPressShowsTheRightStyleNeverTheWrongOneAndTheNextQuestionIsNormal) {
    LookScene s;
    s.Load({s.Question("First", "Cat"), s.Question("Second", "Sun")});
    MultipleChoiceButtonHandler* right = s.f.ButtonFor("Cat");
    ASSERT_NE(right, nullptr);
    Vec2 rest = s.m.w.ScreenPoint(right->node());
    ASSERT_TRUE(s.m.w.Tap(right->node()));
    EXPECT_EQ(LookScene::Shows(*right), &s.rightSprite);
    EXPECT_EQ(LookScene::LabelColour(*right), kRightColour);
    // The changed question text shows that the scene has moved on. Checking on each step until
    // then catches a wrong style or a shift that lasts for one step only.
    while (s.f.question->text != "Second" && s.m.w.time() < 5) {
        EXPECT_FALSE(s.AnyShows(&s.wrongSprite));
        EXPECT_EQ(s.m.w.ScreenPoint(right->node()), rest) << "a right answer does not shake";
        s.m.w.Step();
    }
    // Stops the test if the loop ran into its time limit, as the checks below are about the second
    // question's buttons.
    ASSERT_EQ(s.f.question->text, "Second");
    for (auto& b : s.f.buttons) {
        EXPECT_EQ(LookScene::Shows(*b), s.m.normal_);
        EXPECT_EQ(LookScene::LabelColour(*b), McWorld::kNormalColour);
    }

    // A wrong press on the new question, then the right one: each shows its own look.
    ASSERT_TRUE(s.m.w.Tap(s.f.ButtonFor("No Second")->node()));
    EXPECT_EQ(LookScene::Shows(*s.f.ButtonFor("No Second")), &s.wrongSprite);
    s.m.w.Advance(1);
    // Looked up by text again, because `right` was found for the first question and its button may
    // now hold another choice.
    ASSERT_TRUE(s.m.w.Tap(s.f.ButtonFor("Sun")->node()));
    EXPECT_EQ(LookScene::Shows(*s.f.ButtonFor("Sun")), &s.rightSprite);
    EXPECT_FALSE(s.AnyShows(&s.wrongSprite));
}

// The verdict may reach the look before or after its own press listener, as the components'
// order on the button decides; a verdict for another button's press changes nothing.
struct Judge : Component {
    bool right = false;
    void Start() override {
        // The listener holds a Ref instead of a bare pointer and returns when it is empty, so a
        // click that outlives the component does not touch it.
        Ref<Judge> self(this);
        node().GetComponent<Button>()->onClick.AddListener([self] {
            if (!self) return;
            if (self->right)
                VisualCueManager::instance->CueCorrectCue();
            else
                VisualCueManager::instance->CueIncorrectCue();
        });
    }
};

TEST(PressedAnswerLook, ShowsTheVerdictWhicheverListenerHearsThePressFirst) {
    // Two listener orders times two verdicts give four cases, each in a world of its own so that
    // no look carries over.
    for (bool judgeFirst : {true, false})
        for (bool right : {true, false}) {
            SCOPED_TRACE(std::string(judgeFirst ? "judged first, " : "pressed first, ") +
                         (right ? "right" : "wrong"));
            TestWorld w;
            Canvas& canvas = ui_scene::AddCanvas(w.world());
            w->CreateNode("Cue", &canvas.node()).AddComponent<VisualCueManager>();
            Sprite normal{"normal.png", 1, 1}, wrongSprite{"wrong.png", 1, 1}, rightSprite{"right.png", 1, 1};
            Image& image = ui_scene::AddImage(canvas.node(), "Button", {0, 0}, {300, 150});
            image.sprite = &normal;
            Node& node = image.node();
            node.AddComponent<Button>();
            // Called at exactly one of two places, before or after the look is added; that alone
            // makes the difference between the two orders.
            auto addJudge = [&] { node.AddComponent<Judge>().right = right; };
            if (judgeFirst) addJudge();
            auto& look = node.AddComponent<PressedAnswerLook>();
            look.wrongSprite = &wrongSprite;
            look.rightSprite = &rightSprite;
            if (!judgeFirst) addJudge();
            // Lets Start run, where Judge subscribes to the button; without it the tap would bring
            // no verdict.
            w.Step();

            VisualCueManager::instance->CueIncorrectCue();  // someone else's press: no look
            w.Step();
            EXPECT_EQ(image.sprite, &normal);
            ASSERT_TRUE(w.Tap(node));
            EXPECT_EQ(image.sprite, right ? &rightSprite : &wrongSprite);
        }
}

TEST(PressedAnswerLook, WithoutACueInTheSceneItSaysSoAndLeavesTheButtonAlone) {
    TestWorld w;
    Canvas& canvas = ui_scene::AddCanvas(w.world());
    Image& image = ui_scene::AddImage(canvas.node(), "Answer1", {0, 0}, {300, 150});
    image.node().AddComponent<Button>();
    // The image starts without a sprite, so a look applied in error would show up as a non-null
    // sprite in the last check.
    Sprite wrongSprite{"wrong.png", 1, 1};
    image.node().AddComponent<PressedAnswerLook>().wrongSprite = &wrongSprite;
    w.Step();
    EXPECT_TRUE(
        w.log().Has("PressedAnswerLook on \"Answer1\": no VisualCueManager in the scene, so no answer look"));
    ASSERT_TRUE(w.Tap(image.node()));
    EXPECT_EQ(image.sprite, nullptr);
}

}  // namespace
}  // namespace talvo::mc_test
