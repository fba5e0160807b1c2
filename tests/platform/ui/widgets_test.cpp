/*
 * Puts text fields, dropdowns and sliders through typing, taps and drags, and checks the values,
 * change events and screen geometry that result. The tests attach their listeners before the
 * input, so each list or counter records the changes from the first one on. Input goes in through
 * the fixture's driver or straight to the event system, and the world is stepped where a result is
 * due only at the next frame or layout pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/method_table.h"
#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "support/ui_scene.h"
#include "support/widget_fixture.h"

namespace talvo {
namespace {

struct Widgets : WidgetFixture {};

TEST_F(Widgets, TypingChangesTheFieldOneCharacterAtATime) {
    InputField& field = Field();
    Text& hint = Label(field.node(), "Placeholder");
    hint.text = "Type here";
    field.placeholder = &hint;
    std::vector<std::string> seen;
    // The listener reads field.text itself, so the list also proves that the text is already up to
    // date when the event fires.
    field.onValueChanged.AddListener([&] { seen.push_back(field.text); });
    tw.Step();
    EXPECT_TRUE(hint.enabled());

    ASSERT_TRUE(tw.Type(field, "Ana\xC3\xA9"));  // a two-byte character counts once
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "An", "Ana", "Ana\xC3\xA9"}));
    // The caret is drawn as part of the text component's string while the field is being edited;
    // field.text never holds it here.
    EXPECT_EQ(field.textComponent->text, std::string("Ana\xC3\xA9") + InputField::kCaret);
    EXPECT_FALSE(hint.enabled());

    // Backspace names no field: it acts on the focused one, so this relies on Type leaving the
    // focus in place. One press removes both bytes of the last character.
    tw->System<EventSystem>().Backspace();
    tw.Step();
    EXPECT_EQ(field.text, "Ana");

    // A press elsewhere ends the editing; text typed then goes nowhere.
    tw.TapAt({50, 50});
    EXPECT_FALSE(field.isFocused());
    tw->System<EventSystem>().TextInput("x");
    tw.Step();
    EXPECT_EQ(field.text, "Ana");
}

TEST_F(Widgets, InputFieldLimitAndInteractable) {
    Image& box = ui_scene::AddImage(canvas.node(), "Field", {0, 0}, {400, 80});
    auto& field = box.node().AddComponent<InputField>();
    field.characterLimit = 3;
    int changes = 0;
    field.onValueChanged.AddListener([&] { ++changes; });
    // The first three characters are taken with one event each; d, e and f are dropped without an
    // event, hence 3 changes.
    tw.Type(field, "abcdef");
    EXPECT_EQ(field.text, "abc");
    EXPECT_EQ(changes, 3);
    field.SetText("abc");  // no change, no event
    EXPECT_EQ(changes, 3);
    // SetText cuts to the limit too, and replacing the whole text counts as one change: 3 becomes
    // 4.
    field.SetText("wxyz");
    EXPECT_EQ(field.text, "wxy");
    EXPECT_EQ(changes, 4);

    // Emptied first, because a field already at its limit of three would refuse the "q" for its
    // length and prove nothing about interactable.
    field.SetText("");
    field.interactable = false;
    EXPECT_FALSE(tw.Type(field, "q"));
    EXPECT_EQ(field.text, "");
}

TEST_F(Widgets, DropdownOpensOnATapAndAnOptionTapSelectsIt) {
    Dropdown& dropdown = DropdownAt({0, 200});
    dropdown.AddOptions({"?", "A", "B", "C"});
    std::vector<int> picked;
    dropdown.onValueChanged.AddListener([&] { picked.push_back(dropdown.value); });
    tw.Step();
    EXPECT_EQ(dropdown.captionText->text, "?");

    ASSERT_TRUE(tw.Tap(dropdown.node()));
    ASSERT_TRUE(dropdown.IsExpanded());
    // Options count from 0 and "?" is the first, so 2 is "B". The row is looked up while the list
    // is open.
    Node* row = dropdown.OptionNode(2);
    ASSERT_NE(row, nullptr);
    // The rows hang below the dropdown, each its full width.
    Rect own = Canvas::ScreenRectOf(dropdown.node());
    Rect r = Canvas::ScreenRectOf(*row);
    // Screen y grows upwards: a row's top edge, y plus height, may not rise above the dropdown's
    // bottom edge, give or take rounding.
    EXPECT_LT(r.y + r.height, own.y + 0.01f);
    EXPECT_NEAR(r.width, own.width, 0.01f);
    ASSERT_TRUE(tw.Tap(*row));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value, 2);
    EXPECT_EQ(dropdown.captionText->text, "B");

    // Choose reports whether the option could be picked, not whether the value changed, so both
    // calls succeed.
    ASSERT_TRUE(tw.Choose(dropdown, "C"));
    ASSERT_TRUE(tw.Choose(dropdown, "C"));  // the same again: no change, no event
    EXPECT_EQ(picked, (std::vector<int>{2, 3}));

    // A tap beside the open list closes it without a change.
    ASSERT_TRUE(tw.Tap(dropdown.node()));
    tw.TapAt({100, 1000});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value, 3);

    EXPECT_FALSE(tw.Choose(dropdown, "missing"));
    dropdown.interactable = false;
    EXPECT_FALSE(tw.Choose(dropdown, "A"));
    EXPECT_EQ(dropdown.value, 3);
}

TEST_F(Widgets, DropdownValueIsKeptInsideItsOptions) {
    Dropdown& dropdown = DropdownAt({0, 0});
    dropdown.SetValue(5);  // no options yet
    EXPECT_EQ(dropdown.value, 0);
    EXPECT_EQ(dropdown.captionText->text, "");
    dropdown.AddOptions({"x", "y"});
    // With two options, 7 is brought down to the last index, 1.
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.value, 1);
    dropdown.value = 0;  // written directly: the caption follows at the layout pass
    tw.Step();
    EXPECT_EQ(dropdown.captionText->text, "x");
    // There is no Step here: clearing the options empties the caption at once, unlike the direct
    // write to value above.
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.captionText->text, "");
}

// A receiver for an authored binding from the slider itself.
struct VolumeSink : Component {
    std::vector<float> heard;
    void Take(Component* sender) {
        // The sender arrives as a plain Component. One of another type would leave the list empty
        // and fail the size check below.
        if (auto* s = dynamic_cast<Slider*>(sender)) heard.push_back(s->value);
    }
    template <class M>
    static void Methods(M& m) {
        m("Take", &VolumeSink::Take);
    }
};

TEST_F(Widgets, SliderFollowsPressAndDragAndPassesItselfToBindings) {
    Image& track = ui_scene::AddImage(canvas.node(), "Slider", {0, 0}, {1000, 40});
    auto& slider = track.node().AddComponent<Slider>();
    Node& fill = ui_scene::AddImage(track.node(), "Fill", {0, 0}, {0, 0}).node();
    Node& handle = ui_scene::AddImage(track.node(), "Handle", {0, 0}, {30, 60}).node();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    // The type must be registered before the binding is filled in, since Take is found by name
    // through its entry.
    tw->types().Register<VolumeSink>("VolumeSink");
    auto& sink = tw->CreateNode("Sink").AddComponent<VolumeSink>();
    Binding binding;
    binding.target = &sink;
    binding.method = tw->types().Find("VolumeSink")->FindMethod("Take");
    binding.source = ArgSource::Sender;
    slider.onValueChanged.AddBinding(binding);
    tw.Step();

    ASSERT_TRUE(tw.Slide(slider, 0.35f));
    EXPECT_NEAR(slider.value, 0.35f, 1e-4f);
    ASSERT_EQ(sink.heard.size(), 1u);
    EXPECT_NEAR(sink.heard[0], 0.35f, 1e-4f);
    // The fill reaches the value and the handle stands on it.
    EXPECT_NEAR(Canvas::ScreenRectOf(fill).width, 350, 0.01f);
    // The track is 1000 wide and centred on x 960, so it starts at 460; 0.35 of it is 350, which
    // puts the handle at 810.
    EXPECT_NEAR(Canvas::ScreenPointOf(handle).x, 960 - 500 + 350, 0.01f);

    // Dragging beyond the end clamps to the maximum.
    tw.Drag(handle, Vec2{1900, 540});
    EXPECT_FLOAT_EQ(slider.value, 1);

    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // Whole numbers round to the nearest, 3.6 to 4, and -5 is clamped to the minimum.
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider.value, 4);
    slider.SetValue(-5);
    EXPECT_FLOAT_EQ(slider.value, 0);
    slider.interactable = false;
    tw.Slide(slider, 8);
    EXPECT_FLOAT_EQ(slider.value, 0);
}

}  // namespace
}  // namespace talvo
