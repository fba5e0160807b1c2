/*
 * Checks which collider areas contain a point, and when overlapping areas report that they have
 * met or parted. Nodes are placed straight in the world through their rects. Point queries answer
 * at once from the current layout, whereas enter and exit reports come out of a step, so the
 * trigger tests move, switch or destroy an area first and step afterwards. The reports are
 * gathered by a handler component on the nodes being watched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/trigger_handlers.h"
#include "support/test_world.h"

namespace talvo {
namespace {

// Names are copied as strings, so the list stays readable after the other node is destroyed. Exits
// are only counted.
struct Counter : Component, TriggerEnter2DHandler, TriggerExit2DHandler {
    std::vector<std::string> entered;
    int exits = 0;
    void OnTriggerEnter2D(Collider2D& other) override { entered.push_back(other.node().name()); }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

struct Areas : ::testing::Test {
    TestWorld tw;
    Physics2D& physics = tw->System<Physics2D>();

    Node& At(const std::string& name, Vec2 pos, Vec2 size = {2, 2}) {
        Node& n = tw->CreateNode(name);
        // The node has no parent unless one is given elsewhere, so its anchored position serves as
        // its world position.
        n.rect().anchoredPosition = pos;
        n.rect().sizeDelta = size;
        return n;
    }
};

TEST_F(Areas, PointQueriesUseTheRectUnlessSizedAndListTheLastSiblingFirst) {
    auto& a = At("A", {0, 0}).AddComponent<BoxCollider2D>();  // 2 x 2 from the rect
    auto& b = At("B", {1, 0}).AddComponent<BoxCollider2D>();
    // The explicit size counts only with `autoSize` off. The point x 0.8 then lies in both A (-1
    // to 1) and B (0.5 to 1.5), and B, made later, is listed first.
    b.autoSize = false;
    b.size = {1, 1};  // x 0.5 .. 1.5
    auto& c = At("C", {5, 5}).AddComponent<CircleCollider2D>();
    c.radius = 1;
    c.offset = {1, 0};  // centre (6, 5)

    EXPECT_EQ(physics.OverlapPoint({0.8f, 0}), &b);
    EXPECT_EQ(physics.OverlapPointAll({0.8f, 0}), (std::vector<Collider2D*>{&b, &a}));
    EXPECT_EQ(physics.OverlapPoint({-0.9f, 0.9f}), &a);
    EXPECT_EQ(physics.OverlapPoint({1.4f, 0}), &b);
    EXPECT_EQ(physics.OverlapPoint({6.9f, 5}), &c);
    // The circle spans x 5 to 7. The point 4.95 is inside C's rect (4 to 6) but outside the
    // circle, so the rect plays no part here.
    EXPECT_EQ(physics.OverlapPoint({4.95f, 5}), nullptr);
    b.SetEnabled(false);
    EXPECT_EQ(physics.OverlapPointAll({0.8f, 0}), (std::vector<Collider2D*>{&a}));
    a.node().SetActive(false);
    EXPECT_EQ(physics.OverlapPoint({0.8f, 0}), nullptr);
}

TEST_F(Areas, AreasFollowScaleAndParents) {
    Node& parent = At("Parent", {10, 0});
    // The child's centre is 10 + 2 * 1 = 12 and its width 1 * 2 = 2, so it spans x 11 to 13. That
    // is why 12.9 hits and 13.1 misses.
    parent.rect().localScale = {2, 2, 1};
    Node& child = tw->CreateNode("Child", &parent);
    child.rect().anchoredPosition = {1, 0};  // world x 12
    child.rect().sizeDelta = {1, 1};         // 2 x 2 in world units
    auto& box = child.AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics.OverlapPoint({12.9f, 0.9f}), &box);
    EXPECT_EQ(physics.OverlapPoint({13.1f, 0}), nullptr);
    // A circle with no radius takes half the smaller side of its rect.
    Node& round = At("Round", {0, 20}, {4, 2});
    auto& circle = round.AddComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle.WorldRadius(), 1);
}

TEST_F(Areas, TriggerEnterFiresOncePerOverlap) {
    Node& handle = At("Handle", {0, 0});
    handle.AddComponent<CircleCollider2D>().radius = 1;
    auto& heard = handle.AddComponent<Counter>();
    Node& snap = At("Snap", {10, 0});
    auto& snapArea = snap.AddComponent<BoxCollider2D>();
    // One trigger of the pair is enough for both nodes to be told.
    snapArea.isTrigger = true;
    auto& snapHeard = snap.AddComponent<Counter>();

    tw.Step();
    EXPECT_TRUE(heard.entered.empty());
    // The snap area spans x 9 to 11. A circle of radius 1 at 9.5 reaches into it, while at 0 it
    // ended at x 1.
    handle.rect().anchoredPosition = {9.5f, 0};
    tw.Step();
    tw.Step(3);  // still overlapping: no more reports
    EXPECT_EQ(heard.entered, (std::vector<std::string>{"Snap"}));
    EXPECT_EQ(snapHeard.entered, (std::vector<std::string>{"Handle"}));

    // Switched off (which ends the overlap) and on again: a new overlap begins.
    handle.GetComponent<CircleCollider2D>()->SetEnabled(false);
    tw.Step();
    EXPECT_EQ(heard.entered.size(), 1u);
    EXPECT_EQ(heard.exits, 1);
    handle.GetComponent<CircleCollider2D>()->SetEnabled(true);
    tw.Step();
    EXPECT_EQ(heard.entered.size(), 2u);

    // Moving apart ends it; coming back begins another.
    handle.rect().anchoredPosition = {0, 0};
    tw.Step();
    EXPECT_EQ(heard.exits, 2);
    handle.rect().anchoredPosition = {10, 0};
    tw.Step();
    EXPECT_EQ(heard.entered.size(), 3u);
}

TEST_F(Areas, AnAreaMadeOverlappingIsReportedOnItsFirstCheck) {
    Node& snap = At("Snap", {0, 0});
    snap.AddComponent<BoxCollider2D>().isTrigger = true;
    tw.Step();
    Node& handle = At("Handle", {0, 0.5f});
    handle.AddComponent<CircleCollider2D>();
    auto& heard = handle.AddComponent<Counter>();
    tw.Step();
    EXPECT_EQ(heard.entered, (std::vector<std::string>{"Snap"}));
}

TEST_F(Areas, TwoSolidAreasAndDisabledHandlersReportNothing) {
    Node& a = At("A", {0, 0});
    a.AddComponent<BoxCollider2D>();
    auto& heardA = a.AddComponent<Counter>();
    Node& b = At("B", {0, 0});
    b.AddComponent<BoxCollider2D>();
    tw.Step();
    EXPECT_TRUE(heardA.entered.empty());
    Node& t = At("T", {0, 0});
    t.AddComponent<BoxCollider2D>().isTrigger = true;
    auto& heardT = t.AddComponent<Counter>();
    heardT.SetEnabled(false);
    tw.Step();
    // A hears T but never B, because neither A nor B is a trigger. T's own disabled handler does
    // not stop A from being told.
    EXPECT_EQ(heardA.entered, (std::vector<std::string>{"T"}));
    EXPECT_TRUE(heardT.entered.empty());
}

TEST_F(Areas, AFreedAreaEndsItsOverlapOnce) {
    Node& a = At("A", {0, 0});
    a.AddComponent<BoxCollider2D>().isTrigger = true;
    Node& b = At("B", {0, 0});
    b.AddComponent<BoxCollider2D>();
    auto& heard = b.AddComponent<Counter>();
    tw.Step();
    // `a` dangles after this. The two steps that follow show that the exit comes once and is not
    // repeated.
    tw->Destroy(&a);
    tw.Step();
    tw.Step();
    EXPECT_EQ(heard.entered.size(), 1u);
    EXPECT_EQ(heard.exits, 1);
}

}  // namespace
}  // namespace talvo
