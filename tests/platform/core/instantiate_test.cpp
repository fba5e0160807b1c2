/*
 * Checks how a tree of nodes is copied from a template. Fixture builds a detached panel whose
 * references point both inside and outside itself; the copy must point at its own nodes where the
 * original pointed inside, and at the same outside node otherwise. Further tests cover placement
 * under a scaled parent, an unknown path, and templates that a source callback makes on demand.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace talvo {
namespace {

// Carries one of each kind of reference a copy has to handle: node, component, list and event
// binding. Fields leaves out `woke`, which counts Awake calls on each instance; Methods lets the
// binding find Poke by name.
class Pointer : public Component {
  public:
    Ref<Node> target;
    Ref<Pointer> peer;
    std::vector<Ref<Node>> list;
    int number = 0;
    Event onPress;
    int woke = 0;
    void Awake() override { ++woke; }
    void Poke() { ++number; }

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("peer", peer);
        v("list", list);
        v("number", number);
        v("onPress", onPress);
    }
    template <class M>
    static void Methods(M& m) {
        m("Poke", &Pointer::Poke);
    }
};

struct Fixture {
    // Declared before `panel`, so the detached tree is destroyed while its world still exists.
    TestWorld w;
    std::unique_ptr<Node> panel;
    Node* outside = nullptr;

    Fixture() {
        // Registered first: the binding below looks the type up by name and dereferences the
        // result.
        w->types().Register<Pointer>("Pointer");
        outside = &w->CreateNode("Outside");
        panel = w->MakeDetachedNode("Panel");
        panel->SetTag("CongratulatoryPanel");
        panel->rect().anchoredPosition = {30, 40};
        Node& star = w->CreateNode("Star", panel.get());
        auto& p = panel->AddComponent<Pointer>();
        auto& q = star.AddComponent<Pointer>();
        p.target = &star;
        p.peer = &q;
        p.list = {Ref<Node>(&star), Ref<Node>(outside)};
        p.number = 7;
        q.target = outside;
        p.onPress.AddBinding(
            {Ref<Component>(&q), w->types().Find("Pointer")->FindMethod("Poke"), {}, ArgSource::Static});
    }
};

TEST(Instantiate, DeepCopyRemapsRefsThatPointInsideTheTemplate) {
    Fixture f;
    f.w->AddTemplate("Prefabs/CongratulatoryPanel", std::move(f.panel));
    Node& canvas = f.w->CreateNode("GameCanvas");
    Node* copy = f.w->Instantiate("Prefabs/CongratulatoryPanel", &canvas, Placement::KeepLocalPosition);
    ASSERT_NE(copy, nullptr);
    // `f.panel` is empty after the move, so the template is read back through the world.
    const Node* original = f.w->FindTemplate("Prefabs/CongratulatoryPanel");
    Node* star = copy->Find("Star");
    ASSERT_NE(star, nullptr);
    auto* p = copy->GetComponent<Pointer>();
    auto* q = star->GetComponent<Pointer>();
    EXPECT_EQ(p->target.get(), star);
    EXPECT_EQ(p->peer.get(), q);
    EXPECT_EQ(p->list[0].get(), star);
    EXPECT_EQ(p->list[1].get(), f.outside) << "a Ref to outside the template stays";
    EXPECT_EQ(q->target.get(), f.outside);
    EXPECT_EQ(p->number, 7);
    EXPECT_EQ(p->woke, 1);
    EXPECT_EQ(original->GetComponent<Pointer>()->woke, 0) << "templates never wake";
    EXPECT_EQ(copy->tag(), "CongratulatoryPanel");
    // The template bears the same tag, yet the search must give the copy.
    EXPECT_EQ(f.w->FindWithTag("CongratulatoryPanel"), copy);
    p->onPress.Invoke();
    EXPECT_EQ(q->number, 1) << "the binding targets the copy";
    EXPECT_EQ(original->Child(0)->GetComponent<Pointer>()->number, 0);
}

TEST(Instantiate, KeepsLocalOrWorldPosition) {
    Fixture f;
    Node& canvas = f.w->CreateNode("GameCanvas");
    canvas.rect().anchoredPosition = {100, 100};
    canvas.rect().localScale = {2, 2, 1};
    Node* local = f.w->Instantiate(*f.panel, &canvas, Placement::KeepLocalPosition);
    EXPECT_EQ(local->rect().anchoredPosition, (Vec2{30, 40}));
    // The canvas scales by 2 and sits at 100, so x is 100 + 2 * 30 = 160 and y is 100 + 2 * 40 =
    // 180.
    EXPECT_EQ(local->WorldPosition().xy(), (Vec2{160, 180}));
    Node* kept = f.w->Instantiate(*f.panel, &canvas, Placement::KeepWorldPosition);
    EXPECT_EQ(kept->WorldPosition().xy(), (Vec2{30, 40}));
    // The scale is kept too: 0.5 under a parent of 2 gives 1 again.
    EXPECT_EQ(kept->rect().localScale.x, 0.5f);
}

TEST(Instantiate, UnknownTemplateIsReportedAndMakesNothing) {
    TestWorld w;
    std::size_t before = w->activeScene().Roots().size();
    EXPECT_EQ(w->Instantiate("Prefabs/Nope"), nullptr);
    EXPECT_TRUE(w.log().HasError("Missing template 'Prefabs/Nope'"));
    EXPECT_EQ(w->activeScene().Roots().size(), before);
}

TEST(Instantiate, TemplatesComeFromTheSourceOnFirstUse) {
    TestWorld w;
    int made = 0;
    w->SetTemplateSource([&made](World& world, const std::string& path) -> std::unique_ptr<Node> {
        if (path != "Prefabs/Dot") return nullptr;
        ++made;
        return world.MakeDetachedNode("Dot");
    });
    EXPECT_NE(w->Instantiate("Prefabs/Dot"), nullptr);
    EXPECT_NE(w->Instantiate("Prefabs/Dot"), nullptr);
    // The second call reused the template the first one made; the source isn't asked again for a
    // known path.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(w->Instantiate("Prefabs/Other"), nullptr);
}

}  // namespace
}  // namespace talvo
