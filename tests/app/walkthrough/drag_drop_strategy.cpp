// The walkthrough's drag-and-drop learner, through real drags over the event system: a thing
// that does not belong into the basket first, then every one that does, set after set; a step
// on the wrong row first, then each on its own; every moon phase tapped; a phase on a clue's
// place first, then each on its own place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "activities/drag_drop/drag_drop.h"
#include "activities/drag_drop/drag_to_the_basket_gm.h"
#include "activities/drag_drop/drag_words_to_basket_gm.h"
#include "activities/drag_drop/dragging_handler.h"
#include "activities/drag_drop/dragging_pair.h"
#include "activities/drag_drop/moon_end.h"
#include "activities/drag_drop/moon_patterns_gm.h"
#include "activities/drag_drop/moon_phase_handler.h"
#include "activities/drag_drop/moon_phases_gm.h"
#include "activities/drag_drop/obj_manager.h"
#include "activities/drag_drop/sequenc_events_gm.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

namespace talvo {
namespace {

// Brings two spellings to one form for comparison: "Full Moon" and "fullmoon" both become
// "fullmoon". The space is the one character dropped, so tabs, hyphens and other punctuation still
// count as differences.
std::string Normal(const std::string& s) {
    std::string out;
    // The cast to unsigned char in the body matters: std::tolower has undefined behaviour for a
    // negative value, which a byte above 127 gives where char is signed.
    for (char c : s)
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Looks at the first hit alone. The node counts as reached when that hit is the node itself or
// something beneath it in the tree, such as its label; a panel lying in front makes this false
// even though the node is further down the list.
bool Reaches(World& w, Node* node, Vec2 at) {
    auto hits = w.System<EventSystem>().HitTestAll(at);
    return !hits.empty() && (hits.front() == node || node->IsAncestorOf(hits.front()));
}

/// Presses the thing at its centre once the learner can reach it, moves in ten frames to the
/// target's centre and lets go there. By keyboard or switch: presses the thing (picks it up) and
/// then the target (puts it down there).
bool DragOnto(Learner& learner, Node* thing, Node* target) {
    // Callers hand over the results of lookups unchecked, so a null thing or target has to end
    // here as a failed drag.
    if (!thing || !target) return false;
    if (learner.input() != Learner::Input::Pointer) {
        if (!learner.Tap(thing)) return false;
        if (!learner.Tap(target)) return false;
        learner.Step(2);  // the release the focus sends reaches the event system a frame later
        return true;
    }
    World& w = learner.world();
    Vec2 from;
    // The position is measured again on each check, so a thing still moving, or covered for a
    // moment, is picked up at the place where it was last found reachable.
    if (!learner.WaitFor(
            [&] {
                from = Canvas::ScreenPointOf(*thing);
                return thing->activeInHierarchy() && Reaches(w, thing, from);
            },
            3))
        return false;
    // The target is measured once, after the wait, so it has to stay where it is while the drag
    // runs.
    Vec2 to = Canvas::ScreenPointOf(*target);
    EventSystem& events = w.System<EventSystem>();
    events.PointerDown(from);
    learner.Step();
    // The pointer covers a tenth of the way per frame: from (0, 0) to (100, 50) it passes (10, 5),
    // (20, 10) and so on, and at i = 10 it is exactly on the target before the release.
    for (int i = 1; i <= 10; ++i) {
        events.PointerMove(from + (to - from) * (static_cast<float>(i) / 10));
        learner.Step();
    }
    events.PointerUp(to);
    learner.Step();
    // True means the gesture was carried out, not that the target accepted the thing. Callers read
    // the outcome from the thing's own state afterwards.
    return true;
}

// The panel counts as gone once the lookup by name finds nothing, so the name is looked up again
// on each check instead of keeping a pointer to the node.
std::string PassWelcome(Learner& learner) {
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    if (!learner.WaitFor([&] { return learner.Named("WelcomePanel") == nullptr; }, 15))
        return "the welcome panel stayed";
    return "";
}

bool EndPanel(World& w) {
    return w.FindWithTag("CongratulatoryPanel") != nullptr;
}

/// Whether the thing belongs by the set's answers.
bool Belongs(const ObjManager& thing, const std::vector<std::string>& answers) {
    // Both sides go through Normal, so differences in case and spaces do not matter. With an empty
    // answer list nothing belongs.
    return std::any_of(answers.begin(), answers.end(),
                       [&](const std::string& a) { return Normal(a) == Normal(thing.ObjAnswer()); });
}

/// Whether a board is sorted with one wrong drop first (to see it refused) or right drops only.
enum class WrongDrop { First, None };

/// The wrong drop if asked, then the things of the board that belong, until `done`.
std::string SortBoard(Learner& learner, const std::vector<Ref<ObjManager>>& board,
                      const std::vector<std::string>& answers, Node* basket, WrongDrop wrongDrop,
                      const std::function<bool()>& done) {
    if (wrongDrop == WrongDrop::First) {
        // The loop below has no break, so the last active thing that does not belong is the one
        // dragged. Inactive things are passed over because they cannot be pressed.
        ObjManager* wrong = nullptr;
        for (auto& t : board)
            if (t && t->node().activeInHierarchy() && !Belongs(*t, answers)) wrong = t.get();
        if (!wrong) return "no thing that does not belong";
        // The place is noted before the drag, because the refusal is recognised by the thing being
        // active and exactly here again when DragOnto returns.
        Vec3 home = wrong->node().WorldPosition();
        if (!DragOnto(learner, &wrong->node(), basket)) return "the wrong thing could not be dragged";
        if (!wrong->node().activeSelf() || wrong->node().WorldPosition() != home)
            return "a thing that does not belong stayed in the basket";
    }
    // The end is tested before each drag, since a set may finish while things that belong are
    // still on the board. The reference and the active state are tested at each turn too, as
    // earlier drops can change them.
    for (auto& t : board) {
        if (done()) break;
        if (!t || !t->node().activeInHierarchy() || !Belongs(*t, answers)) continue;
        if (!DragOnto(learner, &t->node(), basket)) return "a thing that belongs could not be dragged";
        // A thing the basket accepts is switched off; one that is still active was refused or
        // missed the basket.
        if (t->node().activeSelf()) return "the basket did not take " + t->ObjAnswer();
        // A condition that is never true turns WaitFor into a plain pause, here 0.3 between drops.
        // Its result means nothing and is ignored.
        learner.WaitFor([] { return false; }, 0.3);
    }
    // The end may come some time after the last drop, so running out of things is not yet a
    // failure.
    if (!learner.WaitFor(done, 5)) return "the set did not end";
    return "";
}

class PictureBasketStrategy : public ActivityStrategy {
  public:
    // The scene name is ignored: the activity is recognised by its manager being in the world, so
    // the scene must have started before this is asked.
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<DragToTheBasketGM>() != nullptr;
    }
    std::string Play(Learner& learner, const Appearance&) const override {
        World& w = learner.world();
        DragToTheBasketGM* gm = w.FindFirstObjectOfType<DragToTheBasketGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        if (!gm->selectedAsset) return "no set of pictures";
        Node* basket = learner.Named("Basket");
        // The end panel is the stop condition. With five answers it is expected after the fourth
        // accepted picture, and the loop in SortBoard then leaves the fifth untouched.
        std::string fault = SortBoard(learner, gm->draggableObjects, gm->selectedAsset->answers, basket,
                                      WrongDrop::First, [&] { return EndPanel(w); });
        if (!fault.empty()) return fault;
        // The end comes one accepted thing before the number of answers.
        EXPECT_EQ(gm->currentCorrectObjects, static_cast<int>(gm->selectedAsset->answers.size()) - 1);
        return LeaveThroughEndPanel(learner);
    }
};

class WordBasketStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<DragWordsToBasketGM>() != nullptr;
    }
    std::string Play(Learner& learner, const Appearance&) const override {
        World& w = learner.world();
        DragWordsToBasketGM* gm = w.FindFirstObjectOfType<DragWordsToBasketGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        Node* basket = learner.Named("Basket");
        std::size_t sets = 0;
        // Without a holder there is just the one set already selected, so one round is expected.
        const std::size_t expected =
            gm->selectedAssetHolder ? gm->selectedAssetHolder->dragTheWordsHolder.size() : 1;
        while (!EndPanel(w)) {
            // The set is remembered before sorting starts. The stop condition below compares
            // against this pointer, so a change of selectedAsset is what tells that the board is
            // finished.
            const ScriptableDragTheWordsToBasketChoices* set = gm->selectedAsset;
            if (!set) return "no set of words";
            // Bounds the loop: with three sets in the holder, a fourth round is reported instead
            // of sorting on without end when the end panel fails to come.
            if (++sets > expected) return "more sets than the holder has";
            // The refusal is tried on the first set only; later sets get right drops alone.
            std::string fault = SortBoard(learner, gm->draggableObjects, set->answers, basket,
                                          sets == 1 ? WrongDrop::First : WrongDrop::None,
                                          [&] { return EndPanel(w) || gm->selectedAsset != set; });
            if (!fault.empty()) return fault;
            // A new set: the grid puts the words back, then lets them go.
            learner.WaitFor([] { return false; }, 0.6);
        }
        // The check inside the loop catches too many sets; this one catches an end panel that came
        // too early, for example after two sets of three.
        EXPECT_EQ(sets, expected);
        return LeaveThroughEndPanel(learner);
    }
};

class SequencingStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<SequencEventsGM>() != nullptr;
    }
    std::string Play(Learner& learner, const Appearance&) const override {
        World& w = learner.world();
        SequencEventsGM* gm = w.FindFirstObjectOfType<SequencEventsGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        if (!gm->selectedAsset) return "no sequence";
        const auto& steps = gm->selectedAsset->organizedSteps;
        // Finds the choice that carries a step's text and can still be moved. A step that has been
        // placed is disabled, so if two steps share the same text the second search passes over
        // the placed one and finds the other.
        auto choiceFor = [&](const std::string& step) -> DraggingHandler* {
            for (auto& h : gm->draggingHandlers)
                if (h && h->enabled() && h->node().activeInHierarchy() && h->handlerName == step)
                    return h.get();
            return nullptr;
        };
        // The first step on the last row: back under rowParent, nothing counted.
        DraggingHandler* first = choiceFor(steps.front());
        // With four steps this drags step 1 onto row 4. It needs at least two steps, because with
        // one the last row would be the right one. A missing choice is passed as null and fails in
        // DragOnto, so first is not null after this.
        if (!DragOnto(learner, first ? &first->node() : nullptr,
                      &gm->draggingPairs[steps.size() - 1]->node()))
            return "the first step could not be dragged";
        // A refused step is recognised by its parent: it must hang under rowParent again, where
        // the ordinary search can pick it up for its own row.
        if (first->node().parent() != gm->rowParent.get()) return "a step on the wrong row was not sent back";
        // Row i is the place of step i, so the list of steps doubles as the list of target rows.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            DraggingHandler* h = choiceFor(steps[i]);
            if (!DragOnto(learner, h ? &h->node() : nullptr, &gm->draggingPairs[i]->node()))
                return "step " + std::to_string(i + 1) + " could not be dragged";
            // Staying on the row is read from the handler being disabled; DragOnto's true does not
            // tell it.
            if (h->enabled()) return "step " + std::to_string(i + 1) + " did not stay on its row";
        }
        if (!learner.WaitFor([&] { return EndPanel(w); }, 2)) return "no end panel after the last step";
        return LeaveThroughEndPanel(learner);
    }
};

class MoonPhasesStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<MoonPhasesGM>() != nullptr;
    }
    std::string Play(Learner& learner, const Appearance& appearance) const override {
        World& w = learner.world();
        MoonPhasesGM* gm = w.FindFirstObjectOfType<MoonPhasesGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        for (std::size_t i = 0; i < gm->moonPhases.size(); ++i) {
            // Tested before each tap. With eight phases the last test comes after seven taps, so a
            // button that appears one phase too soon is still noticed.
            if (gm->nextButton->activeSelf()) return "the next button came before every phase was tapped";
            if (!learner.Tap(gm->moonPhases[i].get()))
                return "phase " + std::to_string(i + 1) + " could not be tapped";
            learner.WaitFor([] { return false; }, 0.5);
        }
        if (!learner.Tap(gm->nextButton.get())) return "no next button after the eighth phase";
        // This activity ends without an end panel: success is the running scene no longer being
        // the one named in the appearance. The manager belongs to the scene being left, so it is
        // not read after this.
        if (!learner.WaitFor([&] { return learner.Scene() != appearance.scene; }, 5))
            return "the next button did not lead on";
        return "";
    }
};

class MoonPatternsStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<MoonPatternsGM>() != nullptr;
    }
    std::string Play(Learner& learner, const Appearance&) const override {
        World& w = learner.world();
        MoonPatternsGM* gm = w.FindFirstObjectOfType<MoonPatternsGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        // Maps a phase name to the place that expects it. An unknown name gives null, which
        // DragOnto turns into a failed drag.
        auto placeOf = [&](const std::string& name) -> Node* {
            for (auto& place : gm->moonLocations)
                if (MoonEnd* end = place ? place->GetComponent<MoonEnd>() : nullptr;
                    end && end->MoonPhaseName() == name)
                    return place.get();
            return nullptr;
        };
        Node* clue = nullptr;
        // A place without a MoonEnd is a clue: it expects no phase. When there are several, the
        // last one in the list is used.
        for (auto& place : gm->moonLocations)
            if (place && !place->GetComponent<MoonEnd>()) clue = place.get();
        Node* tray = gm->moonChoicesParent.get();
        if (!tray || tray->ChildCount() == 0 || !clue) return "no tray or no clue";
        Node* first = tray->Child(0);
        if (!DragOnto(learner, first, clue)) return "a phase could not be dragged";
        // The refused phase must be back in the tray and at its old index, so both the parent and
        // the sibling position are compared.
        if (first->parent() != tray || first->SiblingIndex() != 0)
            return "a phase on a clue was not sent back";
        int placed = 0;
        // The tray shrinks as phases are accepted, so child 0 is fetched anew on each pass instead
        // of stepping through an index. The loop relies on an accepted phase leaving the tray.
        while (tray->ChildCount() > 0) {
            Node* phase = tray->Child(0);
            // Each child of the tray must carry a handler, since its name chooses the target and
            // its enabled state shows the result.
            MoonPhaseHandler* h = phase->GetComponent<MoonPhaseHandler>();
            if (!DragOnto(learner, phase, placeOf(h->moonPhaseName))) return "a phase could not be placed";
            if (h->enabled()) return "the place did not take " + h->moonPhaseName;
            ++placed;
        }
        EXPECT_EQ(placed, gm->maxCorrect);
        return LeaveThroughEndPanel(learner);
    }
};

// These objects register their strategies while statics are initialised, in the order written. The
// registry returns the first match, so the order would matter only if a scene held two of the
// managers.
const ActivityStrategies::Registration pictures{std::make_unique<PictureBasketStrategy>()};
const ActivityStrategies::Registration words{std::make_unique<WordBasketStrategy>()};
const ActivityStrategies::Registration sequencing{std::make_unique<SequencingStrategy>()};
const ActivityStrategies::Registration moonPhases{std::make_unique<MoonPhasesStrategy>()};
const ActivityStrategies::Registration moonPatterns{std::make_unique<MoonPatternsStrategy>()};

}  // namespace
}  // namespace talvo
