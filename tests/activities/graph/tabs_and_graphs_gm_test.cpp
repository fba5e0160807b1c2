/*
 * Plays the tabs-and-graphs activity in a simulated world, from the first table to the end panel.
 * A test builds its tables, hands them to math_54 inside the LoadScene callback and then calls
 * StartTheGame, which picks the holder and its table. Answers go in through the dropdowns, the
 * number fields and the graph handles, and the activity counts them in correctLabels and
 * correctValues. When a table is complete, currentQuestionIndex moves on at once, but the next
 * rows or the end panel follow about a second later, so tests advance the clock by hand before
 * they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph_world.h"

namespace talvo {
namespace {

std::vector<std::string> Options(Dropdown& d) {
    return d.options;
}

TEST(TabsAndGraphs, CatsAndDogsRowsOfferEveryLabelAndAcceptOnlyTheirOwn) {
    GraphWorld g;
    auto& table = g.Table({"Cats", "Dogs"}, {3, 5});
    g.LoadScene([&](TabsAndGraphsGM& a) { a.math_54 = {&g.Holder({&table})}; });
    EXPECT_TRUE(g.Rows().empty()) << "nothing before the game is started";
    g.activity->StartTheGame();
    g.w.Step();
    auto rows = g.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(g.activity->direction->text, "Fill in the table.");
    EXPECT_EQ(g.activity->question->text, "How many?");
    // Labels and values are paired by position. The label is the key, so one table can hold just
    // one value for a label.
    EXPECT_EQ(g.activity->dataDict, (std::map<std::string, int>{{"Cats", 3}, {"Dogs", 5}}));
    EXPECT_EQ(rows[0]->node().name(), "Graph Input");
    for (GraphInputHandler* row : rows) {
        // "none" comes first in the list, so two labels give three options, and both rows offer
        // the same ones.
        EXPECT_EQ(Options(g.DropdownOf(*row)), (std::vector<std::string>{"none", "Cats", "Dogs"}));
        // The list is as tall as its three options.
        EXPECT_FLOAT_EQ(g.DropdownOf(*row).listHeight, 70 * 3);
    }
    EXPECT_EQ(rows[0]->fieldLabel, "Cats");
    EXPECT_EQ(rows[1]->fieldValue, 5);

    // Row 0 takes only Cats; a wrong choice changes nothing and may be chosen again.
    ASSERT_TRUE(g.w.Choose(g.DropdownOf(*rows[0]), "Dogs"));
    EXPECT_EQ(g.activity->correctLabels, 0);
    EXPECT_TRUE(g.DropdownOf(*rows[0]).interactable);
    EXPECT_TRUE(g.Sounding(1).empty()) << "no sound for a wrong row";
    ASSERT_TRUE(g.w.Choose(g.DropdownOf(*rows[0]), "Cats"));
    EXPECT_EQ(g.activity->correctLabels, 1);
    EXPECT_FALSE(g.DropdownOf(*rows[0]).interactable);
    // Row 1 wants Dogs, so Cats is refused there and the count stays at 1. Row 0 having taken Cats
    // does not remove it from the other list.
    ASSERT_TRUE(g.w.Choose(g.DropdownOf(*rows[1]), "Cats")) << "a taken label is still offered";
    EXPECT_EQ(g.activity->correctLabels, 1);

    // 03 is 3; 3 then 35 is never 5; 5 is accepted at once; letters are not typed at all.
    ASSERT_TRUE(g.w.Type(g.FieldOf(*rows[0]), "0x3"));
    EXPECT_EQ(g.FieldOf(*rows[0]).text, "03");
    EXPECT_EQ(g.activity->correctValues, 1);
    EXPECT_FALSE(g.FieldOf(*rows[0]).interactable);
    ASSERT_TRUE(g.w.Type(g.FieldOf(*rows[1]), "35"));
    EXPECT_EQ(g.activity->correctValues, 1);
    // Two backspaces clear "35". Without them the 5 typed below would make "355", and the row
    // would still be wrong.
    g.w->System<EventSystem>().Backspace();
    g.w->System<EventSystem>().Backspace();
    g.w.Step();
    EXPECT_EQ(g.activity->correctValues, 1);
    ASSERT_TRUE(g.w.Type(g.FieldOf(*rows[1]), "5"));
    EXPECT_EQ(g.activity->correctValues, 2);
}

// Runs the same table twice, since the last answer may be a label or a value. Each pass builds a
// fresh world, so no count carries over.
TEST(TabsAndGraphs, TheTableCompletesWithItsLastAnswerInEitherOrder) {
    for (bool labelsFirst : {true, false}) {
        SCOPED_TRACE(labelsFirst ? "labels first" : "values first");
        GraphWorld g;
        // Blue is worth 0, so one of the typed answers is a zero that has to count like any other
        // number.
        auto& table = g.Table({"Red", "Blue"}, {2, 0});
        auto& next = g.Table({"One"}, {1});
        g.LoadScene([&](TabsAndGraphsGM& a) { a.math_54 = {&g.Holder({&table, &next})}; });
        g.activity->StartTheGame();
        g.w.Step();
        auto rows = g.Rows();
        // ASSERT_TRUE leaves just the lambda when it fails, so the test is marked as failed but
        // the checks after the call still run.
        auto labels = [&] {
            for (GraphInputHandler* row : rows) ASSERT_TRUE(g.w.Choose(g.DropdownOf(*row), row->fieldLabel));
        };
        auto values = [&] {
            for (GraphInputHandler* row : rows)
                ASSERT_TRUE(g.w.Type(g.FieldOf(*row), std::to_string(row->fieldValue)));
        };
        if (labelsFirst) {
            labels();
            values();
        } else {
            values();
            // Both values are right here, yet the table stays open because no label has been
            // chosen.
            EXPECT_EQ(g.activity->currentQuestionIndex, 0);
            labels();
        }
        EXPECT_EQ(g.activity->currentQuestionIndex, 1) << "complete at the last answer";
        g.w.Advance(1.05);
        ASSERT_EQ(g.Rows().size(), 1u) << "the next table a second later";
        // The counts belong to one table. They reached 2 on the first table and must be back at 0
        // before the second is answered.
        EXPECT_EQ(g.activity->correctLabels, 0);
        EXPECT_EQ(g.activity->correctValues, 0);
    }
}

TEST(TabsAndGraphs, AnEmptyFieldIsNoAnswerEvenForZero) {
    GraphWorld g;
    auto& table = g.Table({"None left"}, {0});
    g.LoadScene([&](TabsAndGraphsGM& a) { a.math_54 = {&g.Holder({&table})}; });
    g.activity->StartTheGame();
    g.w.Step();
    InputField& field = g.FieldOf(*g.Rows()[0]);
    // Typing 7 and deleting it takes the field through an empty state after a change. If empty
    // text were read as 0, it would match the value 0 and count as correct.
    ASSERT_TRUE(g.w.Type(field, "7"));
    g.w->System<EventSystem>().Backspace();
    g.w.Step();
    EXPECT_EQ(field.text, "");
    EXPECT_EQ(g.activity->correctValues, 0);
    ASSERT_TRUE(g.w.Type(field, "0"));
    EXPECT_EQ(g.activity->correctValues, 1);
}

// Follows the whole course with a graph attached to the second table: that table is finished only
// when its rows are filled and its graph is plotted.
TEST(TabsAndGraphs, ThreeTablesWithAGraphInTheMiddlePlayToOneEndPanel) {
    GraphWorld g;
    auto& graph = g.Graph(GraphAnswerType::DrawGraph, {{1, 1}, {2, 2}});
    auto& t1 = g.Table({"A"}, {1});
    auto& t2 = g.Table({"B", "C"}, {1, 2}, &graph);
    auto& t3 = g.Table({"D"}, {4});
    g.LoadScene([&](TabsAndGraphsGM& a) { a.math_54 = {&g.Holder({&t1, &t2, &t3})}; });
    g.activity->StartTheGame();
    EXPECT_EQ(g.activity->finalScore, 300);
    EXPECT_TRUE(g.LogContains("Repeating : 0"));

    ASSERT_TRUE(g.FillTable());
    // The checks at 0.9 and 1.1 seconds lie on either side of the one-second handover.
    g.w.Advance(0.9);
    EXPECT_EQ(g.activity->tab, &t1) << "still the first table before the second is up";
    g.w.Advance(0.2);
    EXPECT_EQ(g.activity->tab, &t2);
    ASSERT_TRUE(g.FillTable());
    // The graph shows while the finished table stays.
    EXPECT_EQ(g.graph->theGraph, &graph);
    EXPECT_EQ(g.Rows().size(), 2u);
    ASSERT_NE(g.Handle(2), nullptr);
    // Joining handles 0 and 2 is not part of the answer, and the miss costs 30 points: 300 becomes
    // 270.
    ASSERT_TRUE(g.Connect(0, 2));  // one miss
    EXPECT_EQ(g.activity->finalScore, 270);
    ASSERT_TRUE(g.PlotGraph());
    // The index moves on with the last line of the graph, while tab changes only after the wait
    // below.
    EXPECT_EQ(g.activity->currentQuestionIndex, 2);
    g.w.Advance(1.05);
    EXPECT_EQ(g.activity->tab, &t3);
    EXPECT_EQ(g.handles->ChildCount(), 0u) << "the graph is reset for the next table";
    EXPECT_FALSE(g.graph->AnswerLine()->enabled());
    ASSERT_TRUE(g.FillTable());
    // The end panel waits like a next table would: none right after the last answer, one after
    // 1.05 seconds.
    EXPECT_EQ(g.EndPanels(), 0);
    g.w.Advance(1.05);
    EXPECT_EQ(g.EndPanels(), 1);
    EXPECT_TRUE(g.LogContains("finalScore : 270"));
    EXPECT_EQ(g.Errors(), 0);
}

TEST(TabsAndGraphs, TheScoreNeverFallsBelowZero) {
    GraphWorld g;
    g.LoadScene([&](TabsAndGraphsGM& a) {
        a.math_54 = {&g.Holder({&g.Table({"A"}, {1}), &g.Table({"B"}, {1}), &g.Table({"C"}, {1})})};
    });
    g.activity->StartTheGame();
    EXPECT_EQ(g.activity->finalScore, 300);
    // At 30 points a miss, ten misses use up the 300 exactly. The eleventh, below, would give -30
    // without the lower limit.
    for (int miss = 0; miss < 10; ++miss) g.activity->DeductScore();
    EXPECT_EQ(g.activity->finalScore, 0);
    g.activity->DeductScore();
    EXPECT_EQ(g.activity->finalScore, 0);
}

TEST(TabsAndGraphs, TheSecondAppearancePlaysTheSecondHolderFromItsFirstTable) {
    GraphWorld g;
    auto& first = g.Table({"A"}, {1});
    auto& second = g.Table({"Z"}, {9});
    g.LoadScene(
        [&](TabsAndGraphsGM& a) {
            // The two holders start with different tables, so tab alone shows which holder was
            // picked. The 1 passed to LoadScene counts appearances from zero, as the "Repeating :
            // 1" line confirms.
            a.math_54 = {&g.Holder({&first}), &g.Holder({&second, &first})};
        },
        1);
    g.activity->StartTheGame();
    EXPECT_EQ(g.activity->tab, &second);
    EXPECT_EQ(g.activity->currentQuestionIndex, 0);
    EXPECT_TRUE(g.LogContains("Repeating : 1"));
}

TEST(TabsAndGraphs, OtherFlowsAndCategoriesChooseNothingAndSayWhere) {
    struct Case {
        const char* category;
        int flow;
        const char* says;  // null: nothing said
    };
    // The category is matched with its case: "math" gets as far as naming the activity of flow 12,
    // while "Math" is reported as missing. The science case must stay silent.
    const std::vector<Case> cases = {
        {"math", 12, "TabularFormAndLineGraph"},
        {"science", 54, nullptr},
        {"Math", 54, "Missing category"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.flow));
        GraphWorld g(c.category, c.flow);
        g.LoadScene([&](TabsAndGraphsGM& a) { a.math_54 = {&g.Holder({&g.Table({"A"}, {1})})}; });
        // Remembers the length of the log, so that lines written while the scene loaded are not
        // taken for the answer of StartTheGame.
        std::size_t before = g.w.log().Lines().size();
        g.activity->StartTheGame();
        g.w.Step();
        EXPECT_TRUE(g.Rows().empty());
        EXPECT_EQ(g.activity->tab, nullptr);
        EXPECT_EQ(g.activity->finalScore, 0);
        std::vector<std::string> said;
        for (std::size_t i = before; i < g.w.log().Lines().size(); ++i)
            said.push_back(g.w.log().Lines()[i].text);
        if (!c.says) {
            EXPECT_TRUE(said.empty());
            continue;
        }
        bool found = false;
        for (auto& s : said) found = found || s.find(c.says) != std::string::npos;
        EXPECT_TRUE(found) << (said.empty() ? "nothing said" : said.back());
        // The welcome panel was found, so the learner can still leave through it.
        EXPECT_EQ(g.activity->welcomeManager.get(), g.welcome.get());
    }
}

TEST(TabsAndGraphs, TablesThatCanNeverCompleteAreSkippedWithOneLine) {
    GraphWorld g;
    auto& unequal = g.Table({"A", "B"}, {1});
    auto& empty = g.Table({}, {});
    auto& twice = g.Table({"A", "A"}, {1, 2});
    auto& good = g.Table({"G"}, {7});
    g.LoadScene([&](TabsAndGraphsGM& a) {
        // The null entry has no id to be named by, so its message gives its position in the
        // holder, counted from zero: 2.
        a.math_54 = {&g.Holder({&unequal, &empty, nullptr, &twice, &good})};
    });
    g.activity->StartTheGame();
    // Long enough even if each of the four unusable tables took a one-second handover of its own.
    g.w.Advance(4.2);
    EXPECT_EQ(g.activity->tab, &good);
    ASSERT_EQ(g.Rows().size(), 1u);
    // One error for each bad entry: unequal lists, no labels, a null table and a repeated label.
    EXPECT_EQ(g.Errors(), 4);
    EXPECT_TRUE(
        g.LogContains("table " + unequal.id + " skipped: its label and labelValue lists differ in length"));
    EXPECT_TRUE(g.LogContains("table " + empty.id + " skipped: it has no labels"));
    EXPECT_TRUE(g.LogContains("table 2 of the holder is missing"));
    EXPECT_TRUE(g.LogContains("table " + twice.id + " skipped: the label \"A\" is given twice"));
    // The good table is the last one, so filling it must end the game in spite of the four skipped
    // before it.
    ASSERT_TRUE(g.FillTable());
    g.w.Advance(1.05);
    EXPECT_EQ(g.EndPanels(), 1);
}

TEST(TabsAndGraphs, TheQuestionIsHandedToTheReplayButtonAndSpoken) {
    GraphWorld g;
    auto& table = g.Table({"A"}, {1});
    g.LoadScene([&](TabsAndGraphsGM& a) { a.math_54 = {&g.Holder({&table})}; });
    g.activity->StartTheGame();
    g.w.Step();
    // The same clip has to reach three places: the activity's own field, the replay button, and
    // the instruction source that speaks it.
    EXPECT_EQ(g.activity->questionVO, table.questionVO[0]);
    EXPECT_EQ(g.replay->QuestionClip(), table.questionVO[0]);
    EXPECT_TRUE(g.audio->GetAudioSourceInstructions()->isPlaying());
}

}  // namespace
}  // namespace talvo
