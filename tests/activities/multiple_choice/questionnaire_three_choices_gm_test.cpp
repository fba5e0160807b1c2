/*
 * Plays the three-choice questionnaire from the first question to the end panel and checks
 * choices, sounds, timing, locking and the handling of incomplete records. A test makes questions
 * and holders in the world of `Questionnaire`, calls `Load` to build the scene, and then drives it
 * with `Tap` and `Until` or by advancing the clock. A press locks the buttons until its feedback
 * is over, so a second press needs a wait in between. The choices are shuffled, so tests find a
 * button by its label and not by its place.
 */
#include <gtest/gtest.h>

#include <set>

#include "mc_scenes.h"

namespace talvo::mc_test {
namespace {

using Q3 = ScriptableMCQuestionnaireThreeChoices;
constexpr const char* kScene = "MCQuestionnaireThreeChoices";

/// A three-choice scene in "science" flow 3 whose science_3 list holds `holders`.
struct Questionnaire {
    McWorld m;
    Family f;
    Ref<QuestionnaireThreeChoicesGM> gm;

    // The seed fixes the order of the shuffle. Tests that need different deals pass their own.
    explicit Questionnaire(std::uint32_t seed = 1234) : m("science", 3, seed) {}
    // `counter` is the repeat counter and picks one holder from `holders`, starting at 0. It does
    // not pick a question inside the holder.
    void Load(std::vector<const ScriptableHolderMCQuestionnaireThreeChoices*> holders, int buttons = 3,
              int counter = 0) {
        m.Load(
            kScene,
            [&, holders, buttons](McWorld& mw, Node& canvas) {
                gm = &BuildFamily<QuestionnaireThreeChoicesGM>(
                    mw, canvas, f, buttons, [&](QuestionnaireThreeChoicesGM& g) { g.science_3 = holders; });
            },
            counter);
    }
    /// Taps the button and returns the time of the click.
    double Tap(MultipleChoiceButtonHandler* b) {
        EXPECT_TRUE(b);
        // The expectation above does not stop the test, so a null button has to be left here
        // before it is used.
        if (!b) return m.w.time();
        EXPECT_TRUE(m.w.Tap(b->node()));
        return m.w.time();
    }
    /// Steps until `done` holds (at most `limit` seconds); the time it took from `from`.
    double Until(const std::function<bool()>& done, double from, double limit = 10) {
        while (!done() && m.w.time() - from < limit) m.w.Step();
        // When the limit is reached the result is at least `limit`, so callers that check an upper
        // bound notice that `done` never held.
        return m.w.time() - from;
    }
};

TEST(QuestionnaireThreeChoicesGM, StartsHidingFinAndShowsTheFirstQuestionWithShuffledChoices) {
    Questionnaire s;
    McWorld& m = s.m;
    const AudioClip* askClip = m.Clip(1.5);
    auto* q1 = MakeQuestion<Q3>(
        m, "Which one is living?", "Cat",
        {m.Choice("Cat", m.Clip(1)), m.Choice("Rock", m.Clip(1)), m.Choice("Chair", m.Clip(1))}, askClip);
    s.Load({MakeHolder<Q3>(m, "h1", {q1})});

    EXPECT_FALSE(m.fin->activeSelf());
    EXPECT_EQ(s.f.question->text, "Which one is living?");
    EXPECT_EQ(s.f.instruction->text, "Instructions of Which one is living?");
    EXPECT_EQ(s.gm->answer, "Cat");
    // The same clip goes to two places: one object repeats the question on demand, the other is
    // the welcome screen, which holds it as its question voice.
    EXPECT_EQ(m.replay->questionClip, askClip);
    EXPECT_EQ(m.welcome->questionVO, askClip);
    std::set<std::string> shown;
    for (auto& b : s.f.buttons) {
        EXPECT_EQ(b->buttonAnswer, McWorld::LabelOf(*b)) << "label and answer come from the same choice";
        EXPECT_NE(b->buttonVO, nullptr);
        shown.insert(b->buttonAnswer);
    }
    // Compared as a set because the order depends on the shuffle; it also proves that no choice is
    // dealt twice.
    EXPECT_EQ(shown, (std::set<std::string>{"Cat", "Rock", "Chair"}));
    // The shuffle must work on a copy. The record is shared data, and reordering it would carry
    // over to the next time it is used.
    EXPECT_EQ(q1->scriptableMCChoice[0]->item[0], "Cat") << "the authored record is never reordered";
}

TEST(QuestionnaireThreeChoicesGM, RightAnswerWithATwoSecondClipShowsTheNextQuestionAfter275Seconds) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 =
        MakeQuestion<Q3>(m, "First", "Cat", {m.Choice("Cat", m.Clip(2)), m.Choice("Dog"), m.Choice("Cow")});
    auto* q2 = MakeQuestion<Q3>(m, "Second", "Sun", {m.Choice("Sun"), m.Choice("Moon"), m.Choice("Star")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1, q2})});

    MultipleChoiceButtonHandler* cat = s.f.ButtonFor("Cat");
    // The click time is the start of the measurement, because the locking and the feedback begin
    // with the click.
    double t0 = s.Tap(cat);
    EXPECT_TRUE(m.ShowsChosen(*cat));
    for (auto& b : s.f.buttons) EXPECT_FALSE(McWorld::Pressable(*b)) << "locked during feedback";
    double took = s.Until([&] { return s.f.question->text == "Second"; }, t0);
    // 2 s of clip + 0.75 s around it = 2.75 s. The upper bound leaves three frames for the steps
    // in which the waits are noticed.
    EXPECT_GE(took, 2.75 - 1e-6);
    EXPECT_LE(took, 2.75 + 3 * TestWorld::kFrame);
    // The next question must find the buttons unlocked and in the normal style, or it could not be
    // answered.
    for (auto& b : s.f.buttons) {
        EXPECT_TRUE(McWorld::Pressable(*b));
        EXPECT_FALSE(m.ShowsChosen(*b));
    }
}

TEST(QuestionnaireThreeChoicesGM, FeedbackSpeaksTheAnswerAfterTheEffectAndThenTheNextQuestion) {
    Questionnaire s;
    McWorld& m = s.m;
    const AudioClip* catClip = m.Clip(1);
    const AudioClip* dogClip = m.Clip(1);
    const AudioClip* secondAsk = m.Clip(2);
    auto* q1 = MakeQuestion<Q3>(m, "First", "Cat",
                                {m.Choice("Cat", catClip), m.Choice("Dog", dogClip), m.Choice("Cow")});
    auto* q2 = MakeQuestion<Q3>(m, "Second", "Sun", {m.Choice("Sun"), m.Choice("Moon"), m.Choice("Star")},
                                secondAsk);
    s.Load({MakeHolder<Q3>(m, "h1", {q1, q2})});

    s.Tap(s.f.ButtonFor("Dog"));
    EXPECT_EQ(m.Sounding(1), std::vector<const AudioClip*>{m.wrongSFX});
    // The voice must not start together with the effect; it is silent at the click and sounding
    // 0.3 s later.
    EXPECT_TRUE(m.Sounding(2).empty());
    m.w.Advance(0.3);
    EXPECT_EQ(m.Sounding(2), std::vector<const AudioClip*>{dogClip});
    // Together with the 0.3 s above this makes 1.8 s, just past the 1.75 s that a 1 s clip takes.
    // A shorter wait would leave the buttons locked for the next tap.
    m.w.Advance(1.5);

    double t0 = s.Tap(s.f.ButtonFor("Cat"));
    EXPECT_EQ(m.Sounding(1), std::vector<const AudioClip*>{m.correctSFX});
    s.Until([&] { return s.f.question->text == "Second"; }, t0);
    // By now the answer's clip has ended, so the clip of the new question is alone on the voice
    // source.
    EXPECT_EQ(m.Sounding(2), std::vector<const AudioClip*>{secondAsk}) << "the new question is spoken";
    EXPECT_EQ(m.replay->questionClip, secondAsk);
}

TEST(QuestionnaireThreeChoicesGM, WrongAnswerWithATwoSecondClipUnlocksTheSameQuestionAfter275Seconds) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 =
        MakeQuestion<Q3>(m, "First", "Cat", {m.Choice("Cat"), m.Choice("Dog", m.Clip(2)), m.Choice("Cow")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1})});

    MultipleChoiceButtonHandler* dog = s.f.ButtonFor("Dog");
    double t0 = s.Tap(dog);
    EXPECT_TRUE(m.ShowsChosen(*dog));
    // If this press counted, the only question would be answered and an end panel would appear,
    // which the checks below rule out.
    m.w.Tap(s.f.ButtonFor("Cat")->node());  // locked: this press must not count
    // The wrong button itself is watched: its unlocking marks the end of the feedback, as the
    // question text does not change.
    double took = s.Until([&] { return McWorld::Pressable(*dog); }, t0);
    EXPECT_GE(took, 2.75 - 1e-6);
    EXPECT_LE(took, 2.75 + 3 * TestWorld::kFrame);
    EXPECT_EQ(s.f.question->text, "First");
    EXPECT_FALSE(m.ShowsChosen(*dog));
    EXPECT_EQ(m.EndPanels(), 0);

    // Tries are unlimited: wrong again, then right, ends the activity.
    s.Tap(s.f.ButtonFor("Cow"));
    // Neither "Cow" nor "Cat" has a clip, so one second is enough for the feedback of each press
    // to finish.
    m.w.Advance(1);
    s.Tap(s.f.ButtonFor("Cat"));
    m.w.Advance(1);
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(QuestionnaireThreeChoicesGM, LastRightAnswerShowsOneEndPanelUnderTheGameCanvas) {
    for (bool panelAlreadyThere : {false, true}) {
        Questionnaire s;
        McWorld& m = s.m;
        auto* q1 = MakeQuestion<Q3>(m, "Only", "Cat", {m.Choice("Cat"), m.Choice("Dog"), m.Choice("Cow")});
        s.Load({MakeHolder<Q3>(m, "h1", {q1})});
        // Puts a panel in place before the activity ends. The manager must then notice it and add
        // none, so the count is one in both rounds.
        if (panelAlreadyThere) m.w->Instantiate("Prefabs/CongratulatoryPanel", m.canvas.get());
        s.Tap(s.f.ButtonFor("Cat"));
        m.w.Advance(0.6);
        auto panels = m.w->FindAllWithTag("CongratulatoryPanel");
        ASSERT_EQ(panels.size(), 1u) << "panel already there: " << panelAlreadyThere;
        // The parent matters as well as the count: a panel outside the game canvas would not
        // belong to this scene's screen.
        EXPECT_EQ(panels[0]->parent(), m.canvas.get());
        for (auto& b : s.f.buttons) EXPECT_FALSE(McWorld::Pressable(*b)) << "the ended activity stays locked";
    }
}

TEST(QuestionnaireThreeChoicesGM, FourChoicesOnThreeButtonsShowThreeOfThemAndMayLeaveOutTheRightOne) {
    bool rightOneLeftOut = false;
    // One seed gives one deal, so several are tried. At least one of the twelve must leave out
    // "D", which shows that the choices are shuffled before they are cut to three.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Questionnaire s(seed);
        McWorld& m = s.m;
        auto* q1 =
            MakeQuestion<Q3>(m, "Pick", "D", {m.Choice("A"), m.Choice("B"), m.Choice("C"), m.Choice("D")});
        s.Load({MakeHolder<Q3>(m, "h1", {q1})});
        std::set<std::string> shown;
        for (auto& b : s.f.buttons) {
            EXPECT_TRUE(b->node().activeSelf());
            shown.insert(McWorld::LabelOf(*b));
        }
        // A set drops repeats, so a size of three means three different choices on the three
        // buttons.
        EXPECT_EQ(shown.size(), 3u);
        for (const auto& label : shown) EXPECT_TRUE(label >= "A" && label <= "D") << label;
        if (!shown.count("D")) rightOneLeftOut = true;
        // Too many choices is not reported as a shortage: this message belongs to the opposite
        // case, with more buttons than choices.
        EXPECT_FALSE(m.LogContains("without a choice"));
    }
    EXPECT_TRUE(rightOneLeftOut) << "the shuffle decides which three are shown";
}

TEST(QuestionnaireThreeChoicesGM, FewerChoicesThanButtonsHideTheSurplusAndSayWhere) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 = MakeQuestion<Q3>(m, "Two only", "Yes", {m.Choice("Yes"), m.Choice("No")});
    auto* q2 = MakeQuestion<Q3>(m, "Three", "A", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1, q2})});
    // Buttons are counted instead of checked by place, so the test does not depend on which one is
    // hidden.
    int shown = 0;
    for (auto& b : s.f.buttons) shown += b->node().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(m.w.log().HasError(
        std::string(kScene) +
        ": the question has 2 choices for 3 buttons; the buttons without a choice are hidden"));
    // Moving on to the full question shows that hiding lasts for one question and is undone when
    // the next one is dealt.
    s.Tap(s.f.ButtonFor("Yes"));
    m.w.Advance(0.6);
    EXPECT_EQ(s.f.question->text, "Three");
    for (auto& b : s.f.buttons)
        EXPECT_TRUE(McWorld::Pressable(*b)) << "a hidden button comes back for a full question";
}

TEST(QuestionnaireThreeChoicesGM, ChoiceWithoutTextOrClipIsReportedAndTheButtonKeepsWhatItHad) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 = MakeQuestion<Q3>(m, "Gaps", "Cat", {m.Choice(""), m.Choice("Cat"), m.Choice("Dog")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1})});
    EXPECT_EQ(m.w.log().Count("Missing mCChoices Name"), 1);
    // None of the three choices was given a clip, so the line appears once for each of them.
    EXPECT_EQ(m.w.log().Count("Missing mCChoices VO"), 3);
    MultipleChoiceButtonHandler* blank = nullptr;
    int untouched = 0;
    for (auto& b : s.f.buttons)
        if (b->buttonAnswer.empty() && McWorld::LabelOf(*b).empty()) {
            ++untouched;
            blank = b.get();
        }
    EXPECT_EQ(untouched, 1);
    // A press on it is wrong, and the log says why.
    s.Tap(blank);
    EXPECT_TRUE(m.w.log().Has("A press on a button without an answer text: judged wrong"));
    EXPECT_FALSE(m.LogContains("the value"));
    // The feedback is over after 0.6 s, so a press judged right would have ended the activity or
    // moved it on by now.
    m.w.Advance(0.6);
    EXPECT_EQ(s.f.question->text, "Gaps");
}

TEST(QuestionnaireThreeChoicesGM, AnEmptyEntryInTheHolderIsSkippedWithOneLineAndTheRestPlaysToTheEnd) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 = MakeQuestion<Q3>(m, "One", "A", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    auto* q2 = MakeQuestion<Q3>(m, "Two", "B", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    // Gaps stand both before the first question and between the two, so skipping must work at the
    // start and in the middle.
    s.Load({MakeHolder<Q3>(m, "h1", {nullptr, q1, nullptr, q2})});
    // Two gaps give one line with the number in it, not a line for each.
    EXPECT_EQ(m.w.log().Count(std::string(kScene) + ": holder \"h1\" has 2 empty entries; skipped"), 1);
    EXPECT_EQ(s.f.question->text, "One");
    s.Tap(s.f.ButtonFor("A"));
    m.w.Advance(0.6);
    EXPECT_EQ(s.f.question->text, "Two");
    s.Tap(s.f.ButtonFor("B"));
    m.w.Advance(0.6);
    // Two real questions are enough to finish: the end is reached by the entries that remain and
    // not by the four in the holder.
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(QuestionnaireThreeChoicesGM, AQuestionWithoutAnAnswerSaysSoOnEveryPress) {
    Questionnaire s;
    McWorld& m = s.m;
    // Spaces alone count as no answer. The test of the text must come after normalising, or the
    // missing answer would go unreported.
    auto* q1 = MakeQuestion<Q3>(m, "No answer", "  ", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1})});
    s.Tap(s.f.ButtonFor("A"));
    EXPECT_TRUE(m.w.log().Has("The question has no answer: every press is judged wrong"));
    m.w.Advance(0.6);
    EXPECT_EQ(m.EndPanels(), 0);
}

TEST(QuestionnaireThreeChoicesGM, PressLogsTheNormalisedValueAndMatchesAsNormalised) {
    Questionnaire s;
    McWorld& m = s.m;
    // The answer is written "bigdog" and the label "Big Dog". Lowering the letters and dropping
    // the space makes them equal.
    auto* q1 = MakeQuestion<Q3>(m, "Dog?", "bigdog", {m.Choice("Big Dog"), m.Choice("Cat"), m.Choice("Cow")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1})});
    s.Tap(s.f.ButtonFor("Big Dog"));
    EXPECT_TRUE(m.w.log().Has("the value bigdog"));
    m.w.Advance(0.6);
    EXPECT_EQ(m.EndPanels(), 1) << "Big Dog answers bigdog";
}

TEST(QuestionnaireThreeChoicesGM, AQuestionWithoutAnAnswerIsNeverRight) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 = MakeQuestion<Q3>(m, "No answer", "", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    s.Load({MakeHolder<Q3>(m, "h1", {q1})});
    for (const char* pick : {"A", "B", "C"}) {
        s.Tap(s.f.ButtonFor(pick));
        // Gives the buttons time to unlock, so that the next press is judged too and not lost
        // during the feedback.
        m.w.Advance(0.6);
    }
    EXPECT_EQ(m.EndPanels(), 0);
    EXPECT_EQ(s.f.question->text, "No answer");
}

TEST(QuestionnaireThreeChoicesGM, HandsTheHolderInstructionOverOnlyForItsFlowsAndOnlyOnce) {
    struct Case {
        int flowIndex;
        bool handed;
    };
    // 54 and 64 hand the instruction over, 44 does not. The scene, the holder and the clip are the
    // same in the three rounds, so the flow index alone makes the difference.
    for (Case c : {Case{54, true}, Case{64, true}, Case{44, false}}) {
        McWorld m("english", c.flowIndex);
        const AudioClip* instruction = m.Clip(3);
        auto* q1 = MakeQuestion<Q3>(m, "Q", "A", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
        auto* holder = MakeHolder<Q3>(m, "h", {q1}, instruction);
        Family f;
        Ref<QuestionnaireThreeChoicesGM> gm;
        m.Load(kScene, [&](McWorld& mw, Node& canvas) {
            gm = &BuildFamily<QuestionnaireThreeChoicesGM>(
                mw, canvas, f, 3, [&](QuestionnaireThreeChoicesGM& g) {
                    // The three lists get the same holder, so the manager finds a question
                    // whichever of them it selects.
                    g.english_44 = g.english_54 = g.english_64 = {holder};
                });
        });
        EXPECT_EQ(m.welcome->instructionsVO, c.handed ? instruction : nullptr) << c.flowIndex;
        // The field starts at 1 and drops to 0 when the clip is handed over, which is how a second
        // handover is prevented. In flow 44 it stays at 1.
        EXPECT_EQ(gm->playInstructionOnce, c.handed ? 0 : 1) << c.flowIndex;
    }
}

TEST(QuestionnaireThreeChoicesGM, ARepeatCounterBeyondTheListChoosesNothingAndSaysSo) {
    Questionnaire s;
    McWorld& m = s.m;
    auto* q1 = MakeQuestion<Q3>(m, "Q", "A", {m.Choice("A"), m.Choice("B"), m.Choice("C")});
    // One holder has index 0 alone, so 4 is out of range. The manager must not fall back to the
    // first holder or wrap around.
    s.Load({MakeHolder<Q3>(m, "h1", {q1})}, 3, /*counter=*/4);
    EXPECT_TRUE(s.gm->selectedAsset.empty());
    EXPECT_EQ(s.f.question->text, "");
    // With no question there is nothing to deal, so no button may stay visible with the text it
    // was built with.
    for (auto& b : s.f.buttons) EXPECT_FALSE(b->node().activeSelf());
    // The hidden buttons must not add errors of their own, or the real cause would be one line
    // among several.
    EXPECT_EQ(m.Errors(), 1) << "one clear line";
}

}  // namespace
}  // namespace talvo::mc_test
