/*
 * Checks how pointer input finds its node and which hooks that node then hears. Tests lay out
 * image panels on a canvas, feed presses, moves and releases to the EventSystem directly or
 * through the TestWorld's tap and drag helpers, and step the world before reading results.
 * Recorders on different nodes write to one shared log, so a single comparison covers both who was
 * called and in what order. Further tests cover cancelled presses, destroyed nodes and scene
 * changes, then buttons, authored method bindings and the registered widget type names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/method_table.h"
#include "platform/core/node.h"
#include "platform/input/event_trigger.h"
#include "platform/input/pointer_handlers.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

// Records every pointer hook it receives, with the node it sits on.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
  public:
    // The log is borrowed, not owned: recorders are handed the same vector, which is what puts the
    // calls of several nodes into one sequence.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    // A cancelled press arrives through the same hook as a real release, with only the flag to
    // tell them apart, so the log gives it a name of its own.
    void OnPointerUp(PointerEventData& d) override { Note(d.cancelled ? "cancel-up" : "up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& d) override {
        Note("begin");
        // Kept from the begin hook alone; later drags leave it untouched, so a test can read the
        // first delta after the drag has gone on.
        lastDelta = d.delta;
    }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        lastPosition = d.position;
    }
    void OnEndDrag(PointerEventData& d) override { Note(d.cancelled ? "cancel-end" : "end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    Vec2 lastPosition;
    Vec2 lastDelta;

  private:
    // An entry reads "Item:down", the node's name and then the hook, so equal hooks on different
    // nodes stay distinct.
    void Note(const char* what) { log_->push_back(node().name() + ":" + what); }
    std::vector<std::string>* log_;
};

// The canvas and events references are made from tw, so tw has to be declared before them.
struct Pointer : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    EventSystem& events = tw->System<EventSystem>();
    std::vector<std::string> log;

    // Canvas centre is screen (960, 540).
    Node& Panel(const std::string& name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
        // Without a parent the panel goes straight onto the canvas, where a position of {400, 0}
        // puts its centre at screen (1360, 540).
        return ui_scene::AddImage(parent ? *parent : canvas.node(), name, pos, size).node();
    }
    Recorder& Record(Node& n) { return n.AddComponent<Recorder>(&log); }
    // Keeps the order of the hits, since front to back is what the tests compare, and makes a
    // failed comparison print names instead of pointers.
    std::vector<std::string> Names(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes) out.push_back(n->name());
        return out;
    }
};

TEST_F(Pointer, HitTestIsFrontToBackAcrossSiblingsChildrenAndCanvases) {
    // All the panels share one centre, so a single point hits them all and only the stacking
    // decides the order. A child lies in front of its parent, and a later sibling in front of an
    // earlier one.
    Node& back = Panel("Back", {0, 0}, {400, 400});
    Node& child = Panel("Child", {0, 0}, {100, 100}, &back);
    Node& front = Panel("Front", {0, 0}, {200, 200});
    Canvas& top = ui_scene::AddCanvas(tw.world(), "Top", nullptr, 5);
    Panel("Cover", {0, 0}, {50, 50}, &top.node());
    // The higher sorting order wins even though its canvas comes later in the tree ...
    EXPECT_EQ(Names(events.HitTestAll({960, 540})),
              (std::vector<std::string>{"Cover", "Front", "Child", "Back"}));
    // ... and sibling order decides inside a canvas.
    front.SetAsFirstSibling();
    EXPECT_EQ(Names(events.HitTestAll({960, 540})),
              (std::vector<std::string>{"Cover", "Child", "Back", "Front"}));
    // Away from the centre only the big panel is there.
    EXPECT_EQ(Names(events.HitTestAll({960 + 150, 540})), (std::vector<std::string>{"Back"}));
    (void)child;
}

TEST_F(Pointer, HitTestSkipsWhatCannotCatchThePointer) {
    // A is the first sibling and so lies behind the other three; finding it alone shows that each
    // of them lets the pointer through for its own reason.
    Node& a = Panel("A", {0, 0}, {200, 200});
    Node& b = Panel("B", {0, 0}, {200, 200});
    Node& c = Panel("C", {0, 0}, {200, 200});
    Node& d = Panel("D", {0, 0}, {200, 200});
    b.GetComponent<Image>()->raycastTarget = false;
    c.SetActive(false);
    d.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(Names(events.HitTestAll({960, 540})), (std::vector<std::string>{"A"}));
    // Outside the screen nothing is hit, even where a rectangle reaches.
    Panel("Huge", {0, 0}, {5000, 5000});
    EXPECT_TRUE(events.HitTestAll({-1, 540}).empty());
    EXPECT_TRUE(events.HitTestAll({960, 1081}).empty());
    (void)a;
}

TEST_F(Pointer, CanvasGroupBlocksRaycastsOffMakesItsSubtreeTransparent) {
    Node& under = Panel("Under", {0, 0}, {300, 300});
    Node& cover = Panel("Cover", {0, 0}, {1920, 1080});
    Panel("Inner", {0, 0}, {100, 100}, &cover);
    // The group sits on Cover alone, yet switching it off also takes out Inner, which has no group
    // of its own.
    auto& group = cover.AddComponent<CanvasGroup>();
    EXPECT_EQ(Names(events.HitTestAll({960, 540})), (std::vector<std::string>{"Inner", "Cover", "Under"}));
    group.blocksRaycasts = false;
    EXPECT_EQ(Names(events.HitTestAll({960, 540})), (std::vector<std::string>{"Under"}));
    Record(under);
    EXPECT_TRUE(tw.Tap(under));
    EXPECT_EQ(log, (std::vector<std::string>{"Under:down", "Under:up", "Under:click"}));
    // Blocking again: the cover takes the press and the panel below hears nothing.
    group.blocksRaycasts = true;
    log.clear();
    // The press lands on Inner, and the search for a handler climbs from there through its
    // parents. Under is a sibling of Cover, not a parent, so its recorder is not reached although
    // it lies at the same point.
    tw.TapAt({960, 540});
    EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, PressGoesUpToTheFirstHandlerAndClickNeedsTheSameTarget) {
    Node& button = Panel("Button", {-300, 0}, {200, 100});
    Panel("Label", {0, 0}, {150, 50}, &button);  // a child graphic over the button
    Node& other = Panel("Other", {300, 0}, {200, 100});
    Record(button);
    Record(other);

    // The point is also the centre of Label, which is in front and has no handler, so the press
    // climbs to Button.
    tw.TapAt({960 - 300, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up", "Button:click"}));

    // Pressed on one, released on the other: up goes to the pressed one, no click anywhere.
    log.clear();
    events.PointerDown({960 - 300, 540});
    // Other has a recorder too, so an up or a click sent to the node under the release would show
    // in the log.
    events.PointerUp({960 + 300, 540});
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:up"}));
}

TEST_F(Pointer, DragStartsPastTheThresholdAndEndsOnTheDraggedNode) {
    Node& item = Panel("Item", {0, 0}, {100, 100});
    Node& slot = Panel("Slot", {400, 0}, {100, 100});
    auto& rec = Record(item);
    Record(slot);
    events.dragThreshold = 10;

    events.PointerDown({960, 540});
    // 5 from the press, against a threshold of 10. The move at 975 is 15 away and starts the drag.
    events.PointerMove({965, 540});  // under the threshold: no drag yet
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down"}));
    events.PointerMove({975, 540});
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag"}));
    // The delta runs from the previous move, not from the press: 975 - 965 = 10, where counting
    // from the press would give 15.
    EXPECT_EQ(rec.lastDelta, (Vec2{10, 0}));
    events.PointerMove({1360, 540});
    events.PointerUp({1360, 540});
    tw.Step();
    // The order on release is fixed: the dragged node hears its up, then the node under the
    // pointer gets the drop, and the end of the drag comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag", "Item:drag", "Item:up",
                                             "Slot:drop", "Item:end"}));
    EXPECT_EQ(rec.lastPosition, (Vec2{1360, 540}));
}

TEST_F(Pointer, DraggingAParentTakesThePressAwayFromTheChildButton) {
    Node& list = Panel("List", {0, 0}, {600, 600});
    Node& row = Panel("Row", {0, 0}, {200, 100}, &list);
    // Handles drags only, with no press or click hook, so the press itself can go to the button
    // while the drag goes to the list.
    struct DragOnly : Component, DragHandler {
        int drags = 0;
        void OnDrag(PointerEventData&) override { ++drags; }
    };
    auto& drag = list.AddComponent<DragOnly>();
    auto& button = row.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Dragged away and back onto the row: the list scrolled, the row was not clicked.
    events.PointerDown({960, 540});
    events.PointerMove({960, 700});
    // Back at the starting point, the release is over the row that was pressed; what rules out the
    // click is the drag in between, not a different target.
    events.PointerMove({960, 540});
    events.PointerUp({960, 540});
    tw.Step();
    EXPECT_GT(drag.drags, 0);
    EXPECT_EQ(clicks, 0);
    // A plain tap on the same row does click, so the earlier drag left the button usable.
    EXPECT_TRUE(tw.Tap(row));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, OnePointerAtATime) {
    Node& a = Panel("A", {-300, 0}, {200, 200});
    Node& b = Panel("B", {300, 0}, {200, 200});
    Record(a);
    Record(b);
    events.PointerDown({960 - 300, 540}, 0);
    // B records as well, so a second pointer that was let in would leave entries of its own
    // between A's down and up.
    events.PointerDown({960 + 300, 540}, 1);  // a second finger: ignored
    events.PointerUp({960 + 300, 540}, 1);
    events.PointerUp({960 - 300, 540}, 0);
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A:down", "A:up", "A:click"}));
    EXPECT_FALSE(events.IsPointerDown());
}

TEST_F(Pointer, DisabledHandlersAndInactiveNodesGetNothing) {
    Node& parent = Panel("Parent", {0, 0}, {400, 400});
    Node& child = Panel("Child", {0, 0}, {100, 100}, &parent);
    Record(parent);
    auto& childRec = Record(child);
    childRec.SetEnabled(false);
    // The point hits Child, whose image still catches the pointer; only its recorder is disabled.
    tw.TapAt({960, 540});
    // The disabled handler is passed over: the walk goes on to the parent.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:down", "Parent:up", "Parent:click"}));
    log.clear();
    // Child is under Parent, so this takes both out and the tap finds no panel at all.
    parent.SetActive(false);
    tw.TapAt({960, 540});
    EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, DragOfADestroyedNodeEndsQuietly) {
    Node& item = Panel("Item", {0, 0}, {100, 100});
    Record(item);
    events.PointerDown({960, 540});
    events.PointerMove({1000, 540});
    tw.Step();
    // Destroyed in mid drag: the move and release below must neither reach the node nor leave the
    // pointer held down.
    tw->Destroy(&item);
    events.PointerMove({1100, 540});
    events.PointerUp({1100, 540});
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag"}));
    EXPECT_FALSE(events.IsPointerDown());
    // The next press works as usual.
    Node& next = Panel("Next", {0, 0}, {100, 100});
    Record(next);
    EXPECT_TRUE(tw.Tap(next));
    EXPECT_EQ(log.back(), "Next:click");
}

// A press that ends without a release ends like a release over empty space: pointer up and
// end drag marked cancelled, no click, no drop; the real release that may follow is ignored.
TEST_F(Pointer, PressEndedWithoutAReleaseIsCancelled) {
    // Each case ends the press in its own way but must give the same log. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*end)(EventSystem&);
    };
    const Case cases[] = {
        {"focus lost", [](EventSystem& e) { e.PointerCancel(); }},
        {"moved out of the window",
         [](EventSystem& e) {
             // Leaving the window ends the press at once: the log holds a single drag, from the
             // move before, and none for this one.
             e.PointerMove({-5, 540});
         }},
        {"released out of the window",
         [](EventSystem& e) {
             e.PointerUp({960, 2000});
         }},
    };
    Node& item = Panel("Item", {0, 0}, {100, 100});
    Node& slot = Panel("Slot", {400, 0}, {100, 100});
    Record(item);
    Record(slot);
    auto& button = item.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        events.PointerDown({960, 540});
        // Slot's centre is at 960 + 400 = 1360, so a drop would be logged if a cancelled press
        // were treated as a release here.
        events.PointerMove({1360, 540});  // over the slot
        c.end(events);
        events.PointerUp({1360, 540});  // a late release: the press is over already
        tw.Step();
        EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:begin", "Item:drag", "Item:cancel-up",
                                                 "Item:cancel-end"}));
        EXPECT_FALSE(events.IsPointerDown());
    }
    // A press without a drag gets its pointer up only, and no click.
    log.clear();
    events.PointerDown({960, 540});
    events.PointerCancel();
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:cancel-up"}));
    // Counts over all the presses so far, those of the table included.
    EXPECT_EQ(clicks, 0);
    // Cancelling with nothing pressed does nothing; the next press works as usual.
    log.clear();
    events.PointerCancel();
    tw.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(tw.Tap(item));
    EXPECT_EQ(log, (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, SceneChangeCancelsThePressAndTheOldReleaseMissesTheNewScene) {
    // A node that survives scene changes hears that its drag ended.
    Node& keeper = Panel("Keeper", {0, 0}, {100, 100});
    Record(keeper);
    // Keeping the canvas keeps Keeper too, since it is a child of it; otherwise nobody would be
    // left to hear the cancel.
    tw->DontDestroyOnLoad(&canvas.node());
    std::vector<std::string>* logPtr = &log;
    tw->scenes().Register("Next", [logPtr](World& w) {
        Canvas& c = ui_scene::AddCanvas(w, "NextCanvas");
        // Target is centred on (1360, 540), exactly where the old press is released, and writes to
        // the same log, so any call it got would show up there.
        Node& target = ui_scene::AddImage(c.node(), "Target", {400, 0}, {100, 100}).node();
        target.AddComponent<Recorder>(logPtr);
    });
    events.PointerDown({960, 540});
    events.PointerMove({1000, 540});
    tw.Step();
    // The load is asked for while Keeper is being dragged, and the move and release that follow
    // belong to a press the scene change ends.
    tw->scenes().LoadAsync("Next");
    events.PointerMove({1360, 540});
    events.PointerUp({1360, 540});
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Keeper:down", "Keeper:begin", "Keeper:drag", "Keeper:cancel-up",
                                             "Keeper:cancel-end"}));
    EXPECT_FALSE(events.IsPointerDown());
}

TEST_F(Pointer, ButtonClicksOnlyWhileInteractable) {
    Node& node = Panel("Button", {0, 0}, {200, 100});
    auto& button = node.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(tw.Tap(node));
    EXPECT_EQ(clicks, 1);
    // Two switches are tried in turn, the button's own and that of a CanvasGroup on its node;
    // either one being off is enough to stop the click.
    button.interactable = false;
    tw.Tap(node);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    auto& group = node.AddComponent<CanvasGroup>();
    group.interactable = false;
    tw.Tap(node);
    EXPECT_EQ(clicks, 1);
    group.interactable = true;
    tw.Tap(node);
    EXPECT_EQ(clicks, 2);
}

// Has none of the pointer handler bases, so the event system cannot call it by itself; the methods
// run only through bindings. Methods pairs each name with its member function, which is how a
// method can be looked up by name.
struct HandleSink : Component {
    std::vector<std::string> calls;
    void OnPointerDown() { calls.push_back("down"); }
    void OnPointerUp() { calls.push_back("up"); }
    template <class M>
    static void Methods(M& m) {
        m("OnPointerDown", &HandleSink::OnPointerDown);
        m("OnPointerUp", &HandleSink::OnPointerUp);
    }
};

TEST_F(Pointer, EventTriggerSendsPressAndReleaseToAuthoredMethods) {
    // Registration has to come before the Find below, whose result is used without a check.
    tw->types().Register<HandleSink>("HandleSink");
    Node& handle = Panel("Handle", {0, 0}, {60, 60});
    auto& sink = handle.AddComponent<HandleSink>();
    auto& trigger = handle.AddComponent<EventTrigger>();
    const ComponentType* type = tw->types().Find("HandleSink");
    trigger.onPointerDown.AddBinding({&sink, type->FindMethod("OnPointerDown"), {}, ArgSource::Static});
    trigger.onPointerUp.AddBinding({&sink, type->FindMethod("OnPointerUp"), {}, ArgSource::Static});
    // The drag lets go away from the 60 x 60 handle, and the release still goes to the node that
    // was pressed.
    ASSERT_TRUE(tw.Drag(handle, Vec2{960, 900}));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"down", "up"}));
}

TEST(LayerTypes, EveryWidgetTypeIsRegisteredUnderItsClassName) {
    TestWorld tw;
    for (const char* name : {"Canvas",
                             "CanvasScaler",
                             "CanvasGroup",
                             "Text",
                             "Image",
                             "Button",
                             "InputField",
                             "Dropdown",
                             "Slider",
                             "VerticalLayoutGroup",
                             "HorizontalLayoutGroup",
                             "GridLayoutGroup",
                             "LayoutElement",
                             "BoxCollider2D",
                             "CircleCollider2D",
                             "Animator",
                             "Camera",
                             "LineRenderer",
                             "SpriteRenderer",
                             "EventTrigger"}) {
        // Creating by name and asking the result for its type name checks both directions, so a
        // type registered under another's name fails as well as a missing one.
        auto made = tw->types().Create(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->TypeName(), name);
    }
}

}  // namespace
}  // namespace talvo
