/*
 * Checks that a component's Fields and Methods templates are enough to list its fields by kind,
 * change them through untyped FieldRef operations and call its methods from an Event. Widget
 * supplies fields of nine kinds and five methods that differ in their argument, and Lister notes
 * the names and kinds it is shown. In the binding test an Event calls methods looked up by name,
 * with an argument that is stored in the binding, given to Invoke, or the sender itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace talvo {

enum class ReflectedFill { Horizontal, Radial360 };
// Names go in the order of the enumerators, since a name is looked up by the enumerator's value.
TALVO_ENUM_NAMES(ReflectedFill, "Horizontal", "Radial360");

namespace {

using Fill = ReflectedFill;

// Being a type of its own below Record, it lets the tests tell a fitting record from a plain one.
struct Quiz : Record {
    std::string question;
};

// Has its own Fields, so a list of rows can be walked down to the members of an element.
struct Row {
    std::string label;
    int value = 0;
    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("value", value);
    }
};

class Widget : public Component {
  public:
    bool on = false;
    float volume = 0.5f;
    std::string text;
    Fill fill = Fill::Horizontal;
    Ref<Node> target;
    Ref<Widget> other;
    const Quiz* quiz = nullptr;
    std::vector<Row> rows;
    Event onChange;
    // Not passed to the visitor in Fields, so it is missing from the expected field list.
    std::vector<std::string> calls;

    void Plain() { calls.push_back("Plain"); }
    void Named(std::string s) { calls.push_back("Named " + s); }
    // The cast cuts off instead of rounding; 0.35f * 100 already comes to 35 in float arithmetic.
    void Level(float f) { calls.push_back("Level " + std::to_string(static_cast<int>(f * 100))); }
    // Takes the null case into the log text instead of reading through the pointer.
    void Sender(Widget* w) { calls.push_back(std::string("Sender ") + (w ? w->node().name() : "null")); }
    void Card(const Quiz* q) { calls.push_back("Card " + (q ? q->question : std::string("null"))); }

    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order in which fields are listed, and the test compares
        // it.
        v("on", on);
        v("volume", volume);
        v("text", text);
        v("fill", fill);
        v("target", target);
        v("other", other);
        v("quiz", quiz);
        v("rows", rows);
        v("onChange", onChange);
    }
    template <class M>
    static void Methods(M& m) {
        m("Plain", &Widget::Plain);
        m("Named", &Widget::Named);
        m("Level", &Widget::Level);
        m("Sender", &Widget::Sender);
        m("Card", &Widget::Card);
    }
};

class Lister : public FieldVisitor {
  public:
    std::vector<std::pair<std::string, FieldKind>> seen;
    void Visit(const char* name, FieldRef f) override { seen.emplace_back(name, f.kind); }
};

TEST(Reflection, FieldsAreListedByNameAndKind) {
    TestWorld w;
    const ComponentType& type = w->types().Register<Widget>("Widget");
    auto made = w->types().Create("Widget");
    // Makes a component by type name alone, without a node to hold it.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TypeName(), "Widget");
    Lister lister;
    type.walk(*made, lister);
    using K = FieldKind;
    std::vector<std::pair<std::string, FieldKind>> expected{
        {"on", K::Bool},     {"volume", K::Float},   {"text", K::String},
        {"fill", K::Enum},   {"target", K::NodeRef}, {"other", K::ComponentRef},
        {"quiz", K::Record}, {"rows", K::List},      {"onChange", K::Event}};
    EXPECT_EQ(lister.seen, expected);
}

TEST(Reflection, FieldOpsCheckTypesAndNameEnums) {
    Widget widget;
    Quiz quiz;
    Record plain;
    // The FieldRef points at the member itself, so what is set through it shows up in widget. No
    // world or registration is needed.
    FieldRef quizField = MakeFieldRef(widget.quiz);
    EXPECT_TRUE(quizField.ops->acceptsRecord(&quiz));
    // A Quiz field refuses a bare Record, although both are passed by the same base pointer.
    EXPECT_FALSE(quizField.ops->acceptsRecord(&plain));
    quizField.ops->setPtr(quizField.ptr, static_cast<Record*>(&quiz));
    EXPECT_EQ(widget.quiz, &quiz);
    FieldRef fill = MakeFieldRef(widget.fill);
    // Has to hold before enumNames[1] is read.
    ASSERT_EQ(fill.ops->enumCount, 2);
    EXPECT_STREQ(fill.ops->enumNames[1], "Radial360");
    fill.ops->setInt(fill.ptr, 1);
    EXPECT_EQ(widget.fill, Fill::Radial360);
    FieldRef rows = MakeFieldRef(widget.rows);
    // The list starts empty; element 1 exists only after this.
    rows.ops->resize(rows.ptr, 2);
    EXPECT_EQ(rows.ops->elementKind, FieldKind::Struct);
    // Points into the vector's storage, so another resize could leave it dangling.
    FieldRef second = rows.ops->element(rows.ptr, 1);
    Lister lister;
    second.ops->walk(second.ptr, lister);
    // The two fields are label and value.
    EXPECT_EQ(lister.seen.size(), 2u);
}

TEST(Bindings, CallRegisteredMethodsWithTheirOneArgument) {
    TestWorld w;
    const ComponentType& type = w->types().Register<Widget>("Widget");
    // The argument kind comes from the method's parameter type; Methods names no kinds.
    EXPECT_EQ(type.FindMethod("Level")->arg, ArgKind::Float);
    EXPECT_EQ(type.FindMethod("Sender")->arg, ArgKind::Component);
    EXPECT_EQ(type.FindMethod("Card")->arg, ArgKind::Record);
    EXPECT_EQ(type.FindMethod("Nope"), nullptr);

    Node& slider = w->CreateNode("Slider");
    auto& source = slider.AddComponent<Widget>();
    Node& bar = w->CreateNode("Bar");
    auto& target = bar.AddComponent<Widget>();
    Quiz quiz;
    quiz.question = "Which one is living?";
    // Bindings hold their target as a Ref, which is how a freed target can be noticed later.
    Ref<Component> t = &target;
    // The argument source decides what a method gets: Static uses the value stored here, Dynamic
    // the value given to Invoke, and Sender the object given to Invoke.
    source.onChange.AddBinding({t, type.FindMethod("Plain"), {}, ArgSource::Static});
    source.onChange.AddBinding({t, type.FindMethod("Named"), std::string("math"), ArgSource::Static});
    source.onChange.AddBinding({t, type.FindMethod("Level"), {}, ArgSource::Dynamic});
    source.onChange.AddBinding({t, type.FindMethod("Sender"), {}, ArgSource::Sender});
    source.onChange.AddBinding(
        {t, type.FindMethod("Card"), static_cast<const Record*>(&quiz), ArgSource::Static});
    int heard = 0;
    source.onChange.AddListener([&heard] { ++heard; });
    // Only Level sees 0.35 and only Sender sees source; Named and Card keep their stored
    // arguments.
    source.onChange.Invoke(&source, 0.35f);
    EXPECT_EQ(heard, 1);
    // The calls arrive in the order in which the bindings were added.
    EXPECT_EQ(target.calls, (std::vector<std::string>{"Plain", "Named math", "Level 35", "Sender Slider",
                                                      "Card Which one is living?"}));
    // Takes the target component along with its node.
    w->Destroy(&bar);
    w.Step();
    source.onChange.Invoke(&source, 0.5f);  // a freed target is skipped
    // The listener is still called even though every binding's target is gone.
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace talvo
