/*
 * Checks the grid's line points, the change from graph units to world positions, and the play of
 * drawing and sliding graphs. The first test calls DrawGraph's static functions alone; the others
 * load a GraphWorld scene for each test. They hand a graph to SetupGraph or set it directly, act
 * through helpers such as Connect, and read back line positions, counters, score and log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graph_world.h"

namespace talvo {
namespace {

// Compares x and y only; z is ignored. The ASSERT on the sizes leaves just this helper, which
// keeps the loop from reading past a shorter `actual`, while the calling test carries on.
void ExpectPoints(const std::vector<Vec3>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "position " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "position " << i;
    }
}

TEST(DrawGraph, BorderAndInnerLinesOfAFourByFiveGrid) {
    const Vec3 o{0, 0, 0};
    ExpectPoints(DrawGraph::BorderPoints(o, 8, 10), {{0, 0}, {8, 0}, {8, 10}, {0, 10}, {0, 0}});
    // horizontalLines: the lines standing at the 4 x subdivisions.
    ExpectPoints(DrawGraph::InnerLinePoints(o, 4, 2, 10, DrawGraph::Axis::X),
                 {{0, 0}, {2, 0}, {2, 10}, {4, 10}, {4, 0}, {6, 0}, {6, 10}});
    // verticalLines: at the 5 y subdivisions.
    ExpectPoints(DrawGraph::InnerLinePoints(o, 5, 2, 8, DrawGraph::Axis::Y),
                 {{0, 0}, {0, 2}, {8, 2}, {8, 4}, {0, 4}, {0, 6}, {8, 6}, {8, 8}, {0, 8}});
    // One label: the single origin, no inner line; none: no points at all.
    ExpectPoints(DrawGraph::InnerLinePoints({1, 2, 0}, 1, 5, 5, DrawGraph::Axis::X), {{1, 2}});
    EXPECT_TRUE(DrawGraph::InnerLinePoints(o, 0, 5, 5, DrawGraph::Axis::Y).empty());
}

struct GraphManagerTest : ::testing::Test {
    GraphWorld g;
    void SetUp() override { g.LoadScene(); }
};

TEST_F(GraphManagerTest, GraphUnitsAreSubdivisions) {
    // 4 x labels over 8 units, 3 y labels over 6: one unit is 2 world units each way.
    g.graph->theGraph = &g.Graph(GraphAnswerType::DrawGraph, {{1, 1}});
    // WorldPointOf needs only theGraph, not a full SetupGraph. Here y 3 is the top edge of the
    // grid, world y 2.
    Vec3 p = g.graph->WorldPointOf({2, 3});
    EXPECT_NEAR(p.x, -8 + 4, 1e-4f);
    EXPECT_NEAR(p.y, -4 + 6, 1e-4f);
    p = g.graph->WorldPointOf({0.5f, 0});
    EXPECT_NEAR(p.x, -8 + 1, 1e-4f);
    EXPECT_NEAR(p.y, -4, 1e-4f);
}

TEST_F(GraphManagerTest, SlidingGraphStartsOnTheXAxisWithSnapPointsAtTheTruePoints) {
    // The 4 x 5 grid of width 8 and height 10 at the origin.
    g.graph->node().SetWorldPosition({0, 0, 0});
    // Origin and height must change before SetupGraph, which works out the positions from them.
    // With 10 / 5 and 8 / 4, a unit is 2 on both axes.
    g.graph->height = 10;
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{1, 2}, {3, 4}}, 4, 5));
    // The line has the origin plus one position per point, each at its true x but at y 0: (1, 2)
    // starts at (2, 0) and its snap point lies at (2, 4).
    ExpectPoints(g.graph->AnswerLine()->positions, {{0, 0}, {2, 0}, {6, 0}});
    EXPECT_EQ(g.graph->graphPointsNeeded, 2);
    ExpectPoints({g.Handle(1)->graphCoordinates, g.Handle(2)->graphCoordinates}, {{2, 0}, {6, 0}});
    ExpectPoints({g.Snap(1)->graphCoordinates, g.Snap(2)->graphCoordinates}, {{2, 4}, {6, 8}});
    // The origin has no handle in a sliding graph, so indexes start at 1.
    EXPECT_EQ(g.Handle(0), nullptr);
    // Every sliding handle may move.
    EXPECT_TRUE(g.Handle(1)->interactable);
    EXPECT_TRUE(g.Handle(2)->interactable);
    // The grid is drawn from the drawer's position with the graph's label counts.
    ExpectPoints(g.drawer->node().GetComponent<LineRenderer>()->positions,
                 {{0, 0}, {8, 0}, {8, 10}, {0, 10}, {0, 0}});
    ExpectPoints(g.drawer->horizontalLines->positions,
                 {{0, 0}, {2, 0}, {2, 10}, {4, 10}, {4, 0}, {6, 0}, {6, 10}});
    // Five y subdivisions give 4 inner lines, so 1 + 2 * 4 points.
    EXPECT_EQ(g.drawer->verticalLines->positions.size(), 9u);
}

TEST_F(GraphManagerTest, DrawingGraphCountsThreeConnectionsAndTakesBackEachMiss) {
    // A score above zero makes the deductions visible: two misses at 30 each take 300 to 240.
    g.activity->finalScore = 300;
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::DrawGraph, {{1, 1}, {2, 3}, {3, 2}}));
    // Three points need four handles, because a drawn line starts from handle 0 at the origin.
    for (int i = 0; i <= 3; ++i) ASSERT_NE(g.Handle(i), nullptr) << i;
    EXPECT_EQ(g.Handle(4), nullptr);
    ExpectPoints(g.graph->AnswerLine()->positions, {{-8, -4}});

    ASSERT_TRUE(g.Connect(0, 2));  // a miss: not the next point
    EXPECT_EQ(g.Sounding(1), std::vector<const AudioClip*>{g.wrongSFX});
    ExpectPoints(g.graph->AnswerLine()->positions, {{-8, -4}});
    ASSERT_TRUE(g.Connect(0, 1));
    EXPECT_EQ(g.Sounding(1), std::vector<const AudioClip*>{g.correctSFX});
    ASSERT_TRUE(g.Connect(1, 3));  // a miss
    // A miss takes back only the dragged end; the connection already made to (1, 1), world (-6,
    // -2), stays.
    ExpectPoints(g.graph->AnswerLine()->positions, {{-8, -4}, {-6, -2}});
    ASSERT_TRUE(g.Connect(1, 2));
    EXPECT_EQ(g.graph->currentCorrectPoints, 2);
    EXPECT_EQ(g.activity->currentQuestionIndex, 0) << "not complete before the last point";
    ASSERT_TRUE(g.Connect(2, 3));
    EXPECT_EQ(g.graph->currentCorrectPoints, 3);
    ExpectPoints(g.graph->AnswerLine()->positions, {{-8, -4}, {-6, -2}, {-4, 2}, {-2, 0}});
    // Completion reached the activity once; two misses cost two deductions.
    EXPECT_EQ(g.activity->currentQuestionIndex, 1);
    EXPECT_EQ(g.activity->finalScore, 240);
}

TEST_F(GraphManagerTest, ResetTakesTheGraphFromView) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{1, 1}}));
    ASSERT_TRUE(g.labels->ChildCount() > 0);
    // Set by hand so that the reset has a count to clear.
    g.graph->currentCorrectPoints = 1;
    g.graph->ResetGraph();
    // No Step runs after ResetGraph, so the pieces must have left their parents by the time it
    // returns.
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);
    EXPECT_EQ(g.handles->ChildCount(), 0u);
    EXPECT_EQ(g.snaps->ChildCount(), 0u);
    EXPECT_EQ(g.labels->ChildCount(), 0u);
    EXPECT_FALSE(g.graph->AnswerLine()->enabled());
    EXPECT_FALSE(g.drawer->horizontalLines->enabled());
    EXPECT_FALSE(g.drawer->verticalLines->enabled());
    EXPECT_FALSE(g.drawer->node().GetComponent<LineRenderer>()->enabled());
}

TEST_F(GraphManagerTest, AGraphThatCannotBeDrawnIsSkippedWithOneLine) {
    struct Case {
        const char* what;
        int xLabels, yLabels;
        std::vector<Vec2> points;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"no x labels", 0, 3, {{1, 1}}, "x axis (xCoorData) has no labels"},
        {"no y labels", 4, 0, {{1, 1}}, "y axis (yCoorData) has no labels"},
        {"no points", 4, 3, {}, "no answer points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one world, so index and error count are read afresh for each case and
        // compared as differences.
        int before = g.activity->currentQuestionIndex;
        int errors = g.Errors();
        // Each graph gets its own id, so the logged line can be matched to this case.
        auto& bad = g.Graph(GraphAnswerType::DrawGraph, c.points, c.xLabels, c.yLabels);
        g.graph->SetupGraph(&bad);
        EXPECT_EQ(g.Errors(), errors + 1);
        EXPECT_TRUE(g.LogContains("TabularFormAndLineGraph: graph " + bad.id + " skipped: "));
        EXPECT_TRUE(g.LogContains(c.says));
        EXPECT_EQ(g.handles->ChildCount(), 0u);
        EXPECT_EQ(g.activity->currentQuestionIndex, before + 1) << "the activity goes on";
    }
}

}  // namespace
}  // namespace talvo
