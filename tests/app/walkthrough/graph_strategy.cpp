// The walkthrough's tables-and-graphs learner: every table filled in through its dropdowns and
// number fields, every graph plotted by drags (the first drawn graph once dropped on the wrong
// dot), then out through the end panel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "activities/graph/graph.h"
#include "activities/graph/graph_coordinates_ui.h"
#include "activities/graph/graph_input_handler.h"
#include "activities/graph/graph_manager.h"
#include "activities/graph/graph_snap_point.h"
#include "activities/graph/tabs_and_graphs_gm.h"
#include "app/walkthrough/activity_strategy.h"
#include "app/walkthrough/learner.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/input/key.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace talvo {
namespace {

// Moves an eighth of the way per frame, so a drag of 80 units goes in steps of 10. It reports
// nothing and does not test whether the start can be reached; callers judge by what changed.
void Drag(Learner& learner, Vec2 from, Vec2 to) {
    auto& events = learner.world().System<EventSystem>();
    events.PointerDown(from);
    learner.Step();
    for (int i = 1; i <= 8; ++i) {
        events.PointerMove(from + (to - from) * (static_cast<float>(i) / 8));
        learner.Step();
    }
    events.PointerUp(to);
    learner.Step(2);
}

std::string Choose(Learner& learner, Dropdown& dropdown, const std::string& option) {
    int index = dropdown.IndexOf(option);
    if (index < 0) return "no option " + option;
    if (!learner.Tap(&dropdown.node())) return "the dropdown could not be tapped";
    // While the option is outside the visible part of the list, DragToShow supplies the next drag
    // that scrolls towards it. The loop ends when it returns false, and only then is the option
    // tapped.
    for (Vec2 from, to; dropdown.DragToShow(index, from, to);) Drag(learner, from, to);
    if (!learner.Tap(dropdown.OptionNode(index))) return "the option " + option + " could not be tapped";
    // A tap can succeed without choosing anything, so the dropdown's value has the last word.
    return dropdown.value == index ? "" : "the option " + option + " was not chosen";
}

std::string Type(Learner& learner, InputField& field, const std::string& text) {
    // The text is compared before each press, so a field that already shows the number needs none.
    // It must match exactly, as "12" does for std::to_string(12). After 101 presses without a
    // match the attempt is given up.
    if (learner.input() == Learner::Input::Switch) {
        // One switch: each press counts the number up by one.
        for (int presses = 0; field.text != text; ++presses)
            if (presses > 100 || !learner.Tap(&field.node(), 8))
                return "the number field could not be counted up";
        return "";
    }
    if (!learner.Tap(&field.node())) return "the number field could not be tapped";
    if (!field.isFocused()) return "the number field does not take typing";
    learner.world().System<EventSystem>().TextInput(text);
    learner.Step();
    // A right value locks the field and the focus goes on to the next row: an Enter now would
    // open that row's list, so Enter ends only an edit still going.
    if (field.isFocused()) {
        learner.world().System<EventSystem>().KeyDown(Key::Enter);
        learner.world().System<EventSystem>().KeyUp(Key::Enter);
        learner.Step();
    }
    // This says only that the typing was done. Whether the number was right shows in the counters
    // that FillTable compares at the end.
    return "";
}

// Nodes waiting to be destroyed are skipped, since handles of the graph before may still be found
// in the world under the same index.
GraphCoordinatesUI* Handle(World& w, int index) {
    for (auto* h : w.FindObjectsOfType<GraphCoordinatesUI>())
        if (h->indexPosition == index && !h->node().IsDestroyPending()) return h;
    return nullptr;
}

GraphSnapPoint* Snap(World& w, int index) {
    for (auto* s : w.FindObjectsOfType<GraphSnapPoint>())
        if (s->indexPosition == index && !s->node().IsDestroyPending()) return s;
    return nullptr;
}

std::string FillTable(Learner& learner, TabsAndGraphsGM& gm) {
    World& w = learner.world();
    // The rows come a frame after the table is shown.
    if (!learner.WaitFor([&] { return !w.FindObjectsOfType<GraphInputHandler>().empty(); }, 3))
        return "no rows";
    learner.Step();
    // The list of rows is taken once, so the rows must stay alive while the table is filled in.
    // Each row carries its own answers in fieldLabel and fieldValue.
    for (auto* row : w.FindObjectsOfType<GraphInputHandler>()) {
        if (!row->labelDropdown || !row->valueInput) return "a row without its dropdown and field";
        if (std::string e = Choose(learner, *row->labelDropdown, row->fieldLabel); !e.empty()) return e;
        if (std::string e = Type(learner, *row->valueInput, std::to_string(row->fieldValue)); !e.empty())
            return e;
    }
    // Both counters must reach the number of labels: a table of four rows needs four correct
    // labels and four correct values.
    return gm.correctLabels == static_cast<int>(gm.tab->label.size()) && gm.correctValues == gm.correctLabels
               ? ""
               : "the table did not take its answers";
}

/// Moves `source` onto `target`: a drag by pointer; by keyboard or switch, a press on the
/// source picks it up and a press on the target drops it there.
void Carry(Learner& learner, Node& source, Node& target, Vec2 pointerTarget) {
    // The two ways use different arguments: the pointer goes to pointerTarget and ignores the
    // target node, while the presses use the node and ignore the point. Callers must supply both
    // for the same place.
    if (learner.input() == Learner::Input::Pointer) {
        Drag(learner, Canvas::ScreenPointOf(source), pointerTarget);
        return;
    }
    learner.Tap(&source);
    learner.Tap(&target);
    learner.Step(2);
}

/// Sliding by keyboard: the handle's drop place at its snap point's height.
Node* SlotAt(GraphCoordinatesUI& handle, GraphSnapPoint& snap) {
    // Heights are compared with a tolerance of half a unit because they are floats: 120.3 matches
    // 120.0, while 120.6 does not. Both are anchored positions, so they are comparable only within
    // the same layout frame.
    for (const Ref<Node>& slot : handle.keyboardSlots)
        if (slot && std::abs(slot->rect().anchoredPosition.y - snap.node().rect().anchoredPosition.y) < 0.5f)
            return slot.get();
    return nullptr;
}

// missed is shared by all graphs of the visit: it is read to see whether the wrong drop is still
// due and set once it has been made, so there is just one.
std::string PlotGraph(Learner& learner, const GraphScriptable& graph, bool& missed) {
    World& w = learner.world();
    int n = static_cast<int>(graph.coordinates.size());
    auto* manager = w.FindFirstObjectOfType<GraphManager>();
    if (!manager) return "no graph manager";
    for (int j = 0; j < n; ++j) {
        int before = manager->currentCorrectPoints;
        if (graph.answerType == GraphAnswerType::DrawGraph) {
            // A drawn graph joins neighbouring handles, starting from handle 0. Three coordinates
            // need handles 0 to 3 and the drags 0 to 1, 1 to 2 and 2 to 3.
            GraphCoordinatesUI* from = Handle(w, j);
            GraphCoordinatesUI* to = Handle(w, j + 1);
            if (!from || !to) return "a handle is missing";
            // The wrong target must exist: with three coordinates, j = 0 aims at handle 2. A graph
            // of one coordinate has no handle beyond the right one, so the miss is left for a
            // later graph.
            if (!missed && j + 2 <= n) {
                // One wrong drop first: onto the point after the next.
                Node& wrong = Handle(w, j + 2)->node();
                Carry(learner, from->node(), *wrong.Find("DropSpot"), Canvas::ScreenPointOf(wrong));
                if (manager->currentCorrectPoints != before) return "a wrong drop was counted";
                missed = true;
            }
            Carry(learner, from->node(), *to->node().Find("DropSpot"), Canvas::ScreenPointOf(to->node()));
        } else {
            GraphCoordinatesUI* h = Handle(w, j + 1);
            GraphSnapPoint* s = Snap(w, j + 1);
            if (!h || !s) return "a handle or snap point is missing";
            // Such a handle adds nothing to the counter in this loop, so it must skip the check
            // below that expects one more correct point.
            if (!h->interactable) continue;  // made already on its point
            // The slot is demanded for pointer input too, so a missing keyboard place is noticed
            // whichever input is in use.
            Node* slot = SlotAt(*h, *s);
            if (!slot) return "no keyboard place at point " + std::to_string(j);
            Vec2 at = Canvas::ScreenPointOf(h->node());
            // Only the height changes: a handle at (200, 100) with its snap point at (205, 300) is
            // dragged to (200, 300).
            Carry(learner, h->node(), *slot, {at.x, Canvas::ScreenPointOf(s->node()).y});
        }
        // Exactly one more point must be counted. An unchanged counter means the drop was refused,
        // and a larger jump means one drop was counted more than once.
        if (manager->currentCorrectPoints != before + 1)
            return "point " + std::to_string(j) + " was not placed";
    }
    return "";
}

class GraphStrategy : public ActivityStrategy {
  public:
    bool Plays(World& world, const std::string&) const override {
        return world.FindFirstObjectOfType<TabsAndGraphsGM>() != nullptr;
    }

    std::string Play(Learner& learner, const Appearance&) const override {
        World& w = learner.world();
        auto* gm = w.FindFirstObjectOfType<TabsAndGraphsGM>();
        if (!learner.Tap(learner.Named("PlayButton"))) return "the play button could not be tapped";
        if (gm->selectedAsset.size() < 3) return "fewer than three tables";
        bool missed = false;
        // Indexed by the answer type's numeric value, so the enum may hold only 0 and 1 here; the
        // checks at the end take 0 for drawn graphs and 1 for slid ones.
        int graphs[2] = {0, 0};
        for (std::size_t t = 0; t < gm->selectedAsset.size(); ++t) {
            // Both conditions are needed: the tab shows which table is up, and zero correct labels
            // shows that the counter has started afresh. FillTable compares that counter with this
            // table's own size.
            if (!learner.WaitFor([&] { return gm->tab == gm->selectedAsset[t] && gm->correctLabels == 0; },
                                 3))
                return "table " + std::to_string(t) + " never came";
            if (std::string e = FillTable(learner, *gm); !e.empty())
                return "table " + std::to_string(t) + ": " + e;
            // A table without a graph leads straight to the next one.
            if (const GraphScriptable* graph = gm->tab->graphScriptable) {
                ++graphs[static_cast<int>(graph->answerType)];
                if (std::string e = PlotGraph(learner, *graph, missed); !e.empty())
                    return "graph of table " + std::to_string(t) + ": " + e;
            }
        }
        EXPECT_GE(graphs[0], 1) << "a drawn graph";
        EXPECT_GE(graphs[1], 1) << "a slid graph";
        EXPECT_TRUE(missed) << "one miss on a drawn graph";
        // The full score less a single deduction, for the one wrong drop. With five tables of ten
        // items and a deduction of 1 that is 10 * 5 - 1 = 49, so a second mistake or an uncounted
        // miss would show here.
        EXPECT_EQ(gm->finalScore, gm->startScoreNumberOfItems * static_cast<int>(gm->selectedAsset.size()) -
                                      gm->deductionPerWrong);
        return LeaveThroughEndPanel(learner);
    }
};

const ActivityStrategies::Registration registration{std::make_unique<GraphStrategy>()};

}  // namespace
}  // namespace talvo
