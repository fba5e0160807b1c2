/*
 * Checks how text is broken into lines for a font and a width, that a long text is drawn from its
 * top left, and that a label passes on no more than its byte limit. The first two tests share one
 * font face from the fixture. The last builds a small world, steps it and reads the text from the
 * draw list.
 */
#include "front/sdl/text_lines.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/software_canvas.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/layer/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

class TextLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        ASSERT_TRUE(fonts.Load({}));
        constexpr bool kBold = false;
        font = fonts.Face(kBold, 40);
        ASSERT_NE(font, nullptr);
    }
    SdlContext sdl{SdlContext::None};
    FontLibrary fonts;
    TTF_Font* font = nullptr;
};

int Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

TEST_F(TextLinesTest, BreaksAtSpacesInsideOverWideWordsAndAtLineBreaks) {
    // Hides the function of the same name, which must be qualified here: a bare Width in the
    // lambda would name the lambda itself.
    auto Width = [this](const std::string& text) { return talvo::Width(font, text); };
    // A width of 0 means no limit. An empty lines list marks the case whose cuts depend on the
    // font, so its pieces are checked by rule instead: none too wide, and joined they give the
    // text.
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 10000, {"one two three"}},
        {"one two three", Width("three") + 2, {"one", "two", "three"}},
        {"one two\nthree", 10000, {"one two", "three"}},
        {"a\n\nb", 10000, {"a", "", "b"}},
        {"", 100, {""}},
        {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 100, {}},  // one word, cut
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        auto lines = TextLines::Break(font, c.text, c.width);
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines);
            continue;
        }
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (auto& line : lines) {
            EXPECT_LE(Width(line), 100 + 2) << line;  // a little for kerning the pieces don't see
            joined += line;
        }
        EXPECT_EQ(joined, c.text);
    }
}

TEST_F(TextLinesTest, ALongTextIsLaidOutAndDrawnLineByLine) {
    // 64 KB of words: the font library's own wrapping took a minute for this and overflowed its
    // stack on a few megabytes.
    std::string text;
    while (text.size() < 64 * 1024) text += "word" + std::to_string(text.size() % 97) + " ";
    auto lines = TextLines::Break(font, text, 800);
    EXPECT_GT(lines.size(), 500u);
    std::size_t letters = 0;
    // The 1 stands for the space dropped at the end of a line: "ab cd " as "ab" and "cd" counts 3
    // + 3 = 6, its full size.
    for (auto& line : lines) letters += line.size() + 1;
    EXPECT_EQ(letters, text.size());

    DrawList list;
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = {100, 0, 800, 1080};
    c.color = {1, 1, 1, 1};
    c.text = text;
    c.fontSize = 40;
    c.alignment = TextAlignment::UpperLeft;
    list.commands.push_back(c);
    SoftwareCanvas picture(1920, 1080, fonts);
    picture.Draw(list);
    bool ink = false;
    // Row 20 crosses the first line of 40 px text, and the search stops at the first pixel that
    // isn't background.
    for (int x = 100; x < 300 && !ink; ++x) ink = picture.Pixel(x, 20) != Pixel{0, 0, 0, 255};
    EXPECT_TRUE(ink) << "the first line is drawn at the top left";
}

TEST(TextLimit, ALabelDrawsAtMostItsLimit) {
    World world(WorldOptions{.seed = 1});
    RegisterPlatformTypes(world.types());
    Canvas& canvas = ui_scene::AddCanvas(world);
    Node& node = world.CreateNode("Label", &canvas.node());
    node.rect().sizeDelta = {800, 200};
    Text& label = node.AddComponent<Text>();
    label.text = std::string(8 * 1024 * 1024, 'a') + "\xc3\xa9";
    // With a limit of 100 the letter's bytes would sit at 99 and 100. A plain cut would keep half
    // of it, so 99 bytes are expected.
    label.text.insert(Text::kMaxDrawnBytes - 1, "\xc3\xa9");  // a two-byte letter across the limit
    world.Step(1.0 / 60);
    DrawList list = BuildDrawList(world);
    bool found = false;
    for (auto& c : list.commands)
        if (c.kind == DrawCommand::Kind::Text) {
            found = true;
            EXPECT_EQ(c.text.size(), Text::kMaxDrawnBytes - 1) << "cut before the letter, not inside it";
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace talvo
