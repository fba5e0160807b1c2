// The walkthrough's hands-on learner: cuts every shape away, pushes the friction box both ways
// and leaves through Fin, ticks four journal boxes (one of them twice) after writing in a
// journal, and leaves through the finish button.

#include <gtest/gtest.h>

#include <cmath>

#include "activities/hands_on/experience_gm.h"
#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/friction_gm.h"
#include "activities/hands_on/slicing_fractions_gm.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace talvo {
namespace {

// A null node or one without a Button counts as not pressable, so a missing button ends in a wait
// that runs out instead of a crash.
bool Pressable(Node* node) {
    Button* button = node ? node->GetComponent<Button>() : nullptr;
    return button && button->interactable && node->activeInHierarchy();
}

/// Presses play and waits until the welcome panel has spoken its instructions and gone.
std::string PassWelcome(Learner& learner) {
    if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
    // Named returns active nodes only, so the panel counts as gone whether it was hidden or
    // destroyed. The 15 seconds are game time, counted in frames.
    if (!learner.WaitFor([&] { return learner.Named("WelcomePanel") == nullptr; }, 15))
        return "the welcome panel stayed";
    return "";
}

/// Leaves the scene through a button that calls the flow on, and waits until it has gone.
std::string LeaveThrough(Learner& learner, Node* button, const std::string& scene) {
    if (!learner.Tap(button)) return "the way on could not be tapped";
    // The scene's name is the only sign of leaving, so `scene` must name the scene still active;
    // with any other name this wait would be over at once.
    if (!learner.WaitFor([&] { return learner.Scene() != scene; }, 5)) return "the way on did not leave";
    return "";
}

// Taps one button until the end panel appears, and works out from each shape's starting fill how
// many taps that should have taken.
class SlicingStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<SlicingFractionsGM>() != nullptr;
    }

    std::string Play(Learner& learner, const Appearance&) const override {
        World& w = learner.world();
        SlicingFractionsGM* gm = w.FindFirstObjectOfType<SlicingFractionsGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        Node* shape = gm->fgButton ? &gm->fgButton->node() : nullptr;
        int taps = 0;
        int expected = 0;
        int seen = -1;
        // The panel has to be there by the time the last Tap returns, because another round would
        // count one more tap and break the comparison with `expected`.
        while (!w.FindWithTag("CongratulatoryPanel")) {
            if (++taps > 40) return "the shapes never ran out";
            if (!learner.WaitFor([&] { return Pressable(shape); }, 10)) return "the shape stayed locked";
            // Each shape: a cut per part it starts with (three of four for the scene's triangle),
            // then one tap to move on.
            if (gm->currentShapeIndex != seen) {
                seen = gm->currentShapeIndex;
                // A fill of 0.75 with parts of 0.25 gives 3 cuts, plus 1 tap to move on, so 4.
                // Rounding keeps a float quotient just under 3 from becoming 2.
                expected += static_cast<int>(std::lround(gm->fgImage->fillAmount / gm->fractionAmount)) + 1;
            }
            if (!learner.Tap(shape)) return "the shape could not be tapped";
        }
        // EXPECT records a wrong count but does not stop the run, so the learner still leaves
        // through the end panel.
        EXPECT_EQ(taps, expected);
        EXPECT_GE(seen, 1) << "more than one shape";
        return LeaveThroughEndPanel(learner);
    }
};

// Moves the box across by a swipe and back by a push button, so the box must rest at exactly
// mirrored x positions for the comparisons to hold.
class FrictionStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<FrictionGM>() != nullptr;
    }

    std::string Play(Learner& learner, const Appearance& appearance) const override {
        World& w = learner.world();
        FrictionGM* gm = w.FindFirstObjectOfType<FrictionGM>();
        Node* box = gm->mainBoxRect.get();
        Node* fin = w.FindWithTag("Fin");
        if (!box) return "no box";
        if (!fin) return "Fin is not shown from the start";
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        const float start = box->rect().anchoredPosition.x;
        // A swipe across the box towards the other side.
        Vec2 from = Canvas::ScreenPointOf(*box);
        // A box starting at x = -200 is swiped 600 to the right and must come to rest at 200; one
        // starting at 200 is swiped left.
        Vec2 to = from + Vec2{start < 0 ? 600.0f : -600.0f, 0};
        EventSystem& events = w.System<EventSystem>();
        // These events go straight to the event system, so the swipe is a pointer swipe whatever
        // input the learner uses; the push button below goes through Tap and follows that input.
        events.PointerDown(from);
        learner.Step();
        events.PointerMove((from + to) * 0.5f);
        learner.Step();
        events.PointerUp(to);
        learner.Step();
        // WaitFor tests before it steps, so the Step after the release matters: without it,
        // IsMoving could be read before the box had begun to move.
        if (!learner.WaitFor([&] { return !gm->IsMoving(); }, 2)) return "the box never stopped";
        if (box->rect().anchoredPosition.x != -start) return "the swipe did not move the box across";
        // The push buttons do the same for a keyboard or a switch.
        if (!learner.Tap(learner.Named(start < 0 ? "PushLeft" : "PushRight"))) return "no push button";
        if (!learner.WaitFor([&] { return !gm->IsMoving(); }, 2)) return "the box never stopped";
        if (box->rect().anchoredPosition.x != start) return "the push did not move the box back";
        return LeaveThrough(learner, fin, appearance.scene);
    }
};

// Saves one journal entry first, then ticks boxes, since the open journal has to be closed before
// the boxes are tapped.
class JournalStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<ExperienceGM>() != nullptr;
    }

    std::string Play(Learner& learner, const Appearance& appearance) const override {
        World& w = learner.world();
        ExperienceGM* gm = w.FindFirstObjectOfType<ExperienceGM>();
        if (std::string fault = PassWelcome(learner); !fault.empty()) return fault;
        if (gm->experiencePanelHandlers.empty() || !gm->experiencePanelHandlers[0]) return "no journal panel";
        // Write about the first experience and save.
        ExperiencePanelHandler* journal = gm->experiencePanelHandlers[0].get();
        Node* write = &journal->node();
        if (!learner.Tap(write)) return "the pencil could not be tapped";
        InputField* field = journal->panelInput.get();
        if (!field || !learner.Tap(&field->node())) return "the journal's field could not be tapped";
        // TextInput names no field, so the tap just before it is what directs the text to this
        // one. The check below compares the whole text, so leftover text would fail it.
        w.System<EventSystem>().TextInput("We swam in the sea.");
        learner.Step();
        if (field->text != "We swam in the sea.") return "the journal did not take the text";
        if (!learner.Tap(&journal->panelSaveButton->node())) return "the save button could not be tapped";
        // There is no wait here: the journal has to close within the frame that Tap steps after
        // the release.
        if (journal->panelGO->activeSelf()) return "save did not close the journal";

        std::vector<Node*> boxes;
        for (Toggle* t : w.FindObjectsOfType<Toggle>()) boxes.push_back(&t->node());
        if (boxes.size() < 4) return "fewer than four boxes";
        Node* finish = gm->finishButton.get();
        // The same box four times counts once.
        for (int i = 0; i < 4; ++i)
            if (!learner.Tap(boxes[0])) return "the first box could not be tapped";
        // A count of taps would have reached four here. Box 0 gets four taps and boxes 1 to 3 one
        // each, so the finish must be hidden after four taps and shown after seven.
        if (finish->activeSelf()) return "one box ticked four times offered the finish";
        for (int i = 1; i < 4; ++i)
            if (!learner.Tap(boxes[i])) return "a box could not be tapped";
        if (!finish->activeSelf()) return "four different boxes did not offer the finish";
        return LeaveThrough(learner, finish, appearance.scene);
    }
};

// These objects are built during static initialisation and do their work in their constructors, so
// nothing has to refer to them by name. Each is handed ownership of its strategy.
const ActivityStrategies::Registration slicing{std::make_unique<SlicingStrategy>()};
const ActivityStrategies::Registration friction{std::make_unique<FrictionStrategy>()};
const ActivityStrategies::Registration journal{std::make_unique<JournalStrategy>()};

}  // namespace
}  // namespace talvo
