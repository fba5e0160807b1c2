/*
 * Plays the step-ordering board: choices are dragged from a column onto rows, and the tests check
 * where they end up, what sounds and when the visit ends. SequenceBoard creates equal pools of
 * hidden rows and choices. Its Load gives them to the manager with a list of events, and the
 * counter decides which event is shown. Choices are shuffled, so the tests look them up by text,
 * while rows are addressed by index because they keep the order of the steps. A correct drop is
 * counted only after a short delay, so the tests advance the clock before they read correctAnswers
 * or expect the end panel.
 */
#include <gtest/gtest.h>

#include "activities/drag_drop/dragging_handler.h"
#include "activities/drag_drop/dragging_pair.h"
#include "activities/drag_drop/sequenc_events_gm.h"
#include "drag_drop_world.h"
#include "platform/ui/vertical_layout_group.h"

namespace talvo::drag_drop_test {
namespace {

// "SequencingEvents": a column of rows at the right, the choices in a column at the left,
// pools of six hidden as authored.
struct SequenceBoard {
    DragWorld m{"science", 3};
    Ref<SequencEventsGM> gm;
    // The node handed to the manager as rowParent, kept here so that a test can tell whether a
    // refused choice was sent there.
    Ref<Node> returned;

    // Without `choices` the steps serve as their own choices, which gives every row exactly one
    // matching text unless steps repeat.
    const ScriptableSequencingEvents* Events(const std::string& id, std::vector<std::string> steps,
                                             std::vector<std::string> choices = {}) {
        auto& e = m.Make<ScriptableSequencingEvents>(id);
        e.instructions = "Put the steps in order.";
        // Has to come before the next line: `steps` is copied here when there are no choices and
        // is moved from right after.
        e.choicesToOrganize = choices.empty() ? steps : std::move(choices);
        e.organizedSteps = std::move(steps);
        return &e;
    }
    // `counter` selects the entry of `list` and may lie past its end, as one test does on purpose.
    // `pool` is the number of rows and of choices created, so it should cover the longest event.
    void Load(std::vector<const ScriptableSequencingEvents*> list, int counter = 0, int pool = 6) {
        m.Load(
            "SequencingEvents",
            [this, list, pool](Node& canvas) {
                Node& holder = m.w->CreateNode("Choices", &canvas);
                holder.rect().anchoredPosition = {-500, 0};
                holder.rect().sizeDelta = {500, 900};
                holder.AddComponent<VerticalLayoutGroup>().spacing = 10;
                Node& back = m.w->CreateNode("Returned", &canvas);
                back.rect().anchoredPosition = {-500, -450};
                returned = &back;
                Node& rows = m.w->CreateNode("Rows", &canvas);
                Node& activity = m.w->CreateNode("Activity", &canvas);
                auto& manager = activity.AddComponent<SequencEventsGM>();
                for (int i = 0; i < pool; ++i) {
                    // Row centres go down from 380 in steps of 140, so a pool of six ends at -320.
                    // At a height of 120 neighbouring rows are 20 apart and a drop on a row's
                    // centre meets no other row.
                    Node& row = m.AddBox(rows, "Row" + std::to_string(i), {400, 380.f - 140 * i}, {600, 120},
                                         DragWorld::Hit::Area);
                    row.SetActive(false);
                    manager.draggingPairs.emplace_back(&row.AddComponent<DraggingPair>());
                    // All choices are created at the same point; the holder's layout group spreads
                    // them out. Their own hit areas matter too, because a drop then also finds
                    // choices under the pointer.
                    Node& choice = m.AddBox(holder, "Choice" + std::to_string(i), {0, 0}, {450, 110},
                                            DragWorld::Hit::Area);
                    choice.SetActive(false);
                    // The label must not take the pointer, or a press would meet the text instead
                    // of the choice. It is also the first child, which is where Label looks.
                    m.w->CreateNode("Label", &choice).AddComponent<Text>().raycastTarget = false;
                    manager.draggingHandlers.emplace_back(&choice.AddComponent<DraggingHandler>());
                }
                manager.choicesHolder = &holder;
                manager.rowParent = &back;
                manager.scriptableSequencings = list;
                manager.instructionUI = &m.AddLabel(canvas, "Instruction", 480);
                gm = &manager;
            },
            counter);
    }
    // `nth` counts from 0 among the shown choices with this text and goes down only on a match.
    // For Choice("Hop", 1) the first "Hop" lowers it to 0 and the second is returned. When nothing
    // matches, the test is marked as failed but runs on with the first handler.
    DraggingHandler& Choice(const std::string& text, int nth = 0) {
        for (auto& h : gm->draggingHandlers)
            if (h->handlerName == text && h->node().activeInHierarchy() && nth-- == 0) return *h;
        ADD_FAILURE() << "no choice " << text;
        return *gm->draggingHandlers[0];
    }
    Node& Row(int i) { return gm->draggingPairs[static_cast<std::size_t>(i)]->node(); }
    static std::string Label(const DraggingHandler& h) {
        return h.node().Child(0)->GetComponent<Text>()->text;
    }
    // Reads each row's own active flag, the one Load clears, so the rows counted are those the
    // manager has switched on.
    int ShownRows() const {
        int n = 0;
        for (const auto& row : gm->draggingPairs) n += row->node().activeSelf() ? 1 : 0;
        return n;
    }
    // Counted over as many choices as there are rows.
    int ShownChoices() const {
        int n = 0;
        for (std::size_t i = 0; i < gm->draggingPairs.size(); ++i)
            n += gm->draggingHandlers[i]->node().activeSelf() ? 1 : 0;
        return n;
    }
};

// Four different texts in their correct order, so each choice has exactly one row and index i is
// both the step and its row.
const std::vector<std::string> kSeed = {"Plant the seed", "Water it", "It grows", "It flowers"};

TEST(SequencEventsGM, FourStepsShowFourRowsAndFourShuffledChoicesFromLargerPools) {
    SequenceBoard b;
    b.Load({b.Events("seed", kSeed)});
    EXPECT_FALSE(b.m.fin->activeSelf());
    EXPECT_EQ(b.ShownRows(), 4);
    EXPECT_EQ(b.ShownChoices(), 4);
    EXPECT_EQ(b.gm->instructionUI->text, "Put the steps in order.");
    std::vector<std::string> labels;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.gm->draggingPairs[i]->PairName(), kSeed[i]);  // rows in order
        const DraggingHandler& h = *b.gm->draggingHandlers[i];
        EXPECT_EQ(SequenceBoard::Label(h), h.handlerName);
        labels.push_back(h.handlerName);
    }
    // Holds for this world's seed; a shuffle may also return the original order, so a different
    // seed could break it. The sorted comparison below is independent of the seed and shows that
    // no step was lost or doubled.
    EXPECT_NE(labels, kSeed);  // shuffled (seed 1234)
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> sorted = kSeed;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(labels, sorted);
}

TEST(SequencEventsGM, AChoiceDroppedOnItsRowSnapsThereAndCannotBePickedUpAgain) {
    SequenceBoard b;
    b.Load({b.Events("seed", kSeed)});
    DraggingHandler& water = b.Choice("Water it");
    ASSERT_TRUE(b.m.w.Drag(water.node(), b.Row(1)));
    EXPECT_EQ(water.node().WorldPosition(), b.Row(1).WorldPosition());
    // The choice stays a child of the column although it now lies on the row, so its position
    // depends on the layout group being off, as checked below.
    EXPECT_EQ(water.node().parent(), b.gm->choicesHolder.get());
    EXPECT_FALSE(water.enabled());
    EXPECT_TRUE(b.gm->draggingPairs[1]->isCorrect);
    EXPECT_EQ(b.m.Effect(), b.m.correctSFX);
    // The sound and isCorrect are there at once, but the answer is counted later, so the clock has
    // to move first.
    b.m.w.Advance(0.5);
    EXPECT_EQ(b.gm->correctAnswers, 1);
    EXPECT_FALSE(b.gm->choicesHolder->GetComponent<VerticalLayoutGroup>()->enabled());
    // Pressing the placed choice again moves nothing.
    b.m.w.Drag(water.node(), Vec2{200, 200});
    EXPECT_EQ(water.node().WorldPosition(), b.Row(1).WorldPosition());
    EXPECT_EQ(b.gm->correctAnswers, 1);
}

TEST(SequencEventsGM, EveryWrongDropSendsTheChoiceUnderRowParentAndCountsNothing) {
    struct Case {
        const char* what;
        // Takes the board as a parameter because every case builds its own after this table has
        // been set up.
        Vec2 (*target)(SequenceBoard&);
    };
    const Case cases[] = {
        {"on the wrong row", [](SequenceBoard& b) { return b.m.w.ScreenPoint(b.Row(3)); }},
        {"on another choice",
         [](SequenceBoard& b) { return b.m.w.ScreenPoint(b.Choice("It grows").node()); }},
        {"on empty space",
         [](SequenceBoard&) {
             return Vec2{960, 540};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh board per case, so a choice already sent away cannot influence the next drop.
        SequenceBoard b;
        b.Load({b.Events("seed", kSeed)});
        DraggingHandler& water = b.Choice("Water it");
        ASSERT_TRUE(b.m.w.Drag(water.node(), c.target(b)));
        EXPECT_EQ(water.node().parent(), b.returned.get());
        EXPECT_TRUE(water.enabled());
        EXPECT_EQ(b.m.Effect(), b.m.wrongSFX);
        // The dragged choice's own hit area is under the pointer too, and is reported.
        EXPECT_TRUE(b.m.LogContains("No Dragging Pair Component"));
        // Waits longer than a correct drop needs to be counted; an answer counted by mistake would
        // show up by then.
        b.m.w.Advance(0.5);
        EXPECT_EQ(b.gm->correctAnswers, 0);
        for (auto& row : b.gm->draggingPairs) EXPECT_FALSE(row->isCorrect);
    }
}

TEST(SequencEventsGM, RowsCompareTextExactlyAndEqualStepsShareTheirRows) {
    SequenceBoard b;
    // Four choices for three rows: the lower-case "hop" fits none of them and is there to be
    // refused.
    b.Load({b.Events("hops", {"Hop", "Hop", "Sleep"}, {"hop", "Hop", "Hop", "Sleep"})}, 0);
    // A text that differs only in letter case is not its row's.
    ASSERT_TRUE(b.m.w.Drag(b.Choice("hop").node(), b.Row(0)));
    EXPECT_EQ(b.m.Effect(), b.m.wrongSFX);
    EXPECT_FALSE(b.gm->draggingPairs[0]->isCorrect);
    // Either "Hop" goes on either "Hop" row; a filled row takes no second one.
    DraggingHandler& first = b.Choice("Hop", 0);
    DraggingHandler& second = b.Choice("Hop", 1);
    ASSERT_TRUE(b.m.w.Drag(first.node(), b.Row(1)));
    EXPECT_FALSE(first.enabled());
    ASSERT_TRUE(
        b.m.w.Drag(second.node(), Vec2{b.m.w.ScreenPoint(b.Row(1)).x + 200, b.m.w.ScreenPoint(b.Row(1)).y}));
    // Its text equals the row's, so only the row being filled explains the refusal. The free row 0
    // takes it right afterwards.
    EXPECT_TRUE(second.enabled());
    EXPECT_EQ(b.m.Effect(), b.m.wrongSFX);
    ASSERT_TRUE(b.m.w.Drag(second.node(), b.Row(0)));
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(second.node().WorldPosition(), b.Row(0).WorldPosition());
}

TEST(SequencEventsGM, TheLastTwoDropsRacingShowOneEndPanelAQuarterSecondAfterTheLast) {
    SequenceBoard b;
    b.Load({b.Events("seed", kSeed)});
    // The first two answers are placed and fully counted before the race, leaving just the last
    // two drops with overlapping delays.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(b.m.w.Drag(b.Choice(kSeed[i]).node(), b.Row(i)));
    b.m.w.Advance(1);
    // Each drag takes seven frames: the third's count is still waiting when the fourth lands.
    ASSERT_TRUE(b.m.w.Drag(b.Choice(kSeed[2]).node(), b.Row(2)));
    ASSERT_TRUE(b.m.w.Drag(b.Choice(kSeed[3]).node(), b.Row(3)));
    double landed = b.m.w.time();
    EXPECT_EQ(b.m.EndPanels(), 0);
    while (b.m.EndPanels() == 0 && b.m.w.time() < landed + 1) b.m.w.Step();
    // Allows 0.05 to 0.45 s after the last drop. The loop above gives up after one second, so a
    // panel that never comes fails here instead of hanging.
    EXPECT_NEAR(b.m.w.time() - landed, 0.25, 0.2);  // the earlier count may end it first
    // Lets the other waiting count run out as well; a second panel or a second "done" line would
    // appear during this time.
    b.m.w.Advance(1);
    EXPECT_EQ(b.m.EndPanels(), 1);
    int done = 0;
    for (auto& line : b.m.w.log().Lines()) done += line.text == "done" ? 1 : 0;
    EXPECT_EQ(done, 1);
}

TEST(SequencEventsGM, TheRepeatCounterPicksTheEventsAndAMissingEntryLeavesAnEmptyBoard) {
    {
        SequenceBoard b;
        const auto* first = b.Events("seed", kSeed);
        const auto* second = b.Events("day", {"Wake up", "Eat breakfast", "Go to school"});
        // The counter is an index from 0, so 1 picks "day", whose three steps show three of the
        // six rows.
        b.Load({first, second}, 1);
        EXPECT_EQ(b.gm->selectedAsset, second);
        EXPECT_EQ(b.ShownRows(), 3);
    }
    SequenceBoard none;  // one run at a time: the services are shared references
    // One entry and a counter of 2: there is nothing to show, so the pools must stay hidden as
    // they were created.
    none.Load({none.Events("seed", kSeed)}, 2);
    EXPECT_TRUE(none.m.LogContains(
        "SequencingEvents: content list scriptableSequencings has no entry at 2 (it has 1)"));
    EXPECT_EQ(none.ShownRows(), 0);
    EXPECT_EQ(none.ShownChoices(), 0);
}

TEST(SequencEventsGM, ChoicesThatFillNoRowAreReportedAndTheRestStillEndTheVisit) {
    SequenceBoard b;
    // "Tree" does not match "Three", so the third row can never be filled. The visit must
    // therefore end after two correct answers instead of waiting for three.
    b.Load({b.Events("short", {"One", "Two", "Three"}, {"One", "Two", "Tree"})});
    EXPECT_TRUE(b.m.LogContains("SequencingEvents: sequence \"short\": 2 of its 3 steps can be filled"));
    ASSERT_TRUE(b.m.w.Drag(b.Choice("One").node(), b.Row(0)));
    ASSERT_TRUE(b.m.w.Drag(b.Choice("Two").node(), b.Row(1)));
    b.m.w.Advance(0.5);
    EXPECT_EQ(b.m.EndPanels(), 1);
}

}  // namespace
}  // namespace talvo::drag_drop_test
