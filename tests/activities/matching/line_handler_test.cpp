/*
 * Plays out line drawing on a words-to-image board and checks the connector's state, the line's
 * two ends, the effect heard and the manager's count. A test builds its own Board, sends pointer
 * or keyboard input and steps the world before reading results. A press takes a connector from
 * Idle to Drawing. A release over an equal key makes it Connected, and another release folds the
 * line and returns it to Idle.
 */
#include <gtest/gtest.h>

#include "matching_fixture.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"

namespace talvo::matching_test {
namespace {

using State = LineHandler::State;

/// A words-to-image board of `items` pairs ("K0", "K1" ...) in science flow 3.
struct Board {
    // Category and index have to agree with the list filled in the constructor, science_3;
    // otherwise the manager would not find the board's set.
    MatchWorld s{"science", 3};
    MatchingWordsToImageManager* gm = nullptr;
    std::vector<std::string> words;

    explicit Board(int items = 2, const std::string& scene = "MatchingWordsToImage",
                   std::vector<std::string> keys = {}) {
        McWorld& m = s.m;
        auto& set = m.Make<ScriptableMatchingImageToWords>("sets/board");
        // Given keys are used as they are, and without them the loop makes K0, K1 and so on. Row i
        // reads words[i], so a given list needs at least `items` entries.
        words = keys.empty() ? std::vector<std::string>{} : keys;
        for (int i = 0; i < items; ++i) {
            if (keys.empty()) words.push_back("K" + std::to_string(i));
            set.leftColumn.push_back(m.Asset("pic" + std::to_string(i)));
            // The right-hand word serves as the key of the whole pair: tests look up the left
            // picture by it too.
            set.rightColumn.push_back(words[static_cast<std::size_t>(i)]);
        }
        // The manager gets the address of the asset made in the world, not of a local, so it can
        // keep the pointer once this constructor has ended.
        gm = &s.Load<MatchingWordsToImageManager>(
            scene, Layout::WordsToImage, items, items,
            [&](MatchingWordsToImageManager& g) { g.science_3 = {&set}; });
    }
    LineHandler* Connector(const std::string& key) { return MatchWorld::Connector(s.LeftWith(key)); }
    LineRenderer* Line(const std::string& key) { return Connector(key)->node().GetComponent<LineRenderer>(); }
};

// Line points lie at depth zero, so a world position has to lose its z before the two can be
// compared exactly.
Vec3 Flat(Vec3 p) {
    return {p.x, p.y, 0};
}

TEST(LineHandler, StartsIdleWithAWorldSpaceLineOfWidthPointTwo) {
    Board b;
    LineRenderer* line = b.Line("K0");
    ASSERT_TRUE(line);
    EXPECT_EQ(b.Connector("K0")->CurrentState(), State::Idle);
    EXPECT_FALSE(line->enabled());
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.2f);
    EXPECT_TRUE(line->useWorldSpace);
    // Point 0 is the end at the left item and point 1 the end that follows the pointer; later
    // tests read them by these indexes.
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(b.Connector("K0")->cam.get(), b.s.camera.get());
}

TEST(LineHandler, WhileDrawingTheLineRunsFromTheLeftItemToThePointerInWorldUnits) {
    Board b;
    LineHandler* c = b.Connector("K0");
    EventSystem& events = b.s.m.w->System<EventSystem>();
    Vec2 from = b.s.m.w.ScreenPoint(c->node());
    events.PointerDown(from);
    b.s.m.w.Step();
    EXPECT_EQ(c->CurrentState(), State::Drawing);
    EXPECT_EQ(b.Line("K0")->startColor, (Color{1, 0, 0, 1})) << "the authored gradient on every press";
    // A press moves the connector to the last place among its siblings.
    EXPECT_EQ(c->node().SiblingIndex(), static_cast<int>(c->node().parent()->ChildCount()) - 1);

    Vec2 to = from + Vec2{400, -150};
    events.PointerMove(to);
    b.s.m.w.Step();
    Vec3 pointer = Flat(b.s.camera->ScreenToWorldPoint({to.x, to.y, 0}));
    // The converted pointer position is compared with a tolerance, but the line's end must equal
    // `endPos` exactly, since the handler gives both the same value.
    EXPECT_NEAR(c->endPos.x, pointer.x, 1e-4);
    EXPECT_NEAR(c->endPos.y, pointer.y, 1e-4);
    EXPECT_EQ(b.Line("K0")->GetPosition(0), Flat(c->node().WorldPosition()));
    EXPECT_EQ(b.Line("K0")->GetPosition(1), c->endPos);

    // The start follows the item if it moves during the drag.
    c->node().parent()->rect().anchoredPosition = c->node().parent()->rect().anchoredPosition + Vec2{0, 100};
    b.s.m.w.Step();
    events.PointerMove(to + Vec2{10, 0});
    b.s.m.w.Step();
    EXPECT_EQ(b.Line("K0")->GetPosition(0), Flat(c->node().WorldPosition()));
    events.PointerUp(to + Vec2{10, 0});
    b.s.m.w.Step();
}

// A release is judged by every hit area under it; only an equal key (exact case) connects.
TEST(LineHandler, ReleaseOutcomes) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;  // the pairs' words; the line is drawn from keys[0]
        int releaseOver;                // right item (by its key index) or -1 for empty space
        bool overlapRightItems;         // right items 0 and 1 placed on one spot
        bool connects;
    };
    // In the last case the drop is aimed at Dog while Cat lies beneath it on the same spot. It
    // still connects, so a release may not be judged by the topmost item alone.
    const Case cases[] = {
        {"equal key", {"Cat", "Dog"}, 0, false, true},
        {"another key", {"Cat", "Dog"}, 1, false, false},
        {"keys differing in case", {"Cat", "cat"}, 1, false, false},
        {"empty space", {"Cat", "Dog"}, -1, false, false},
        {"matching item under another", {"Cat", "Dog"}, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case, so that counts and sounds start from nothing.
        Board b(2, "MatchingWordsToImage", c.keys);
        Ref<Node> from = b.s.LeftWith(c.keys[0]);
        // With -1 the target stays empty and the drop goes to a fixed screen point instead.
        Ref<Node> target = c.releaseOver >= 0 ? b.s.RightWith(c.keys[c.releaseOver]) : Ref<Node>{};
        if (c.overlapRightItems) {
            // The other item lies on top of the matching one (it comes later, so it is hit first).
            Ref<Node> match = b.s.RightWith(c.keys[0]);
            match->rect().anchoredPosition = target->rect().anchoredPosition;
            match->SetAsFirstSibling();
            b.s.m.w.Step();
        }
        Vec2 at = target ? b.s.m.w.ScreenPoint(*target) : Vec2{960, 60};
        ASSERT_TRUE(b.s.m.w.Drag(*from, at));
        LineHandler* connector = MatchWorld::Connector(from);
        LineRenderer* line = connector->node().GetComponent<LineRenderer>();
        std::vector<const AudioClip*> effect = b.s.m.Sounding(1);
        ASSERT_EQ(effect.size(), 1u);
        EXPECT_EQ(effect[0], c.connects ? b.s.m.correctSFX : b.s.m.wrongSFX);
        EXPECT_EQ(connector->CurrentState(), c.connects ? State::Connected : State::Idle);
        EXPECT_EQ(line->enabled(), c.connects);
        EXPECT_EQ(b.gm->correctAnswers, c.connects ? 1 : 0);
        if (c.connects) {
            // The expected end is the anchor's position, not the point of release, so a connected
            // line snaps to the item wherever on it the pointer was let go.
            Node* anchor = MatchWorld::EndOf(b.s.RightWith(c.keys[0]))->node().parent();
            EXPECT_EQ(line->GetPosition(1),
                      Flat(MatchWorld::EndOf(Ref<Node>(anchor))->node().WorldPosition()))
                << "the line ends on the matching item's anchor";
        } else {
            EXPECT_EQ(line->GetPosition(1), line->GetPosition(0)) << "the line folds onto its start";
            // Both the drawn line and the stored end go back to the start, so the next drag does
            // not begin with an old end.
            EXPECT_EQ(connector->endPos, Flat(connector->node().WorldPosition()));
        }
    }
}

TEST(LineHandler, EqualKeysAreInterchangeable) {
    Board b(2, "MatchingWordsToImage", {"Sun", "Sun"});
    // Both right items say "Sun": either one takes either line.
    Ref<Node> firstLeft = b.s.left[0];
    Ref<Node> secondRight;
    // RightWith cannot tell two items with the same key apart, so the list is walked directly.
    // Inactive items are passed over and the last active one is kept.
    for (auto& r : b.s.right)
        if (r->activeSelf()) secondRight = r;
    ASSERT_TRUE(b.s.DragLine(firstLeft, secondRight));
    LineHandler* c = MatchWorld::Connector(firstLeft);
    EXPECT_EQ(c->CurrentState(), State::Connected);
    // The line must end at the item it was dropped on, not at the other one with the same word.
    EXPECT_EQ(c->endPos, Flat(MatchWorld::EndOf(secondRight)->node().WorldPosition()));
}

TEST(LineHandler, AMatchedLeftItemIsInertUntilReset) {
    Board b(2);
    ASSERT_TRUE(b.s.Connect("K0"));
    LineHandler* c = b.Connector("K0");
    Vec3 end = c->endPos;
    // A second drag from the connected item, onto another item: nothing happens.
    b.s.m.w.Advance(0.5);
    // True here means that the drag was carried out, not that a line was made; the checks below
    // show that it changed nothing.
    EXPECT_TRUE(b.s.DragLine(b.s.LeftWith("K0"), b.s.RightWith("K1")));
    EXPECT_EQ(c->CurrentState(), State::Connected);
    EXPECT_EQ(b.Line("K0")->GetPosition(1), end);
    EXPECT_EQ(b.gm->correctAnswers, 1);
    // The effect of the earlier right answer may still be sounding, so silence is not demanded;
    // only the wrong-answer effect is ruled out.
    EXPECT_TRUE(b.s.m.Sounding(1).empty() || b.s.m.Sounding(1)[0] != b.s.m.wrongSFX);

    // The handler is enabled before it is reset. After both calls the same pair can be connected
    // again.
    c->SetEnabled(true);
    c->ResetLineHandler();
    EXPECT_EQ(c->CurrentState(), State::Idle);
    EXPECT_EQ(b.Line("K0")->GetPosition(1), c->startPos);
    ASSERT_TRUE(b.s.Connect("K0"));
    EXPECT_EQ(c->CurrentState(), State::Connected);
}

// A drag cancelled over the matching item (the window lost focus) counts nothing.
TEST(LineHandler, ACancelledDragOverTheMatchingItemIsAReleaseOverEmptySpace) {
    Board b(2);
    LineHandler* c = b.Connector("K0");
    EventSystem& events = b.s.m.w->System<EventSystem>();
    Vec2 from = b.s.m.w.ScreenPoint(c->node());
    Vec2 over = b.s.m.w.ScreenPoint(*b.s.RightWith("K0"));
    events.PointerDown(from);
    b.s.m.w.Step();
    events.PointerMove(over);
    b.s.m.w.Step();
    // The pointer is still over the matching item here. A PointerUp at this spot would connect, as
    // the equal-key case of ReleaseOutcomes does, so the cancel must not be handled as a release
    // in place.
    events.PointerCancel();
    b.s.m.w.Step();
    EXPECT_EQ(c->CurrentState(), State::Idle);
    EXPECT_EQ(b.gm->correctAnswers, 0);
    EXPECT_EQ(b.Line("K0")->GetPosition(1), b.Line("K0")->GetPosition(0));
}

TEST(LineHandler, ATapWithoutDragIsAWrongRelease) {
    Board b(2);
    // Press and release both fall on the left item. No right item with an equal key lies there, so
    // the outcome is the same as for a failed drag, including the effect.
    ASSERT_TRUE(b.s.m.w.Tap(*b.s.LeftWith("K0")));
    EXPECT_EQ(b.Connector("K0")->CurrentState(), State::Idle);
    ASSERT_EQ(b.s.m.Sounding(1).size(), 1u);
    EXPECT_EQ(b.s.m.Sounding(1)[0], b.s.m.wrongSFX);
}

// The scene name picks the manager told: elsewhere a correct line stays but counts for nobody.
TEST(LineHandler, TellsOnlyTheManagerOfTheActiveScene) {
    // The same kind of manager is present in both boards and only the scene name differs. State
    // and effect do not depend on it; the count does.
    Board elsewhere(2, "SomeOtherScene");
    ASSERT_TRUE(elsewhere.s.Connect("K0"));
    EXPECT_EQ(elsewhere.Connector("K0")->CurrentState(), State::Connected);
    EXPECT_EQ(elsewhere.gm->correctAnswers, 0);
    ASSERT_EQ(elsewhere.s.m.Sounding(1).size(), 1u);
    EXPECT_EQ(elsewhere.s.m.Sounding(1)[0], elsewhere.s.m.correctSFX);

    Board home(2, "MatchingWordsToImage");
    ASSERT_TRUE(home.s.Connect("K0"));
    EXPECT_EQ(home.gm->correctAnswers, 1);
}

// By keyboard the layer picks a left item up and drops it on a right one through the same
// pointer events as a finger.
TEST(LineHandler, KeyboardPicksAndDropsDrawTheSameLines) {
    Board b(2);
    FocusSystem& focus = b.s.m.w->System<FocusSystem>();
    LineHandler* c = b.Connector("K0");
    ASSERT_TRUE(focus.Pick(*b.s.LeftWith("K0")));
    // Picks and drops arrive as pointer events, so the world has to step before the state can be
    // read.
    b.s.m.w.Step(2);
    EXPECT_EQ(c->CurrentState(), State::Drawing);
    // Drop reports that the item was put down, even on a wrong partner. The connector is then Idle
    // and can be picked up again at once.
    ASSERT_TRUE(focus.Drop(*b.s.RightWith("K1")));
    b.s.m.w.Step(2);
    EXPECT_EQ(c->CurrentState(), State::Idle);
    ASSERT_TRUE(focus.Pick(*b.s.LeftWith("K0")));
    b.s.m.w.Step(2);
    ASSERT_TRUE(focus.Drop(*b.s.RightWith("K0")));
    b.s.m.w.Step(2);
    EXPECT_EQ(c->CurrentState(), State::Connected);
    // Still one after two drops: the wrong one added nothing.
    EXPECT_EQ(b.gm->correctAnswers, 1);
}

}  // namespace
}  // namespace talvo::matching_test
