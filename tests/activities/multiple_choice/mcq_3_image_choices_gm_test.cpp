/*
 * Plays a scene of picture buttons and checks how a tap is judged, how long the move to the next
 * question takes and what happens once the list has ended. `PictureChoice` owns the world: a test
 * makes its records with `Question`, and `Load` then builds the label, the manager and the buttons
 * around them. After that a test finds a button by the picture it carries, taps it and advances
 * the world's own clock until the effect is due. `question`, `gm` and `pictures` are filled by
 * `Load`, so they can be read only after it.
 */
#include <gtest/gtest.h>

#include "mc_scenes.h"

namespace talvo::mc_test {
namespace {

// The world is set to "math" and 13 because `Load` fills the manager's `math_13` list; changing
// one without the other leaves the manager without these questions.
struct PictureChoice {
    McWorld m{"math", 13};
    Ref<Text> question;
    Ref<MCQ3ImageChoicesGM> gm;
    std::vector<Ref<ImageChoiceHandler>> pictures;

    // The record is created in the world `m`, and the caller gets a plain pointer to it. The text
    // is also part of the record's key, so the tests give each question in a world its own text.
    const ScriptableMCOneQuestionThreeImages* Question(const std::string& text, const std::string& answer,
                                                       std::vector<const ScriptableImageAssets*> choices) {
        auto& q = m.Make<ScriptableMCOneQuestionThreeImages>("q/" + text);
        q.question = text;
        q.answer = answer;
        q.choices = std::move(choices);
        return &q;
    }
    void Load(std::vector<const ScriptableMCOneQuestionThreeImages*> questions, int buttons = 3,
              int counter = 0) {
        // `questions` and `buttons` are captured by value, while the fixture's fields are reached
        // by reference and receive the objects built here.
        m.Load(
            "MCQuestionnaireThreeImageChoices",
            [&, questions, buttons](McWorld& mw, Node& canvas) {
                question = &mw.AddLabel(canvas, "Question", 300);
                gm = &mw.w->CreateNode("Activity", &canvas).AddComponent<MCQ3ImageChoicesGM>();
                gm->questionTMP = question;
                gm->questionManager = mw.replay;
                gm->math_13 = questions;
                pictures.clear();
                for (int i = 0; i < buttons; ++i)
                    pictures.push_back(
                        &mw.AddPictureButton(canvas, "Picture" + std::to_string(i), -600.0f + 600.0f * i));
                // Assigned after the loop, when the list is complete. Its order is the order of
                // the buttons from left to right: x is -600, 0 and 600 for three buttons.
                gm->choiceHandlers = pictures;
            },
            counter);
    }
    // Compares the name each handler carries at this moment, so the result depends on the question
    // now shown. Where a name occurs twice the first button wins; where it is absent the result is
    // null.
    ImageChoiceHandler* Named(const std::string& name) {
        for (auto& p : pictures)
            if (p->choiceName == name) return p.get();
        return nullptr;
    }
    /// Time from now until the question label leaves `text` (at most 10 s).
    double TimeUntilQuestionLeaves(const std::string& text, double from) {
        while (question->text == text && m.w.time() - from < 10) m.w.Step();
        // A result of 10 or more means the question never left. Time that passed between `from`
        // and the call is included.
        return m.w.time() - from;
    }
};

TEST(MCQ3ImageChoicesGM, OnlyTheExactNameIsRight) {
    // The variants differ from the answer in case or by a trailing space, so a comparison that
    // trimmed or lowered the name would fail here.
    for (const char* name : {"Cat", "cat", "Cat ", "CAT"}) {
        PictureChoice s;
        McWorld& m = s.m;
        s.Load({s.Question("Which is the cat?", "Cat", {m.Asset(name), m.Asset("Dog"), m.Asset("Cow")})});
        ASSERT_TRUE(m.w.Tap(s.Named(name)->node()));
        // A picture without a clip moves on after 0.5 s, so 0.6 s is just enough for the end panel
        // to appear after a right tap.
        m.w.Advance(0.6);
        bool right = std::string(name) == "Cat";
        EXPECT_EQ(m.w.log().Has("We are correct"), right) << '"' << name << '"';
        EXPECT_EQ(m.EndPanels(), right ? 1 : 0) << '"' << name << '"';
    }
}

TEST(MCQ3ImageChoicesGM, ARightTapMovesOnAfterHalfASecondPlusThePicturesClip) {
    PictureChoice s;
    McWorld& m = s.m;
    auto* q1 = s.Question("Q1", "Cat", {m.Asset("Cat", m.Clip(1.5)), m.Asset("Dog"), m.Asset("Cow")});
    auto* q2 = s.Question("Q2", "Sun", {m.Asset("Sun"), m.Asset("Moon"), m.Asset("Star")});
    s.Load({q1, q2});
    for (auto& p : s.pictures) {
        Image* shown = p->node().Child(0)->GetComponent<Image>();
        EXPECT_EQ(shown->sprite->path, "images/" + p->choiceName + ".png");
        EXPECT_EQ(p->correctAnswer, "Cat");
    }
    ASSERT_TRUE(m.w.Tap(s.Named("Cat")->node()));
    // The effect sounds on source 1 at once, and source 2 is watched below for a spoken clip.
    EXPECT_EQ(m.Sounding(1), std::vector<const AudioClip*>{m.correctSFX});
    double start = m.w.time();
    bool spoke = false;
    while (s.question->text == "Q1" && m.w.time() - start < 10) {
        m.w.Step();
        // Checked after every step, because a clip that started and stopped between two checks
        // further apart would go unnoticed.
        spoke = spoke || !m.Sounding(2).empty();
    }
    double took = m.w.time() - start;
    EXPECT_FALSE(spoke) << "the picture's clip only sets the wait";
    // 0.5 s fixed wait + 1.5 s clip = 2.0 s. The lower bound allows for rounding and the upper one
    // for up to three frames of delay.
    EXPECT_GE(took, 2.0 - 1e-6);
    EXPECT_LE(took, 2.0 + 3 * TestWorld::kFrame);
    EXPECT_EQ(s.question->text, "Q2");
    EXPECT_NE(s.Named("Sun"), nullptr);
}

TEST(MCQ3ImageChoicesGM, ADoubleTapOnTheRightPictureMovesOnOnceAndLater) {
    PictureChoice s;
    McWorld& m = s.m;
    auto* q1 = s.Question("Q1", "Cat", {m.Asset("Cat"), m.Asset("Dog"), m.Asset("Cow")});
    auto* q2 = s.Question("Q2", "Cat", {m.Asset("Cat"), m.Asset("Dog"), m.Asset("Cow")});
    // The third question makes a double move visible: two moves from Q1 would end on Q3 instead of
    // Q2.
    auto* q3 = s.Question("Q3", "Cat", {m.Asset("Cat"), m.Asset("Dog"), m.Asset("Cow")});
    s.Load({q1, q2, q3});
    ImageChoiceHandler* cat = s.Named("Cat");
    ASSERT_TRUE(m.w.Tap(cat->node()));
    double first = m.w.time();
    // Well inside the 0.5 s wait, so the second tap arrives while the first move is still pending.
    m.w.Advance(0.1);
    ASSERT_TRUE(m.w.Tap(cat->node()));
    double second = m.w.time();
    double took = s.TimeUntilQuestionLeaves("Q1", second);
    EXPECT_EQ(s.question->text, "Q2") << "one move, not two";
    // Measured from the second tap. Had the first wait been kept, the move would come about 0.4 s
    // after it instead of 0.5 s.
    EXPECT_NEAR(took, 0.5, 3 * TestWorld::kFrame) << "the second tap restarted the wait";
    EXPECT_GT(second - first, 0.1 - 1e-6);
    // Both taps are judged and logged as right; it is the pending move that is not doubled.
    EXPECT_EQ(m.w.log().Count("We are correct"), 2);
    // Gives a move left over from the first tap time to show itself before the question is checked
    // again.
    m.w.Advance(1);
    EXPECT_EQ(s.question->text, "Q2");
}

TEST(MCQ3ImageChoicesGM, AWrongTapOnlyWaitsAndEveryAppearanceStartsAtTheFirstQuestion) {
    PictureChoice s;
    McWorld& m = s.m;
    auto* q1 = s.Question("Q1", "Cat", {m.Asset("Cat"), m.Asset("Dog", m.Clip(1)), m.Asset("Cow")});
    auto* q2 = s.Question("Q2", "Cow", {m.Asset("Cat"), m.Asset("Dog"), m.Asset("Cow")});
    // The counter of 2 lies beyond both questions, yet Q1 is shown: this manager does not use it
    // to choose where to start.
    s.Load({q1, q2}, 3, /*counter=*/2);
    EXPECT_EQ(s.question->text, "Q1");
    ASSERT_TRUE(m.w.Tap(s.Named("Dog")->node()));
    // Longer than the fixed wait and the 1 s clip together (1.5 s), so a move caused by the wrong
    // tap would have happened by now.
    m.w.Advance(2);
    EXPECT_EQ(s.question->text, "Q1");
    for (auto& p : s.pictures) EXPECT_TRUE(McWorld::Pressable(*p)) << "pictures are never locked";
    EXPECT_FALSE(m.w.log().Has("We are correct"));
}

TEST(MCQ3ImageChoicesGM, ALateRightTapAfterTheEndShowsNoSecondPanel) {
    PictureChoice s;
    McWorld& m = s.m;
    s.Load({s.Question("Q1", "Cat", {m.Asset("Cat"), m.Asset("Dog"), m.Asset("Cow")})});
    ImageChoiceHandler* cat = s.Named("Cat");
    ASSERT_TRUE(m.w.Tap(cat->node()));
    m.w.Advance(0.6);
    ASSERT_EQ(m.EndPanels(), 1);
    // Calls the handler directly, so the press does not depend on what a tap at that position
    // would hit.
    cat->ChoiceClicked();  // the bare panel covers nothing: the picture can still be pressed
    m.w.Advance(0.6);
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(MCQ3ImageChoicesGM, FewerPicturesThanButtonsHideTheSurplus) {
    PictureChoice s;
    McWorld& m = s.m;
    s.Load({s.Question("Q1", "Cat", {m.Asset("Cat"), m.Asset("")})});
    // The surplus is taken from the end of the handler list, so with two pictures the third button
    // is the one hidden.
    EXPECT_FALSE(s.pictures[2]->node().activeSelf());
    EXPECT_TRUE(m.LogContains("MCQuestionnaireThreeImageChoices: question 1 has 2 pictures for 3 buttons"));
    EXPECT_TRUE(m.LogContains("has no name; it can never be the answer"));
}

}  // namespace
}  // namespace talvo::mc_test
