// The walkthrough's matching learner: in the first set one line to a wrong partner, then every
// line right, set after set, and out through the end panel. Lines are drawn by real drags, or
// by keyboard and switch through the focus (pick a left item, drop it on a right one).

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "activities/kit/flow_named_content.h"
#include "activities/matching/image_to_image_gm.h"
#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "activities/matching/match_word_to_word_gm.h"
#include "activities/matching/matching.h"
#include "activities/matching/matching_words_to_image_manager.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace talvo {
namespace {

using Items = std::vector<Ref<Node>>;

/// What the learner sees of the board in play.
struct Board {
    Items left;
    Items right;
    std::string setId;  // the set on the board
};

bool ReadBoard(World& world, Board& out) {
    if (auto* gm = world.FindFirstObjectOfType<MatchingWordsToImageManager>()) {
        out = {gm->leftOptions, gm->rightOptions, gm->selectedAsset ? gm->selectedAsset->id : ""};
        return true;
    }
    if (auto* gm = world.FindFirstObjectOfType<MatchWordToWordGM>()) {
        out = {gm->leftOptions, gm->rightOptions, gm->selectedAsset ? gm->selectedAsset->id : ""};
        return true;
    }
    if (auto* gm = world.FindFirstObjectOfType<ImageToImageGM>()) {
        out = {gm->leftOptions, gm->rightOptions, gm->selectedAsset ? gm->selectedAsset->id : ""};
        return true;
    }
    return false;
}

LineHandler* ConnectorOf(const Ref<Node>& item) {
    Node* child = item ? item->Child(1) : nullptr;
    return child ? child->GetComponent<LineHandler>() : nullptr;
}

LineHandlerEnd* EndOf(const Ref<Node>& item) {
    return item ? item->GetComponentInChildren<LineHandlerEnd>() : nullptr;
}

bool Reachable(World& world, Node& node) {
    if (!node.activeInHierarchy()) return false;
    auto hits = world.System<EventSystem>().HitTestAll(Canvas::ScreenPointOf(node));
    return !hits.empty() && (hits.front() == &node || node.IsAncestorOf(hits.front()));
}

/// Presses on `from` once it is the frontmost thing there, moves to `to` in steps, releases. By
/// keyboard or switch: picks `from` up and drops it on `to` through the focus.
bool Drag(Learner& learner, Node& from, Node& to) {
    if (learner.input() != Learner::Input::Pointer) {
        if (!learner.Tap(&from, 12) || !learner.Tap(&to, 12)) return false;
        learner.Step(2);  // the drop's pointer events arrive on the next frames
        return true;
    }
    if (!learner.WaitFor([&] { return Reachable(learner.world(), from); }, 12)) return false;
    EventSystem& events = learner.world().System<EventSystem>();
    Vec2 a = Canvas::ScreenPointOf(from);
    Vec2 b = Canvas::ScreenPointOf(to);
    events.PointerDown(a);
    learner.Step();
    for (int i = 1; i <= 6; ++i) {
        events.PointerMove(a + (b - a) * (static_cast<float>(i) / 6.0f));
        learner.Step();
    }
    events.PointerUp(b);
    learner.Step();
    return true;
}

// The sets each appearance of the matching flows plays, in order (from tools/pack_matching.py).
const std::map<std::pair<std::string, std::size_t>, std::vector<std::string>> kExpectedSets = {
    {{"flows/matching_homes_coats", 0}, {"matching/sets/homes"}},
    {{"flows/matching_homes_coats", 1}, {"matching/sets/coats"}},
    {{"flows/matching_animals_do", 0}, {"matching/sets/food", "matching/sets/moves", "matching/sets/sounds"}},
    {{"flows/matching_words_pictures", 0}, {"matching/sets/animal_names", "matching/sets/fruit_names"}},
    {{"flows/matching_words_pictures", 1}, {"matching/sets/opposites"}},
    {{"flows/matching_colours_rhymes", 0}, {"matching/sets/rhymes"}},
    {{"flows/matching_colours_rhymes", 1}, {"matching/sets/colours"}},
    {{"flows/matching_numbers_groups", 0},
     {"matching/sets/numbers_groups_1", "matching/sets/numbers_groups_2"}},
    {{"flows/matching_numbers_groups", 1},
     {"matching/sets/groups_numbers_1", "matching/sets/groups_numbers_2"}},
};

class MatchingStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        Board board;
        return ReadBoard(world, board);
    }

    std::string Play(Learner& learner, const Appearance& appearance) const override {
        World& world = learner.world();
        if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
        std::vector<std::string> played;
        bool wrongTried = false;
        while (world.FindWithTag("CongratulatoryPanel") == nullptr) {
            Board board;
            if (!ReadBoard(world, board)) return "the matching manager went away";
            if (board.setId.empty()) return "no set on the board";
            played.push_back(board.setId);
            for (const Ref<Node>& left : board.left) {
                if (!left || !left->activeInHierarchy()) continue;
                LineHandler* line = ConnectorOf(left);
                if (!line) return "a left item without its line";
                Ref<Node> partner, other;
                for (const Ref<Node>& right : board.right) {
                    if (!right || !right->activeInHierarchy() || !EndOf(right)) continue;
                    (EndOf(right)->answer == line->correctAnswer ? partner : other) = right;
                }
                if (!partner) return "no partner for " + line->correctAnswer;
                if (!wrongTried && other) {
                    wrongTried = true;
                    if (!Drag(learner, *left, *other)) return "the wrong line could not be drawn";
                    EXPECT_EQ(line->CurrentState(), LineHandler::State::Idle) << "a wrong line folds back";
                }
                if (!Drag(learner, *left, *partner))
                    return "the line to " + line->correctAnswer + " could not be drawn";
                if (line->CurrentState() != LineHandler::State::Connected)
                    return "the line to " + line->correctAnswer + " did not connect";
            }
            // The set closes after the last match's clip and a pause: the next one, or the end panel.
            const std::string before = board.setId;
            bool moved = learner.WaitFor(
                [&] {
                    Board now;
                    if (world.FindWithTag("CongratulatoryPanel") || !ReadBoard(world, now)) return true;
                    for (const Ref<Node>& left : now.left)
                        if (left && left->activeInHierarchy() && ConnectorOf(left) &&
                            ConnectorOf(left)->CurrentState() == LineHandler::State::Idle)
                            return true;  // the next set is on the board
                    return false;
                },
                15);
            if (!moved) return "the set " + before + " did not close";
            if (played.size() > 10) return "more sets than any holder has";
        }
        auto expected = kExpectedSets.find({appearance.flowId, appearance.position});
        // A topic written as a lesson file names its own sets, which the lesson tests play.
        if (FlowNamedContent::Named(learner.world())) return LeaveThroughEndPanel(learner);
        if (expected == kExpectedSets.end())
            ADD_FAILURE() << "no expected sets for " << appearance.flowId << " #" << appearance.position;
        else
            EXPECT_EQ(played, expected->second);
        return LeaveThroughEndPanel(learner);
    }
};

const ActivityStrategies::Registration registration{std::make_unique<MatchingStrategy>()};

}  // namespace
}  // namespace talvo
