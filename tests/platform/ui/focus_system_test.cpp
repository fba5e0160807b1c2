// The keyboard focus: reading order, Tab and the arrows, Enter and Space, panels that keep the
// focus inside them, sliders, Escape, one-switch scanning, drags by keyboard and the ring.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/input/focusable.h"
#include "platform/input/pointer_handlers.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/busy_sign.h"
#include "platform/ui/button.h"
#include "platform/ui/cancel_button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

// Notes the drag hooks and drops it gets, with the node it sits on.
class DragNotes : public Component,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler,
                  public DropHandler {
  public:
    explicit DragNotes(std::vector<std::string>* log) : log_(log) {}
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& d) override { last = d.position; }
    void OnEndDrag(PointerEventData& d) override {
        last = d.position;
        Note("end");
    }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    Vec2 last;

  private:
    void Note(const char* what) { log_->push_back(node().name() + ":" + what); }
    std::vector<std::string>* log_;
};

struct Focus : ::testing::Test {
    TestWorld tw;
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    FocusSystem& focus = tw->System<FocusSystem>();
    std::vector<std::string> pressed;

    // A button at `pos` (from the canvas centre, y up) that notes its presses.
    Button& AddButton(const std::string& name, Vec2 pos, Vec2 size = {160, 120}, Node* parent = nullptr) {
        Image& image = ui_scene::AddImage(parent ? *parent : canvas.node(), name, pos, size);
        auto& button = image.node().AddComponent<Button>();
        button.onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    std::string Focused() { return focus.focused() ? focus.focused()->name() : "none"; }
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (Node* n : focus.Candidates()) out.push_back(n->name());
        return out;
    }
    void Key(talvo::Key key, KeyModifiers m = KeyModifiers::None) { tw.PressKey(key, m); }
};

TEST_F(Focus, ReadingOrderIsRowsTopToBottomThenLeftToRightWithOrderGroupsLast) {
    AddButton("Bar", {700, 450}).focusOrder = 1;  // a navigation bar read after the content
    AddButton("B", {0, 200});
    AddButton("A", {-400, 180});  // a little lower, still the same row
    AddButton("C", {400, 220});
    AddButton("E", {200, -200});
    AddButton("D", {-200, -200});
    tw.Step();
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B", "C", "D", "E", "Bar"}));

    // The first key only shows where the focus is; Tab then goes on, Shift+Tab back, both wrap.
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(focus.ringVisible());
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "B");
    Key(Key::Tab, KeyModifiers::Shift);
    Key(Key::Tab, KeyModifiers::Shift);
    EXPECT_EQ(Focused(), "Bar");
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(Focus, ArrowsGoToTheNearestWidgetThatWayAndOnInReadingOrderAtAnEdge) {
    AddButton("TL", {-300, 150});
    AddButton("TR", {300, 150});
    AddButton("BL", {-300, -150});
    AddButton("BR", {300, -150});
    tw.Step();
    Key(Key::Right);  // shows the focus first
    EXPECT_EQ(Focused(), "TL");
    struct Move {
        talvo::Key key;
        const char* to;
    } moves[] = {{Key::Right, "TR"}, {Key::Down, "BR"},  {Key::Left, "BL"}, {Key::Up, "TL"},
                 {Key::Down, "BL"},  {Key::Right, "BR"}, {Key::Right, "TL"}};  // the last wraps
    for (const Move& m : moves) {
        Key(m.key);
        EXPECT_EQ(Focused(), m.to);
    }
}

TEST_F(Focus, EnterAndSpacePressOnlyWhatTheLearnerCouldTap) {
    AddButton("One", {-300, 0});
    Button& off = AddButton("Off", {0, 0});
    off.interactable = false;
    Button& gone = AddButton("Gone", {300, 0});
    gone.node().SetActive(false);
    AddButton("Two", {600, 0});
    tw.Step();
    EXPECT_EQ(Order(), (std::vector<std::string>{"One", "Two"}));
    Key(Key::Enter);  // shows the focus, presses nothing
    EXPECT_TRUE(pressed.empty());
    Key(Key::Enter);
    Key(Key::Tab);
    Key(Key::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"One", "Two"}));
    // A press with the pointer hides the ring; the next key shows it again before acting.
    ASSERT_TRUE(tw.Tap(off.node()));
    EXPECT_FALSE(focus.ringVisible());
    Key(Key::Enter);
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_TRUE(focus.ringVisible());
}

TEST_F(Focus, AnOpenPanelKeepsTheFocusAndGivesItBackWhenItCloses) {
    Button& opener = AddButton("Settings", {-600, 300});
    AddButton("Other", {600, 300});
    Image& panel = ui_scene::AddImage(canvas.node(), "Panel", {0, 0}, {1920, 1080});  // dims everything
    Button& close = AddButton("Close", {300, 200}, {120, 120}, &panel.node());
    AddButton("Inside", {-300, -200}, {120, 120}, &panel.node());
    panel.node().SetActive(false);
    opener.onClick.AddListener([&] { panel.node().SetActive(true); });
    close.onClick.AddListener([&] { panel.node().SetActive(false); });
    tw.Step();
    Key(Key::Tab);
    ASSERT_EQ(Focused(), "Settings");
    Key(Key::Enter, KeyModifiers::None);
    tw.Step();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Close", "Inside"}));
    EXPECT_EQ(Focused(), "Close");
    for (int i = 0; i < 3; ++i) {
        Key(Key::Tab);
        EXPECT_NE(Focused(), "Other");
    }
    // Escape presses the panel's close button; the focus goes back to the opener.
    close.node().AddComponent<CancelButton>();
    Key(Key::Escape);
    tw.Step();
    EXPECT_FALSE(panel.node().activeSelf());
    EXPECT_EQ(Focused(), "Settings");
    // With no panel open, Escape does nothing here.
    Key(Key::Escape);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Settings", "Close"}));
}

TEST_F(Focus, SlidersTakeTheArrowsAlongThemAndEnterStepsUpAndWraps) {
    Image& track = ui_scene::AddImage(canvas.node(), "Volume", {0, 0}, {600, 80});
    auto& slider = track.node().AddComponent<Slider>();
    slider.value = 0.5f;
    AddButton("Below", {0, -300});
    tw.Step();
    Key(Key::Tab);
    ASSERT_EQ(Focused(), "Volume");
    Key(Key::Right);
    EXPECT_NEAR(slider.value, 0.6f, 1e-5f);
    Key(Key::Left);
    Key(Key::Left);
    EXPECT_NEAR(slider.value, 0.4f, 1e-5f);
    EXPECT_EQ(Focused(), "Volume");
    slider.value = 0.95f;
    Key(Key::Enter);
    EXPECT_NEAR(slider.value, 1.0f, 1e-5f);
    Key(Key::Enter);
    EXPECT_NEAR(slider.value, 0.0f, 1e-5f);
    Key(Key::Down);  // across the slider the focus moves on
    EXPECT_EQ(Focused(), "Below");
}

TEST_F(Focus, ScanningStepsEveryInterval_AnyKeyPresses) {
    AddButton("A", {-300, 0});
    AddButton("B", {0, 0});
    AddButton("C", {300, 0});
    tw.Step();
    focus.SetScanMode(ScanMode::Scanning);
    tw.Step();
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(focus.ringVisible());
    tw.Advance(1.4);
    EXPECT_EQ(Focused(), "A");
    tw.Advance(0.2);
    EXPECT_EQ(Focused(), "B");
    tw.Advance(3.0);
    EXPECT_EQ(Focused(), "A");  // C, then round again
    Key(Key::Other);
    EXPECT_EQ(pressed, (std::vector<std::string>{"A"}));
    // A pointer press does not hide the scan.
    tw.TapAt({10, 10});
    EXPECT_TRUE(focus.ringVisible());
}

struct KeyboardDrag : Focus {
    std::vector<std::string> log;
    Node* item = nullptr;
    Node* slotA = nullptr;
    Node* slotB = nullptr;
    DragNotes* notes = nullptr;

    void SetUp() override {
        Image& i = ui_scene::AddImage(canvas.node(), "Item", {-500, 0}, {150, 150});
        item = &i.node();
        notes = &item->AddComponent<DragNotes>(&log);
        item->AddComponent<Focusable>().role = FocusRole::DragSource;
        for (auto [name, x] : {std::pair{"SlotA", 100.0f}, std::pair{"SlotB", 500.0f}}) {
            Node& slot = ui_scene::AddImage(canvas.node(), name, {x, 0}, {200, 200}).node();
            slot.AddComponent<DragNotes>(&log);
            slot.AddComponent<Focusable>().role = FocusRole::DropTarget;
            (x < 300 ? slotA : slotB) = &slot;
        }
        AddButton("Button", {0, -300});
        tw.Step();
    }
};

TEST_F(KeyboardDrag, EnterPicksTheFocusGoesOverTargetsAndEnterDropsThere) {
    EXPECT_EQ(Order(), (std::vector<std::string>{"Item", "Button"}));  // targets wait for a carry
    Key(Key::Tab);
    Key(Key::Enter);
    tw.Step();
    EXPECT_EQ(focus.carried(), item);
    EXPECT_EQ(log, (std::vector<std::string>{"Item:begin"}));
    // The targets in reading order, then the item itself (putting it back) last.
    EXPECT_EQ(Order(), (std::vector<std::string>{"SlotA", "SlotB", "Item"}));
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_EQ(Focused(), "SlotB");
    tw.Step();
    EXPECT_NEAR(notes->last.x, Canvas::ScreenPointOf(*slotB).x, 0.5f);  // the pointer follows
    Key(Key::Enter);
    tw.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Item:begin", "SlotB:drop", "Item:end"}));
    EXPECT_EQ(focus.carried(), nullptr);
    EXPECT_FALSE(tw->System<EventSystem>().IsPointerDown());
}

TEST_F(KeyboardDrag, TabVisitsEveryTargetOnceWhileTheCarriedItemFollowsTheFocus) {
    // The item moves under the pointer, as a dragged thing does.
    struct Follow : Component, DragHandler {
        void OnDrag(PointerEventData& d) override {
            node().SetWorldPosition({d.position.x, d.position.y, 0});
        }
    };
    item->AddComponent<Follow>();
    focus.SetFocus(item);
    Key(Key::Enter);
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        Key(Key::Tab);
        tw.Step();
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"SlotA", "SlotB", "Item"}));
}

TEST_F(KeyboardDrag, EscapeOrTheSourceItselfPutsTheItemBack) {
    Vec2 start = Canvas::ScreenPointOf(*item);
    for (talvo::Key putBack : {Key::Escape, Key::Enter}) {
        log.clear();
        focus.SetFocus(item);
        Key(Key::Enter);
        Key(Key::Right);
        ASSERT_EQ(Focused(), "SlotA");
        if (putBack == Key::Enter) Key(Key::Left);  // back onto the item, then Enter
        Key(putBack);
        tw.Step();
        // Released where it was picked up, as a mouse putting it back would: no slot hears a drop.
        EXPECT_EQ(log, (std::vector<std::string>{"Item:begin", "Item:drop", "Item:end"}));
        EXPECT_NEAR(notes->last.x, start.x, 0.5f);
        EXPECT_EQ(Focused(), "Item");
        EXPECT_FALSE(tw->System<EventSystem>().IsPointerDown());
    }
}

// A slot that takes the item when `right` (it stays there and is no longer picked up), else
// refuses it (it stays where it was picked up).
struct Taker : Component, DropHandler {
    bool right = true;
    void OnDrop(PointerEventData& d) override {
        if (Node* item = d.pointerDrag.get(); right && item)
            item->GetComponent<Focusable>()->SetEnabled(false);
    }
};

TEST_F(KeyboardDrag, AfterADropTheFocusGoesToTheNextThingToDo) {
    for (auto [name, y] : {std::pair{"Before", 300.0f}, std::pair{"Second", 0.0f}})
        ui_scene::AddImage(canvas.node(), name, {-300, y}, {150, 150}).node().AddComponent<Focusable>().role =
            FocusRole::DragSource;
    slotA->AddComponent<Taker>().right = false;
    slotB->AddComponent<Taker>();
    tw.Step();
    struct Case {
        Node* target;
        const char* then;
    };
    // A refused drop: try the same item again; a placed one: on to the next item, not back to
    // the first control of the screen.
    for (Case c : {Case{slotA, "Item"}, Case{slotB, "Second"}}) {
        focus.SetFocus(item);
        Key(Key::Enter);
        focus.SetFocus(c.target);
        Key(Key::Enter);
        tw.Step(2);
        EXPECT_EQ(Focused(), c.then) << c.target->name();
    }
}

TEST_F(Focus, FocusParkedWhileTheItemsAreBusyGoesBackToThemWhenTheyReturn) {
    Button& answer = AddButton("Answer", {0, 0});
    AddButton("Other", {300, 0});
    AddButton("Replay", {0, 300}).focusOrder = 5;
    AddButton("Home", {-700, 450}).focusOrder = 10;
    tw.Step();
    Button& other = *canvas.node().Find("Other")->GetComponent<Button>();
    focus.SetScanMode(ScanMode::Scanning);
    focus.SetFocus(&answer.node());
    // The answer's feedback: the answers take no taps; the focus waits on the replay button,
    // and the scan goes on from there.
    answer.interactable = false;
    other.interactable = false;
    tw.Step();
    EXPECT_EQ(Focused(), "Replay");
    tw.Advance(1.6);
    EXPECT_EQ(Focused(), "Home");
    // The next question: the scan starts on its answers again, not on the navigation bar.
    answer.interactable = true;
    other.interactable = true;
    tw.Step();
    EXPECT_EQ(Focused(), "Answer");
    tw.Advance(1.6);
    EXPECT_EQ(Focused(), "Other");
}

// Two answers with a wait ring, locked together once one is pressed (its feedback), as the
// multiple-choice answers are; a replay button and a bar after them.
struct BusyAnswers : Focus {
    Sprite ringPicture{"ring.png", 4, 4};
    std::vector<Button*> answers;

    void SetUp() override {
        for (auto [name, x] : {std::pair{"A1", -300.0f}, std::pair{"A2", 0.0f}}) {
            Button& b = AddButton(name, {x, 0});
            BusySign& sign = b.node().AddComponent<BusySign>();
            sign.ringSprite = &ringPicture;
            b.onClick.AddListener([this] { Lock(true); });
            answers.push_back(&b);
        }
        AddButton("Replay", {0, 300}).focusOrder = 5;
        AddButton("Home", {-700, 450}).focusOrder = 10;
        tw.Step();
    }
    void Lock(bool locked) {
        for (Button* b : answers) b->interactable = !locked;
    }
    bool Ring(const char* name) { return canvas.node().Find(name)->GetComponent<BusySign>()->IsShown(); }
};

TEST_F(BusyAnswers, ALockedAnswerKeepsTheFocusAndEnterOnItShowsItsRing) {
    Key(Key::Tab);
    Key(Key::Tab);
    Key(Key::Enter);
    ASSERT_EQ(pressed, (std::vector<std::string>{"A2"}));
    tw.Step();
    EXPECT_EQ(Focused(), "A2") << "the pressed answer keeps the focus while it is locked";
    EXPECT_EQ(Order(), (std::vector<std::string>{"A1", "A2", "Replay", "Home"}));
    Key(Key::Enter);
    EXPECT_TRUE(Ring("A2"));
    EXPECT_EQ(pressed.size(), 1u) << "a locked answer takes no press";
    // The feedback is over: on to the first answer, as after the items were away.
    Lock(false);
    tw.Step();
    EXPECT_EQ(Focused(), "A1");
    EXPECT_FALSE(Ring("A2"));

    // The learner moves onto another locked answer: its ring, and the focus stays with them.
    Key(Key::Enter);
    Key(Key::Tab);
    EXPECT_EQ(Focused(), "A2");
    Key(Key::Space);
    EXPECT_TRUE(Ring("A2"));
    Lock(false);
    tw.Step();
    EXPECT_EQ(Focused(), "A2");
    EXPECT_EQ(pressed, (std::vector<std::string>{"A2", "A1"}));
}

TEST_F(BusyAnswers, TheScanPassesOverLockedAnswersAndTheSwitchShowsTheirRing) {
    focus.SetScanMode(ScanMode::Scanning);
    focus.SetFocus(canvas.node().Find("A1"));
    Key(Key::Other);
    ASSERT_EQ(pressed, (std::vector<std::string>{"A1"}));
    Key(Key::Other);
    EXPECT_TRUE(Ring("A1"));
    tw.Advance(1.6);
    EXPECT_EQ(Focused(), "A2");
    Key(Key::Other);
    EXPECT_TRUE(Ring("A2"));
    EXPECT_EQ(pressed.size(), 1u);
    // Unlocked while the scan is on: it starts on the answers again.
    tw.Advance(1.6);
    EXPECT_EQ(Focused(), "Replay");
    Lock(false);
    tw.Step();
    EXPECT_EQ(Focused(), "A1");
}

TEST_F(KeyboardDrag, AnItemThatGoesWhileCarriedLetsThePointerGo) {
    Key(Key::Tab);
    Key(Key::Enter);
    tw->Destroy(item);
    tw.Step(2);
    EXPECT_EQ(focus.carried(), nullptr);
    EXPECT_FALSE(tw->System<EventSystem>().IsPointerDown());
    Button* button = canvas.node().Find("Button")->GetComponent<Button>();
    EXPECT_TRUE(tw.Tap(button->node()));
    EXPECT_EQ(pressed, (std::vector<std::string>{"Button"}));
}

TEST_F(Focus, TheRingIsDrawnOverEverythingAroundTheFocusedWidget) {
    Button& b = AddButton("B", {0, 0}, {200, 100});
    tw.Step();
    auto lines = [&] {
        int n = 0;
        for (const DrawCommand& c : BuildDrawList(tw.world()).commands)
            n += c.kind == DrawCommand::Kind::Line;
        return n;
    };
    EXPECT_EQ(lines(), 0);
    Key(Key::Tab);
    DrawList list = BuildDrawList(tw.world());
    ASSERT_GE(list.commands.size(), 2u);
    const DrawCommand& ring = list.commands.back();
    ASSERT_EQ(ring.kind, DrawCommand::Kind::Line);
    Rect r = Canvas::ScreenRectOf(b.node());
    float minX = 1e9f, maxX = -1e9f;
    for (Vec2 p : ring.points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_LT(minX, r.x);
    EXPECT_GT(maxX, r.x + r.width);
    EXPECT_GE(ring.startWidth, 3.0f);
    tw.TapAt({5, 5});
    EXPECT_EQ(lines(), 0);
}

}  // namespace
}  // namespace talvo
