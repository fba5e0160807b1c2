/*
 * Plays the table activity from loading to the end panel and checks the built rows, the question
 * order, the timing of feedback and the clip on the replay button. TableScene joins the world, the
 * answer buttons and the table parts, and its Load places the holders in the manager while the
 * scene is being built. Questions, clips and holders must therefore be made before Load is called.
 * Header, rows and footer share one parent, so the child order there shows how the table was
 * assembled.
 */
#include <gtest/gtest.h>

#include "mc_scenes.h"

namespace talvo::mc_test {
namespace {

using Q = ScriptableMCOneImageThreeChoices;

// The world is declared first, so it is constructed before the references to its nodes and
// destroyed after them.
struct TableScene {
    McWorld m{"math", 24};
    Family f;
    TableParts parts;
    Ref<MC1Table3ChoicesGM> gm;

    // A counter of 1 selects the second holder, and the default 0 starts with the first. The
    // holders are captured by copy, so the callback doesn't depend on the parameter, while the
    // other captures refer to this struct, which must stay in place during the load.
    void Load(std::vector<const ScriptableHolderOneTable3Choices*> holders, int counter = 0) {
        m.Load(
            "MC1-Table-3-Choices",
            [&, holders](McWorld& mw, Node& canvas) {
                gm = &BuildFamily<MC1Table3ChoicesGM>(mw, canvas, f, 3, [&](MC1Table3ChoicesGM& g) {
                    g.math_24 = holders;
                    // The table parts need an existing manager to attach to, so they are added in
                    // the fill step, after BuildFamily has created and wired it.
                    parts = AddTableParts(mw, canvas, g);
                });
            },
            counter);
    }
    // Lists direct children in sibling order. The row prototype hangs under the canvas, not here,
    // so only real rows are counted.
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> names;
        for (auto& child : parts.rows->Children()) names.push_back(child->name());
        return names;
    }
};

TEST(MC1Table3ChoicesGM, BuildsTheTableOnceBetweenHeaderAndFooter) {
    TableScene s;
    McWorld& m = s.m;
    auto* q1 = MakeQuestion<Q>(m, "How many A?", "3", {m.Choice("3"), m.Choice("5"), m.Choice("0")});
    const AudioClip* askC = m.Clip(2);
    auto* q2 = MakeQuestion<Q>(m, "How many C?", "5", {m.Choice("3"), m.Choice("5"), m.Choice("0")}, askC);
    s.Load({MakeTableHolder(m, "h1", {q1, q2}, {{"A", 3}, {"B", 0}, {"C", 5}})});

    // The footer exists before any row is made, so rows that were merely appended would come after
    // it. This order shows that they are placed in front of the footer.
    EXPECT_EQ(s.ChildNames(), (std::vector<std::string>{"Header", "A", "B", "C", "Footer"}));
    std::vector<int> pictures;
    for (const char* row : {"A", "B", "C"}) {
        Node* values = s.parts.rows->Find(std::string(row) + "/Values");
        ASSERT_TRUE(values);
        pictures.push_back(static_cast<int>(values->ChildCount()));
        for (auto& p : values->Children()) {
            // The value picture is copied from an inactive prototype, so each copy has to be
            // switched on to be seen.
            EXPECT_TRUE(p->activeSelf());
            EXPECT_EQ(p->GetComponent<Image>()->sprite->path, "images/" + std::string(row) + ".png");
        }
        EXPECT_EQ(s.parts.rows->Find(std::string(row) + "/Name")->GetComponent<Text>()->text, row);
    }
    // A row with number 0 is still built, with its name and an empty "Values" node.
    EXPECT_EQ(pictures, (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(s.parts.header->text1stColumn->text, "Fruit");
    EXPECT_EQ(s.parts.header->text2ndColumn->text, "How many");
    // The legend in the table is "2 fruits"; the footer puts " = " before it.
    EXPECT_EQ(s.parts.footer->text2ndColumn->text, " = 2 fruits");
    EXPECT_EQ(s.parts.footer->legendImage->sprite->path, "images/legend.png");
    EXPECT_EQ(s.f.question->text, "How many A?");
    EXPECT_EQ(m.Errors(), 0);

    ASSERT_TRUE(m.w.Tap(s.f.ButtonFor("3")->node()));
    m.w.Advance(0.6);
    EXPECT_EQ(s.f.question->text, "How many C?");
    EXPECT_EQ(m.replay->questionClip, askC);
    EXPECT_TRUE(m.Sounding(2).empty()) << "the next question is left to the replay button";
    // Five is header, three rows and footer. Adding the rows a second time would give eight.
    EXPECT_EQ(s.ChildNames().size(), 5u) << "the table is not built again for the next question";
}

TEST(MC1Table3ChoicesGM, AWrongAnswerLeavesTheButtonsPressableAndANewPressEndsItsFeedback) {
    TableScene s;
    McWorld& m = s.m;
    const AudioClip* wrongClip = m.Clip(2);
    auto* q1 =
        MakeQuestion<Q>(m, "Q1", "3", {m.Choice("3"), m.Choice("5", wrongClip), m.Choice("0", wrongClip)});
    auto* q2 = MakeQuestion<Q>(m, "Q2", "5", {m.Choice("3"), m.Choice("5"), m.Choice("0")});
    s.Load({MakeTableHolder(m, "h1", {q1, q2}, {{"A", 3}})});

    MultipleChoiceButtonHandler* five = s.f.ButtonFor("5");
    MultipleChoiceButtonHandler* zero = s.f.ButtonFor("0");
    ASSERT_TRUE(m.w.Tap(five->node()));
    for (auto& b : s.f.buttons) EXPECT_TRUE(McWorld::Pressable(*b));

    // Two wrong presses: both stay chosen until the second feedback resets everything.
    m.w.Advance(0.3);
    ASSERT_TRUE(m.w.Tap(zero->node()));
    double t = m.w.time();
    // This moment is 0.3 + 2.5 = 2.8 s after the first press, past its reset at 2.75 s, but 0.25 s
    // before the reset of the second. Both buttons can still look chosen only if the first
    // feedback was stopped.
    m.w.Advance(2.5);  // the first feedback would have reset at 2.75 s after its press
    EXPECT_TRUE(m.ShowsChosen(*five)) << "the killed feedback never resets";
    EXPECT_TRUE(m.ShowsChosen(*zero));
    while (m.ShowsChosen(*zero) && m.w.time() - t < 5) m.w.Step();
    // The 2.75 s is the 2 s clip plus 0.75 s. The loop moves in whole frames, hence the tolerance
    // of three, and its 5 s limit ends it if no reset comes.
    EXPECT_NEAR(m.w.time() - t, 2.75, 3 * TestWorld::kFrame);
    EXPECT_FALSE(m.ShowsChosen(*five));

    // A wrong press, then the right one within 0.5 s: the right feedback runs to the next question.
    ASSERT_TRUE(m.w.Tap(five->node()));
    m.w.Advance(0.2);
    ASSERT_TRUE(m.w.Tap(s.f.ButtonFor("3")->node()));
    for (auto& b : s.f.buttons) EXPECT_FALSE(McWorld::Pressable(*b)) << "a right answer locks";
    // The right choice has no clip, so 0.6 s is enough even though the interrupted wrong clip
    // lasts 2 s.
    m.w.Advance(0.6);
    EXPECT_EQ(s.f.question->text, "Q2");
    for (auto& b : s.f.buttons) {
        EXPECT_TRUE(McWorld::Pressable(*b));
        EXPECT_FALSE(m.ShowsChosen(*b));
    }
    // Waits well past the 2.75 s at which the stopped wrong feedback would have acted.
    m.w.Advance(3);
    EXPECT_EQ(s.f.question->text, "Q2") << "the killed wrong feedback does not come back";
    EXPECT_EQ(m.EndPanels(), 0);
}

TEST(MC1Table3ChoicesGM, TheReplayButtonKeepsThePreviousClipForAQuestionWithout) {
    TableScene s;
    McWorld& m = s.m;
    const AudioClip* ask = m.Clip(1);
    auto* q1 = MakeQuestion<Q>(m, "Q1", "3", {m.Choice("3"), m.Choice("5")}, ask);
    auto* q2 = MakeQuestion<Q>(m, "Q2", "5", {m.Choice("3"), m.Choice("5")});
    s.Load({MakeTableHolder(m, "h1", {q1, q2})});
    EXPECT_EQ(m.replay->questionClip, ask);
    ASSERT_TRUE(m.w.Tap(s.f.ButtonFor("3")->node()));
    m.w.Advance(0.6);
    EXPECT_EQ(s.f.question->text, "Q2");
    // The second question has no clip, and the replay button is not cleared for it.
    EXPECT_EQ(m.replay->questionClip, ask);

    ASSERT_TRUE(m.w.Tap(s.f.ButtonFor("5")->node()));
    m.w.Advance(0.6);
    EXPECT_EQ(m.EndPanels(), 1);
}

TEST(MC1Table3ChoicesGM, TheSecondAppearanceBuildsTheSecondHoldersTable) {
    TableScene s;
    McWorld& m = s.m;
    // Both holders share the same question, so only the table can tell which of them was used.
    auto* q = MakeQuestion<Q>(m, "Q", "1", {m.Choice("1"), m.Choice("2")});
    s.Load({MakeTableHolder(m, "h1", {q}, {{"Apples", 1}}), MakeTableHolder(m, "h2", {q}, {{"Pears", 2}})},
           1);
    EXPECT_EQ(s.ChildNames(), (std::vector<std::string>{"Header", "Pears", "Footer"}));
}

TEST(MC1Table3ChoicesGM, AHolderWithoutATableStillAsksItsQuestions) {
    TableScene s;
    McWorld& m = s.m;
    // Made by hand because MakeTableHolder gives every holder a table.
    auto& holder = m.Make<ScriptableHolderOneTable3Choices>("bare");
    holder.mC_1_Image_3_ChoicesHolder = {MakeQuestion<Q>(m, "Q", "1", {m.Choice("1"), m.Choice("2")})};
    s.Load({&holder});
    // The missing table is reported with the scene and holder names, and the activity carries on
    // with its question.
    EXPECT_TRUE(m.w.log().HasError("MC1-Table-3-Choices: holder \"bare\" has no table"));
    EXPECT_EQ(s.f.question->text, "Q");
}

}  // namespace
}  // namespace talvo::mc_test
