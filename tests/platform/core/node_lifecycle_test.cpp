/*
 * Pins down when hooks run and when objects really go away. Recorder writes its hooks to a
 * journal, and the tests step the world and compare the order. The common rule is that Destroy
 * takes effect at once for lookups, activity and updates, while memory is freed at the end of the
 * next stepped frame, when Refs turn null. The NodeTree tests cover tag search, sibling order,
 * reparenting and anchored rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace talvo {
namespace {

/// Records the hooks it receives into a shared journal.
class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string label = "r")
        : journal_(journal), label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    int updates = 0;

  private:
    void Note(const char* hook) {
        // The journal is optional: tests that need just some component to destroy leave it null,
        // and nothing is written.
        if (journal_) journal_->push_back(label_ + "." + hook);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

TEST(NodeLifecycle, HooksRunInOrderAcrossFrames) {
    std::vector<std::string> journal;  // outlives the world, which journals OnDestroy at its end
    TestWorld w;
    Node& n = w->CreateNode("n");
    n.AddComponent<Recorder>(&journal);
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first step
    // and comes ahead of that frame's Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    w.Step();
    w.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
    w->Destroy(&n);
    // Destroy disables at once; OnDestroy follows when the frame ends.
    EXPECT_EQ(journal.back(), "r.OnDisable");
    w.Step();
    EXPECT_EQ(journal.back(), "r.OnDestroy");
}

TEST(NodeLifecycle, InactiveNodesAndDisabledComponentsGetNoUpdate) {
    std::vector<std::string> journal;  // outlives the world, which journals OnDestroy at its end
    TestWorld w;
    Node& parent = w->CreateNode("parent");
    Node& child = w->CreateNode("child", &parent);
    parent.SetActive(false);
    auto& r = child.AddComponent<Recorder>(&journal);
    EXPECT_TRUE(journal.empty()) << "a component on an inactive branch wakes only when it is activated";
    w.Step(3);
    EXPECT_EQ(r.updates, 0);
    parent.SetActive(true);
    // Activating the parent wakes the child's component right away, with no step between.
    EXPECT_EQ(journal.front(), "r.Awake");
    w.Step();
    EXPECT_EQ(r.updates, 1);
    r.SetEnabled(false);
    w.Step();
    EXPECT_EQ(r.updates, 1);
    // Disabling acts on the component alone: its node stays active.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(r.IsActiveAndEnabled());
}

TEST(NodeLifecycle, RefTurnsNullWhenTheTargetIsFreedAtFrameEnd) {
    TestWorld w;
    Node& a = w->CreateNode("a");
    Node& child = w->CreateNode("child", &a);
    auto& comp = child.AddComponent<Recorder>();
    Ref<Node> nodeRef = &child;
    Ref<Recorder> compRef = &comp;
    w->Destroy(&a);
    // `a` can still be read here and keeps its child: the subtree stays whole, though detached and
    // inactive, until it is freed.
    EXPECT_EQ(a.ChildCount(), 1u);
    EXPECT_TRUE(w->activeScene().Roots().empty()) << "detached at once";
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(nodeRef) << "freed only at the end of the frame";
    w.Step();
    EXPECT_FALSE(nodeRef);
    EXPECT_FALSE(compRef);
}

TEST(NodeLifecycle, RemovedComponentIsSkippedAtOnceAndFreedAtFrameEnd) {
    TestWorld w;
    Node& n = w->CreateNode("n");
    auto& first = n.AddComponent<Recorder>();
    auto& second = n.AddComponent<Recorder>();
    Ref<Recorder> ref = &first;
    w->Destroy(&first);
    // Lookups through the node and through the world both pass over the removed component,
    // although it is still allocated and `ref` has not yet turned null.
    EXPECT_EQ(n.GetComponent<Recorder>(), &second);
    EXPECT_EQ(w->FindFirstObjectOfType<Recorder>(), &second);
    w.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(n.Components().size(), 1u);
}

/// Keeps one live instance; a second removes its own component (not its node).
class OnlyOne : public Component {
  public:
    static Ref<OnlyOne> instance;
    void Awake() override {
        if (!instance) {
            instance = this;
        } else {
            // Freeing waits for the end of the frame, so `this` is still valid for the call below.
            world().Destroy(this);
        }
        // Runs for the refused instance as well, so its node also moves to the survivors; the test
        // checks this on `b`.
        world().DontDestroyOnLoad(&node());
    }
};
Ref<OnlyOne> OnlyOne::instance;

TEST(NodeLifecycle, SecondInstanceRemovesOnlyItsOwnComponent) {
    TestWorld w;
    // The static outlives any one world, so it is cleared before this world makes its first
    // instance.
    OnlyOne::instance.Reset();
    Node& a = w->CreateNode("a");
    auto& first = a.AddComponent<OnlyOne>();
    Node& b = w->CreateNode("b");
    b.AddComponent<OnlyOne>();
    w.Step();
    EXPECT_EQ(OnlyOne::instance.get(), &first);
    EXPECT_EQ(b.GetComponent<OnlyOne>(), nullptr);
    Ref<Node> bRef = &b;
    EXPECT_TRUE(bRef) << "the node stays";
    EXPECT_EQ(&w->survivors(), b.scene());
}

TEST(NodeTree, FindByTagSeesActiveNodesOnly) {
    TestWorld w;
    Node& hidden = w->CreateNode("hidden");
    hidden.SetTag("Fin");
    hidden.SetActive(false);
    EXPECT_EQ(w->FindWithTag("Fin"), nullptr);
    Node& shown = w->CreateNode("shown");
    shown.SetTag("Fin");
    EXPECT_EQ(w->FindWithTag("Fin"), &shown);
    hidden.SetActive(true);
    // Activating a node makes it visible to tag searches again, next to the one already shown.
    EXPECT_EQ(w->FindAllWithTag("Fin").size(), 2u);
}

TEST(NodeTree, SiblingOrderPathsAndReparenting) {
    TestWorld w;
    Node& root = w->CreateNode("Canvas");
    Node& a = w->CreateNode("A", &root);
    Node& b = w->CreateNode("B", &root);
    Node& c = w->CreateNode("C", &b);
    EXPECT_EQ(a.SiblingIndex(), 0);
    a.SetAsLastSibling();
    EXPECT_EQ(a.SiblingIndex(), 1);
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(root.Find("B/C"), &c);
    EXPECT_EQ(root.Find("B/X"), nullptr);
    EXPECT_EQ(c.Path(), "Canvas/B/C");
    b.rect().anchoredPosition = {100, 0};
    c.rect().anchoredPosition = {10, 5};
    c.SetParent(&a, Placement::KeepWorldPosition);
    EXPECT_EQ(c.WorldPosition().x, 110);
    // C was at 100 + 10 = 110 in the world. A sits at 0, so keeping the world position makes the
    // local x 110 as well.
    EXPECT_EQ(c.rect().anchoredPosition.x, 110);
    c.SetParent(&b, Placement::KeepLocalPosition);
    EXPECT_EQ(c.rect().anchoredPosition.x, 110) << "local kept";
    // Back under B at 100, the kept local 110 gives 210.
    EXPECT_EQ(c.WorldPosition().x, 210);
    // C is a child of B again, so this move would close a loop; it is refused with an error.
    b.SetParent(&c);
    EXPECT_TRUE(w.log().HasError("Node 'B' can't be moved under its own descendant 'C'"));
}

TEST(NodeTree, StretchedRectsFollowTheirParent) {
    TestWorld w;
    Node& canvas = w->CreateNode("Canvas");
    canvas.SetSize({1920, 1080});
    Node& panel = w->CreateNode("Panel", &canvas);
    panel.rect().anchorMin = {0, 0};
    panel.rect().anchorMax = {1, 1};
    panel.rect().sizeDelta = {-100, -100};
    // Anchors from 0 to 1 span the whole parent and sizeDelta is added to that: 1920 - 100 by 1080
    // - 100.
    EXPECT_EQ(panel.Size(), (Vec2{1820, 980}));
    Node& corner = w->CreateNode("Corner", &canvas);
    corner.rect().anchorMin = corner.rect().anchorMax = {1, 1};
    corner.rect().anchoredPosition = {-50, -50};
    // The canvas is centred on the origin, so its upper right corner is at (960, 540); 50 less on
    // each axis gives (910, 490).
    EXPECT_EQ(corner.WorldPosition().xy(), (Vec2{910, 490}));
}

}  // namespace
}  // namespace talvo
