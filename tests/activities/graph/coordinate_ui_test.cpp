#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"

namespace talvo {
namespace {

constexpr float kEps = 1e-3f;

// The worked example: a 1920 x 1080 canvas, 100 canvas units per world unit, the grid's
// origin at world (−8, −4), width 8 and height 6, 4 x labels and 3 y labels.
struct CoordinateUI : ::testing::Test {
    GraphWorld g;
    void SetUp() override { g.LoadScene(); }

    std::vector<Vec2> LabelPositions() {
        std::vector<Vec2> out;
        for (auto& l : g.labels->Children()) out.push_back(l->rect().anchoredPosition);
        return out;
    }
    std::vector<std::string> LabelTexts() {
        std::vector<std::string> out;
        for (auto& l : g.labels->Children()) out.push_back(l->GetComponent<Text>()->text);
        return out;
    }
};

TEST_F(CoordinateUI, ConversionsClampRangesAndLabelPlaces) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{1, 2}, {3, 1}}));
    GraphCoordinatesUI* h = g.Handle(1);
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->clampRangeX.x, -800, kEps);
    EXPECT_NEAR(h->clampRangeX.y, 0, kEps);
    EXPECT_NEAR(h->clampRangeY.x, -400, kEps);
    EXPECT_NEAR(h->clampRangeY.y, 200, kEps);
    EXPECT_NEAR(h->uiOffset.x, 960, kEps);
    EXPECT_NEAR(h->uiOffset.y, 540, kEps);
    // Handle 1 at the foot of (1, 2): world (−6, −4), canvas (−600, −400); its snap point at (−600, 0).
    EXPECT_NEAR(h->node().rect().anchoredPosition.x, -600, kEps);
    EXPECT_NEAR(h->node().rect().anchoredPosition.y, -400, kEps);
    EXPECT_NEAR(g.Snap(1)->node().rect().anchoredPosition.x, -600, kEps);
    EXPECT_NEAR(g.Snap(1)->node().rect().anchoredPosition.y, 0, kEps);

    // Offset (60, 40): x labels 40 below the x axis, y labels 60 left of the y axis.
    const std::vector<Vec2> expected = {{-600, -440}, {-400, -440}, {-200, -440}, {0, -440},
                                        {-860, -200}, {-860, 0},    {-860, 200}};
    std::vector<Vec2> actual = LabelPositions();
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kEps) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kEps) << i;
    }
}

TEST_F(CoordinateUI, LabelsShowTextOrNumberByTheAxisType) {
    auto& graph = g.Graph(GraphAnswerType::DrawGraph, {{1, 1}}, 0, 1);
    graph.xCoorData.type = GraphDataType::number;
    for (int v : {5, 10, 15, 20}) graph.xCoorData.labels.push_back({"ignored", v});
    graph.yCoorData.type = GraphDataType::letter;
    graph.yCoorData.labels = {{"Few", 99}};
    g.graph->SetupGraph(&graph);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string>{"5", "10", "15", "20", "Few"}));
}

TEST_F(CoordinateUI, DrawingDropsOnlyConnectToTheNextHandle) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::DrawGraph, {{1, 1}, {2, 2}}));
    GraphCoordinatesUI* h0 = g.Handle(0);
    GraphCoordinatesUI* h1 = g.Handle(1);
    GraphCoordinatesUI* h2 = g.Handle(2);
    Image* dot1 = h1->anim->node().GetComponent<Image>();
    EXPECT_EQ(h0->anim->node().GetComponent<Image>()->color, (Color{0, 1, 0, 1}))
        << "the origin starts green";
    EXPECT_TRUE(h0->interactable);
    EXPECT_FALSE(h1->interactable);
    EXPECT_FALSE(h1->anim->GetBool("isInteractable"));

    // A drop on the handle itself or on empty space is a miss like one on handle 2.
    ASSERT_TRUE(g.w.Drag(h0->node(), Vec2{900, 900}));
    ASSERT_TRUE(g.Connect(0, 2));
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);
    EXPECT_EQ(g.graph->AnswerLine()->positionCount(), 1);

    ASSERT_TRUE(g.Connect(0, 1));
    EXPECT_EQ(dot1->color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(h0->interactable);
    EXPECT_TRUE(h0->anim->GetBool("isComplete"));
    EXPECT_TRUE(h1->interactable);
    EXPECT_TRUE(h1->anim->GetBool("isInteractable"));
    EXPECT_FALSE(h2->interactable);
    // A handle already connected does not draw again.
    ASSERT_TRUE(g.Connect(0, 1));
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    // While a line is dragged its free end follows the finger.
    g.w->System<EventSystem>().PointerDown(g.w.ScreenPoint(h1->node()));
    g.w.Step();
    g.w->System<EventSystem>().PointerMove({1060, 640});
    g.w.Step();
    Vec3 end = g.graph->AnswerLine()->positions.back();
    EXPECT_NEAR(end.x, 1, kEps);
    EXPECT_NEAR(end.y, 1, kEps);
    g.w->System<EventSystem>().PointerMove(g.w.ScreenPoint(h2->node()));
    g.w.Step();
    g.w->System<EventSystem>().PointerUp(g.w.ScreenPoint(h2->node()));
    g.w.Step();
    // The last point connected: nothing is draggable any more.
    EXPECT_EQ(g.graph->currentCorrectPoints, 2);
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(g.Handle(i)->interactable) << i;
}

TEST_F(CoordinateUI, SlidingStaysInsideTheGridAndSnapsOnlyOnItsOwnPoint) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{1, 2}, {3, 1}}));
    GraphCoordinatesUI* h1 = g.Handle(1);
    const float x = h1->node().rect().anchoredPosition.x;

    // Far above the grid: held at the top edge, x unchanged; the line's point follows while held.
    auto& events = g.w->System<EventSystem>();
    events.PointerDown(g.w.ScreenPoint(h1->node()));
    g.w.Step();
    events.PointerMove({g.w.ScreenPoint(h1->node()).x + 300, 1070});
    g.w.Step(2);
    EXPECT_TRUE(h1->isActive);
    EXPECT_NEAR(h1->node().rect().anchoredPosition.x, x, kEps);
    EXPECT_NEAR(h1->node().rect().anchoredPosition.y, 200, kEps);
    EXPECT_NEAR(g.graph->AnswerLine()->positions[1].y, 2, kEps);
    EXPECT_FALSE(h1->node().GetComponent<Collider2D>()->enabled()) << "no snap test while held";
    events.PointerUp({g.w.ScreenPoint(h1->node()).x, 1070});
    g.w.Step(2);
    EXPECT_FALSE(h1->isActive);
    EXPECT_TRUE(h1->node().GetComponent<Collider2D>()->enabled());
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);

    // Far below the grid: held at the bottom edge.
    ASSERT_TRUE(g.Slide(1, 5));
    EXPECT_NEAR(h1->node().rect().anchoredPosition.y, -400, kEps);
    EXPECT_NEAR(h1->node().rect().anchoredPosition.x, x, kEps);

    // Released off its point: it stays where it was left, can be moved again, costs nothing.
    ASSERT_TRUE(g.Slide(1, g.w.ScreenPoint(g.Snap(1)->node()).y - 120));
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);
    EXPECT_TRUE(h1->interactable);
    EXPECT_NEAR(h1->node().rect().anchoredPosition.y, -120, kEps);
    EXPECT_TRUE(g.Sounding(1).empty());
    ASSERT_TRUE(g.Slide(1, g.w.ScreenPoint(g.Snap(1)->node()).y + 10));
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    EXPECT_FALSE(h1->interactable);
    EXPECT_EQ(h1->anim->node().GetComponent<Image>()->color, (Color{0, 1, 0, 1}));
    // Snapped exactly onto the true point, and the line's point with it.
    EXPECT_NEAR(h1->node().rect().anchoredPosition.y, 0, kEps);
    EXPECT_NEAR(g.graph->AnswerLine()->positions[1].x, -6, kEps);
    EXPECT_NEAR(g.graph->AnswerLine()->positions[1].y, 0, kEps);
    // A placed handle no longer moves and is counted once.
    ASSERT_TRUE(g.Slide(1, 300));
    g.w.Step(3);
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    EXPECT_NEAR(h1->node().rect().anchoredPosition.y, 0, kEps);
}

TEST_F(CoordinateUI, AReleaseOverAnotherHandlesSnapPointDoesNothing) {
    // Two points in one column: (1, 2) and (1, 1).
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{1, 2}, {1, 1}}));
    g.w.Step();
    GraphCoordinatesUI* h2 = g.Handle(2);  // drawn over handle 1, so pressed first
    ASSERT_TRUE(g.Slide(2, g.w.ScreenPoint(g.Snap(1)->node()).y));
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);
    EXPECT_TRUE(h2->interactable);
    ASSERT_TRUE(g.Slide(2, g.w.ScreenPoint(g.Snap(2)->node()).y));
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    ASSERT_TRUE(g.Slide(1, g.w.ScreenPoint(g.Snap(1)->node()).y));
    EXPECT_EQ(g.graph->currentCorrectPoints, 2);
    EXPECT_EQ(g.activity->currentQuestionIndex, 1) << "the graph's completion reached the activity";
}

TEST_F(CoordinateUI, APointOnTheXAxisCountsWithoutADrag) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{2, 0}, {3, 2}}));
    g.w.Step(2);
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    EXPECT_FALSE(g.Handle(1)->interactable);
    EXPECT_TRUE(g.Handle(2)->interactable);
}

TEST_F(CoordinateUI, ASecondMakerRemovesItself) {
    Node& extra = g.w->CreateNode("Extra", g.canvas.get());
    Ref<Node> extraRef(&extra);
    extra.AddComponent<CoordinateUIManager>();
    g.w.Step();
    EXPECT_EQ(CoordinateUIManager::instance.get(), g.maker.get());
    EXPECT_FALSE(extraRef);
}

}  // namespace
}  // namespace talvo

namespace talvo {
namespace {

TEST_F(CoordinateUI, DrawingByKeyboardPicksAHandleAndDropsItOnTheNextOne) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::DrawGraph, {{1, 1}, {2, 2}}));
    g.w.Step();
    auto& focus = g.w->System<FocusSystem>();
    // Only the handle that may draw is picked up; drop places are focusable only while carrying.
    EXPECT_TRUE(focus.IsCandidate(g.Handle(0)->node()));
    EXPECT_FALSE(focus.IsCandidate(g.Handle(1)->node()));
    EXPECT_FALSE(focus.IsCandidate(g.DropSpotOf(*g.Handle(1))));

    // Dropped on the point after the next: a miss.
    g.activity->finalScore = 100;
    ASSERT_TRUE(g.CarryByKeyboard(g.Handle(0)->node(), g.DropSpotOf(*g.Handle(2))));
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);
    EXPECT_EQ(g.activity->finalScore, 70);
    EXPECT_EQ(g.graph->AnswerLine()->positionCount(), 1);

    ASSERT_TRUE(g.CarryByKeyboard(g.Handle(0)->node(), g.DropSpotOf(*g.Handle(1))));
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    EXPECT_FALSE(focus.IsCandidate(g.Handle(0)->node()));
    EXPECT_TRUE(focus.IsCandidate(g.Handle(1)->node()));
    ASSERT_TRUE(g.CarryByKeyboard(g.Handle(1)->node(), g.DropSpotOf(*g.Handle(2))));
    EXPECT_EQ(g.graph->currentCorrectPoints, 2);
    EXPECT_TRUE(focus.Candidates().empty() || !focus.IsCandidate(g.Handle(2)->node()));
}

TEST_F(CoordinateUI, SlidingByKeyboardDropsAHandleOnAGridLineOfItsColumn) {
    g.graph->SetupGraph(&g.Graph(GraphAnswerType::SlidePoints, {{1, 2}, {3, 0.5f}}));
    g.w.Step();
    GraphCoordinatesUI* h1 = g.Handle(1);
    GraphCoordinatesUI* h2 = g.Handle(2);
    // Four grid heights (0 to 3) in each column, and handle 2's point between two lines.
    ASSERT_EQ(h1->keyboardSlots.size(), 4u);
    ASSERT_EQ(h2->keyboardSlots.size(), 5u);
    auto& focus = g.w->System<FocusSystem>();
    for (auto& slot : h1->keyboardSlots) EXPECT_FALSE(focus.IsCandidate(*slot)) << "not before a pick";
    for (auto& slot : h1->keyboardSlots)
        EXPECT_NEAR(slot->rect().anchoredPosition.x, h1->node().rect().anchoredPosition.x, 1e-3f);

    // Picked up, handle 1 may go to its own column's heights only.
    focus.SetFocus(&h1->node());
    g.w.PressKey(Key::Enter, KeyModifiers::None, 2);
    ASSERT_EQ(focus.carried(), &h1->node());
    EXPECT_TRUE(focus.IsCandidate(*h1->keyboardSlots[3]));
    EXPECT_FALSE(focus.IsCandidate(*h2->keyboardSlots[3]));
    // Height 3 (canvas y 200) is not its point: it stays there, can be moved again.
    focus.SetFocus(h1->keyboardSlots[3].get());
    g.w.PressKey(Key::Enter, KeyModifiers::None, 3);
    EXPECT_EQ(g.graph->currentCorrectPoints, 0);
    EXPECT_NEAR(h1->node().rect().anchoredPosition.y, 200, 1e-3f);
    EXPECT_TRUE(h1->interactable);
    // Height 2 is.
    ASSERT_TRUE(g.CarryByKeyboard(h1->node(), *h1->keyboardSlots[2]));
    EXPECT_EQ(g.graph->currentCorrectPoints, 1);
    EXPECT_FALSE(h1->interactable);
    EXPECT_FALSE(focus.IsCandidate(h1->node()));
    // The point between the lines has its own place.
    ASSERT_TRUE(g.CarryByKeyboard(h2->node(), *h2->keyboardSlots[4]));
    EXPECT_EQ(g.graph->currentCorrectPoints, 2);
}

}  // namespace
}  // namespace talvo
