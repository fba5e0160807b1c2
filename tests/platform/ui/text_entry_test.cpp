#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "support/test_world.h"
#include "support/ui_scene.h"
#include "support/widget_fixture.h"

namespace talvo {
namespace {

struct TextEntry : WidgetFixture {};

TEST_F(TextEntry, TheContentTypeKeepsOnlyItsCharacters) {
    struct Case {
        InputContentType type;
        std::string typed;
        std::string kept;
    };
    const std::vector<Case> cases = {
        {InputContentType::Standard, "Hi there, 3!\t\xC3\xA9", "Hi there, 3!\xC3\xA9"},
        {InputContentType::Digits, "03a5 -x9\xC3\xA9", "0359"},
        {InputContentType::PhoneNumber, "+44 (20) 7946-0958 ext.1", "+44 (20) 7946-0958 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputField& field = Field();
        field.contentType = c.type;
        int changes = 0;
        field.onValueChanged.AddListener([&] { ++changes; });
        ASSERT_TRUE(tw.Type(field, c.typed));
        EXPECT_EQ(field.text, c.kept);
        // A dropped character is no change: nothing fires for it.
        int codePoints = 0;
        for (unsigned char b : c.kept) codePoints += (b & 0xC0) != 0x80;
        EXPECT_EQ(changes, codePoints);
        tw->Destroy(&field.node());
        tw.Step();
    }
}

// A text longer than its field shows its end: one line scrolls sideways to the caret, a field
// of several lines up to the last ones; the whole text is kept, and never cut inside a character.
TEST_F(TextEntry, ALongTextShowsItsEndInsideTheField) {
    const std::string fonts = std::string(TALVO_SOURCE_DIR) + "/content/demo/fonts";
    ASSERT_TRUE(tw->System<TextMetrics>().LoadFontFolder(fonts));
    const TextMetrics& metrics = tw->System<TextMetrics>();
    struct Case {
        const char* name;
        bool wrap;
        Vec2 size;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"one line", false, {400, 80}, "Under the big mango tree by the chapel near the river"},
        {"several lines",
         true,
         {400, 200},
         "We went to the sea and built a big sand castle with a moat all round"},
        {"accents", false, {400, 80}, "Ã©tÃ© Ã  la forÃª t Ã©tÃ© Ã©tÃ©"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputField& field = Field();
        field.node().SetSize(c.size);
        Text& shown = *field.textComponent;
        shown.wrap = c.wrap;
        tw.Step();
        field.Focus();
        ASSERT_TRUE(tw.Type(field, c.typed));
        tw.Step();
        EXPECT_EQ(field.text, c.typed);
        const std::string full = c.typed + InputField::kCaret;
        ASSERT_LT(shown.text.size(), full.size()) << "too long for the field";
        EXPECT_EQ(full.substr(full.size() - shown.text.size()), shown.text) << "its end, with the caret";
        EXPECT_NE(static_cast<unsigned char>(shown.text[0]) & 0xC0, 0x80) << "starts on a character";
        auto fits = [&](const std::string& s) {
            Vec2 need = metrics.Measure(s, shown.fontSize, c.wrap ? c.size.x : 0, shown.bold);
            return need.x <= c.size.x && need.y <= c.size.y;
        };
        EXPECT_TRUE(fits(shown.text));
        std::size_t before = full.size() - shown.text.size() - 1;
        while (before > 0 && (static_cast<unsigned char>(full[before]) & 0xC0) == 0x80) --before;
        EXPECT_FALSE(fits(full.substr(before))) << "as much as fits";
        if (c.wrap) {
            int lines = 0;
            metrics.Measure(shown.text, shown.fontSize, c.size.x, shown.bold, &lines);
            EXPECT_GT(lines, 1);
        }
        // Short again: all of it shows.
        while (field.text.size() > 4) field.DeleteLastCharacter();
        EXPECT_EQ(shown.text, field.text + InputField::kCaret);
        tw->Destroy(&field.node());
        tw.Step();
    }
}

TEST_F(TextEntry, CaretShowsWhileEditingAndEnterEndsTheEdit) {
    InputField& field = Field();
    Text& hint = Label(field.node(), "Placeholder");
    hint.text = "Type here";
    field.placeholder = &hint;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&] { ended.push_back(field.text); });
    tw.Step();
    EXPECT_EQ(field.textComponent->text, "");
    EXPECT_TRUE(hint.enabled());

    ASSERT_TRUE(tw.Tap(field.node()));
    EXPECT_EQ(events().focusedField(), &field);
    // The caret stands alone, without the hint behind it.
    EXPECT_EQ(field.textComponent->text, InputField::kCaret);
    EXPECT_FALSE(hint.enabled());

    events().TextInput("ab");
    tw.Step();
    EXPECT_EQ(field.textComponent->text, std::string("ab") + InputField::kCaret);
    EXPECT_EQ(field.text, "ab");

    tw.PressKey(Key::Enter);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(events().focusedField(), nullptr);
    EXPECT_EQ(field.textComponent->text, "ab");
    EXPECT_EQ(ended, std::vector<std::string>{"ab"});
    events().TextInput("c");
    tw.Step();
    EXPECT_EQ(field.text, "ab");

    // Enter with no field in edit ends nothing more.
    tw.PressKey(Key::Enter);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TextEntry, BackspaceRemovesOneWholeCodePointAndStopsAtEmpty) {
    InputField& field = Field();
    // Two bytes, three bytes, four bytes, then one.
    ASSERT_TRUE(tw.Type(field, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z"));
    const std::vector<std::string> after = {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC",
                                            "\xC3\xA9", "", ""};
    for (const std::string& expected : after) {
        events().Backspace();
        tw.Step();
        EXPECT_EQ(field.text, expected);
    }
}

TEST_F(TextEntry, ALimitCountsCodePointsAndAFocusMovesBetweenFields) {
    InputField& first = Field({0, 200});
    InputField& second = Field({0, -200});
    first.characterLimit = 2;
    ASSERT_TRUE(tw.Type(first, "\xC3\xA9\xC3\xA9\xC3\xA9"));
    EXPECT_EQ(first.text, "\xC3\xA9\xC3\xA9");
    ASSERT_TRUE(tw.Type(second, "x"));
    EXPECT_FALSE(first.isFocused());
    EXPECT_EQ(first.textComponent->text, "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(second.text, "x");

    // A field that stops being interactable lets go of the typing at the next layout pass.
    second.interactable = false;
    tw.Step();
    EXPECT_EQ(events().focusedField(), nullptr);
    EXPECT_EQ(second.textComponent->text, "x");
}

TEST_F(TextEntry, OneSwitchCountsADigitsFieldUpByPresses) {
    InputField& digits = Field({0, 200});
    digits.contentType = InputContentType::Digits;
    digits.characterLimit = 1;
    InputField& words = Field({0, -200});
    std::vector<std::string> seen;
    digits.onValueChanged.AddListener([&] { seen.push_back(digits.text); });
    tw.Step();
    auto& focus = tw->System<FocusSystem>();
    focus.SetScanMode(ScanMode::Scanning);
    focus.SetFocus(&digits.node());
    for (int i = 0; i < 12; ++i) tw.PressKey(Key::Other);
    // Empty, then 0 to 9, back to 0 past the one-digit limit.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1"}));
    EXPECT_FALSE(digits.isFocused()) << "no edit is started: there are no keys to type";
    // Any other field still goes into its edit.
    focus.SetFocus(&words.node());
    tw.PressKey(Key::Other);
    EXPECT_TRUE(words.isFocused());
}

struct LongDropdown : TextEntry {
    Dropdown& MakeDropdown(Vec2 at, int count) {
        Dropdown& dropdown = DropdownAt(at);
        dropdown.itemHeight = 100;
        dropdown.listHeight = 0;  // as tall as its options
        std::vector<std::string> options;
        for (int i = 0; i < count; ++i) options.push_back("Option " + std::to_string(i));
        dropdown.AddOptions(options);
        tw.Step();
        return dropdown;
    }
};

TEST_F(LongDropdown, ShortListShowsEveryRowBelowTheDropdown) {
    Dropdown& dropdown = MakeDropdown({0, 300}, 4);
    ASSERT_TRUE(tw.Tap(dropdown.node()));
    EXPECT_EQ(dropdown.visibleOptionCount(), 4);
    Rect own = Canvas::ScreenRectOf(dropdown.node());
    for (int i = 0; i < 4; ++i) {
        Node* row = dropdown.OptionNode(i);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->activeInHierarchy());
        Rect r = Canvas::ScreenRectOf(*row);
        EXPECT_NEAR(r.height, 100, 0.01f);
        EXPECT_LE(r.y + r.height, own.y + 0.01f);
    }
}

TEST_F(LongDropdown, ListLongerThanTheScreenScrollsByDragAndKeepsRowsTappable) {
    // 1080 high: below a dropdown whose bottom edge is 1000 above the screen's there is room
    // for ten rows of 100: eight options between the two scroll rows.
    Dropdown& dropdown = MakeDropdown({0, 490}, 25);
    ASSERT_TRUE(tw.Tap(dropdown.node()));
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.visibleOptionCount(), 8);
    EXPECT_EQ(dropdown.firstVisibleOption(), 0);
    EXPECT_FALSE(dropdown.OptionNode(12)->activeInHierarchy());
    // Every row in view lies on the screen.
    for (int i = 0; i < 8; ++i) {
        Rect r = Canvas::ScreenRectOf(*dropdown.OptionNode(i));
        EXPECT_GE(r.y, -0.01f);
    }

    // Dragging up by three rows brings three later options into view; no option is chosen.
    Node* start = dropdown.OptionNode(5);
    ASSERT_TRUE(tw.Drag(*start, tw.ScreenPoint(*start) + Vec2{0, 300}, 6));
    EXPECT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value, 0);
    EXPECT_EQ(dropdown.firstVisibleOption(), 3);
    EXPECT_TRUE(dropdown.OptionNode(10)->activeInHierarchy());
    EXPECT_FALSE(dropdown.OptionNode(2)->activeInHierarchy());
    // The row now at the top stands where the first one stood, below the scroll row.
    EXPECT_NEAR(Canvas::ScreenPointOf(*dropdown.OptionNode(3)).y, 540 + 460 - 100 - 50, 0.01f);

    // Far past the end stops at the last page.
    for (int drag = 0; drag < 2; ++drag) {
        Node* row = dropdown.OptionNode(dropdown.firstVisibleOption() + 6);
        ASSERT_TRUE(tw.Drag(*row, tw.ScreenPoint(*row) + Vec2{0, 700}, 7));
    }
    EXPECT_EQ(dropdown.firstVisibleOption(), 17);
    ASSERT_TRUE(tw.Tap(*dropdown.OptionNode(24)));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value, 24);
    EXPECT_EQ(dropdown.captionText->text, "Option 24");

    // Opened again, the chosen option is in view; Choose scrolls to a far one.
    ASSERT_TRUE(tw.Tap(dropdown.node()));
    EXPECT_EQ(dropdown.firstVisibleOption(), 17);
    EXPECT_TRUE(dropdown.OptionNode(24)->activeInHierarchy());
    dropdown.Hide();
    ASSERT_TRUE(tw.Choose(dropdown, "Option 1"));
    EXPECT_EQ(dropdown.value, 1);
}

TEST_F(LongDropdown, OpensUpwardsWhenThereIsMoreRoomAboveAndATapOnItsScrollBarKeepsItOpen) {
    Dropdown& dropdown = MakeDropdown({0, -400}, 12);
    ASSERT_TRUE(tw.Tap(dropdown.node()));
    Rect own = Canvas::ScreenRectOf(dropdown.node());
    Rect first = Canvas::ScreenRectOf(*dropdown.OptionNode(0));
    EXPECT_GE(first.y, own.y + own.height - 0.01f);
    // Above a dropdown whose top is at 170 there is room for 9 rows: 7 options and 2 scroll rows.
    EXPECT_EQ(dropdown.visibleOptionCount(), 7);
    Node* bar = dropdown.ListNode()->Find("Template/Scrollbar");
    ASSERT_NE(bar, nullptr);
    tw.TapAt(tw.ScreenPoint(*bar));
    EXPECT_TRUE(dropdown.IsExpanded());
    tw.TapAt({50, 50});
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(LongDropdown, ScrollRowsPageThroughTheListByTapAndByKeyboard) {
    Dropdown& dropdown = MakeDropdown({0, 490}, 20);
    ASSERT_TRUE(tw.Tap(dropdown.node()));
    Node* up = dropdown.ListNode()->Find("Template/Scroll Up");
    Node* down = dropdown.ListNode()->Find("Template/Scroll Down");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(up->GetComponent<Button>()->interactable) << "nothing above the first option";
    // Each scroll row shows a chevron inside it.
    Rect row = Canvas::ScreenRectOf(*down);
    int chevrons = 0;
    for (const DrawCommand& c : BuildDrawList(tw.world()).commands) {
        if (c.kind != DrawCommand::Kind::Line || c.points.size() != 3) continue;
        bool inside = true;
        for (Vec2 p : c.points) inside = inside && row.Contains(p);
        if (inside && c.points[1].y < c.points[0].y) ++chevrons;  // pointing down
    }
    EXPECT_EQ(chevrons, 1);
    // A page is the options in view but one: 8 in view, 7 a press.
    ASSERT_TRUE(tw.Tap(*down));
    EXPECT_EQ(dropdown.firstVisibleOption(), 7);
    EXPECT_TRUE(up->GetComponent<Button>()->interactable);
    EXPECT_TRUE(dropdown.IsExpanded()) << "scrolling keeps the list open";

    // By keyboard: Enter on the scroll row pages on, and the options it shows take the focus.
    auto& focus = tw->System<FocusSystem>();
    focus.SetFocus(down);
    tw.PressKey(Key::Enter);
    EXPECT_EQ(dropdown.firstVisibleOption(), 12);
    EXPECT_FALSE(down->GetComponent<Button>()->interactable) << "at the last page";
    EXPECT_TRUE(focus.IsCandidate(*dropdown.OptionNode(19)));
    EXPECT_FALSE(focus.IsCandidate(*dropdown.OptionNode(11)));
    focus.SetFocus(dropdown.OptionNode(19));
    tw.PressKey(Key::Enter);
    EXPECT_EQ(dropdown.value, 19);
    EXPECT_FALSE(dropdown.IsExpanded());
}

}  // namespace
}  // namespace talvo
