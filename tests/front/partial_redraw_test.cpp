// Redrawing only what changed must leave the same picture as drawing everything again.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "front/sdl/draw_list_damage.h"
#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "front/sdl/software_canvas.h"
#include "platform/gfx/sprite.h"

namespace talvo {
namespace {

// A 1920 x 1080 screen drawn at 320 x 180: every picture is stretched, by a fraction.
constexpr int kWidth = 320;
// Both axes shrink by six, so a move of 37.3 units is about 6.2 output pixels and one of 2.9 less
// than half a pixel.
constexpr int kHeight = 180;

// The command keeps a bare pointer, so the sprite has to outlive each list it is put in; the
// fixture's sprites do.
DrawCommand Picture(Rect rect, Color color, const Sprite* sprite) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.rect = rect;
    c.color = color;
    c.sprite = sprite;
    return c;
}

DrawCommand Box(Rect rect, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Rect;
    c.rect = rect;
    c.color = color;
    return c;
}

// Wrapping, clipping and alignment stay at their defaults; tests that need a cut text set them on
// the result.
DrawCommand Label(Rect rect, std::string text) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.rect = rect;
    c.color = {0.1f, 0.1f, 0.4f, 1};
    c.text = std::move(text);
    c.fontSize = 90;
    return c;
}

// Width and colour differ between the two ends, so a point added at the end can change the look of
// the earlier stretch too, not just add a piece.
DrawCommand Stroke(std::vector<Vec2> points) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Line;
    c.points = std::move(points);
    c.startWidth = 30;
    c.endWidth = 12;
    c.color = {1, 0.5f, 0, 1};
    c.endColor = {0.2f, 0.8f, 0.2f, 0.8f};
    return c;
}

// Holds the fonts and pictures the tests share. The noisy pictures make a shift or a different
// resampling show up as differing pixels, which flat colours would hide.
class PartialRedrawTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on SDL
        // and the fonts.
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        ASSERT_TRUE(fonts.Load({}));
        // The fixed seed gives the same bytes in every run, so a failing pixel can be reproduced.
        std::mt19937 random(7);
        card.border = {12, 9, 12, 9};
        for (Sprite* s : {&noise, &card}) {
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s->width * s->height * 4));
            // The cast keeps the low eight bits. Alpha is random too, so what lies below shows
            // through, and a spot painted twice without clearing comes out different.
            for (auto& byte : rgba) byte = static_cast<std::uint8_t>(random());
            s->SetPixels(std::move(rgba));
        }
        std::vector<std::uint8_t> rgba;
        // Nine equal opaque pixels: inside the picture nothing can show a shift, so differences
        // can only come from its edges and its blending.
        for (int i = 0; i < 9; ++i) rgba.insert(rgba.end(), {230, 120, 40, 255});
        plain.SetPixels(std::move(rgba));
    }

    // A background picture, a half-see-through card over panels, a label, a radial fill, a line,
    // a sliced panel and a label cut at its box.
    DrawList Scene() const {
        // The changes below reach these commands by index: 0 background, 1 and 2 boxes, 3 card, 4
        // label, 5 radial fill, 6 line, 7 sliced panel, 8 cut text. Adding or reordering commands
        // here means updating those indexes.
        DrawList list;
        list.screenSize = {1920, 1080};
        list.clearColor = {0.2f, 0.3f, 0.4f, 1};
        list.commands.push_back(Picture({0, 0, 1920, 1080}, {1, 1, 1, 1}, &noise));
        list.commands.push_back(Box({100, 100, 700, 500}, {0.9f, 0.9f, 0.8f, 1}));
        // Overlaps the box before it from 500 to 800 across and 300 to 600 up, and is see-through,
        // so the order of the two shows.
        list.commands.push_back(Box({500, 300, 700, 500}, {0.3f, 0.7f, 0.3f, 0.6f}));
        // The fractions put the edges inside output pixels: 613.3 / 6 is about 102.2.
        list.commands.push_back(Picture({613.3f, 207.7f, 331.1f, 287.9f}, {1, 0.8f, 0.8f, 0.9f}, &card));
        list.commands.push_back(Label({1000, 700, 800, 200}, "Cat"));
        DrawCommand clock = Picture({1400, 100, 300, 300}, {0.9f, 0.2f, 0.2f, 1}, &card);
        clock.filled = true;
        clock.fillMethod = FillMethod::Radial360;
        clock.fillAmount = 0.4f;
        list.commands.push_back(clock);
        list.commands.push_back(Stroke({{200, 900}, {600, 800}, {900, 950}}));
        DrawCommand panel = Picture({1100, 150, 610, 390}, {1, 1, 1, 0.95f}, &card);
        panel.slicing = SpriteSlicing::Sliced;
        panel.borderScale = 3.3f;
        list.commands.push_back(panel);
        // A name longer than its box: cut at the box's edges.
        DrawCommand name = Label({150, 620, 330, 130}, "Hippopotamus");
        name.wrap = false;
        name.clip = name.rect;
        list.commands.push_back(name);
        return list;
    }

    // Declared before the fonts, so it is destroyed after them: members go in reverse order.
    SdlContext sdl{SdlContext::None};
    FontLibrary fonts;
    Sprite noise{"noise.png", 37, 23};
    Sprite card{"card.png", 50, 40};
    Sprite plain{"plain.png", 3, 3};
};

// One way a scene can change from frame to frame. The steps build on each other, as each is
// applied to the list the last one left.
struct Change {
    const char* name;
    std::function<void(DrawList&)> step;  // applied once per frame, three frames running
    bool partial;                         // every frame drawn without redrawing the whole picture
};

// Draws the same list on two canvases, one that updates its earlier picture and one that draws
// everything, and compares them after each frame.
TEST_F(PartialRedrawTest, EqualsAFullRedrawPixelForPixel) {
    const std::vector<Change> changes = {
        {"move", [](DrawList& l) { l.commands[3].rect.x += 37.3f; }, true},
        {"appear",
         [](DrawList& l) {
             // Each frame puts in one more copy, so the blend deepens each time, while all later
             // commands move up an index without changing their look.
             l.commands.insert(l.commands.begin() + 2, Box({300, 150, 120, 90}, {1, 0, 1, 0.7f}));
         },
         true},
        {"disappear", [](DrawList& l) { l.commands.erase(l.commands.begin() + 2); }, true},
        {"colour change", [](DrawList& l) { l.commands[1].color.g -= 0.2f; }, true},
        {"text change", [](DrawList& l) { l.commands[4].text += "s"; }, true},
        {"overlapping items swap places", [](DrawList& l) { std::swap(l.commands[1], l.commands[2]); }, true},
        {"a line being drawn",
         [](DrawList& l) {
             // The line grows from (900, 950) to (983, 909), then (1066, 868) and (1149, 827).
             auto& points = l.commands[6].points;
             points.push_back(points.back() + Vec2{83, -41});
         },
         true},
        {"a fill running", [](DrawList& l) { l.commands[5].fillAmount += 0.15f; }, true},
        {"a picture growing",
         [](DrawList& l) {
             // Moves the corner by half of what the size gains, so the centre stays and all four
             // edges move: 10.5 units is 1.75 output pixels on each side.
             Rect& r = l.commands[3].rect;
             r = {r.x - 10.5f, r.y - 7.25f, r.width + 21, r.height + 14.5f};
         },
         true},
        {"a shake across a pixel edge", [](DrawList& l) { l.commands[3].rect.x += 2.9f; }, true},
        {"a sliced panel growing",
         [](DrawList& l) {
             // Widens evenly to both sides but leaves y alone, so only one of the horizontal edges
             // moves.
             Rect& r = l.commands[7].rect;
             r = {r.x - 13.7f, r.y, r.width + 27.4f, r.height + 9.1f};
         },
         true},
        {"a cut text typed on", [](DrawList& l) { l.commands[8].text += "us"; }, true},
        {"a cut text and its box sliding a fraction",
         [](DrawList& l) {
             // Text and clip move together by about 2.28 output pixels, so the cut falls at a new
             // fraction of a pixel each frame.
             l.commands[8].rect.x += 13.7f;
             l.commands[8].clip.x += 13.7f;
         },
         true},
        {"a cut text scrolling in a box that stays",
         [](DrawList& l) {
             // The left edge goes out by as much as the width grows, so the right edge stays at
             // 480; the clip keeps its 150 to 480.
             l.commands[8].rect.x -= 21.3f;
             l.commands[8].rect.width += 21.3f;
         },
         true},
        {"a picture of one colour sliding a fraction, see-through",
         [this](DrawList& l) {
             // The first frame adds the picture and the later ones find it at the back, so it is
             // added once and then only slides: 717.65 after the first step.
             if (l.commands.back().sprite != &plain)
                 l.commands.push_back(Picture({700.3f, 400.6f, 250.7f, 170.2f}, {1, 0.7f, 1, 0.6f}, &plain));
             l.commands.back().rect.x += 17.35f;
         },
         true},
        {"scene switch, then a label sliding in",
         [](DrawList& l) {
             // The first frame finds nine commands and swaps the whole scene; the next ones find
             // two and only slide the label.
             if (l.commands.size() > 2) {
                 l.clearColor = {0.9f, 0.9f, 0.95f, 1};
                 l.commands = {Box({0, 0, 1920, 200}, {0.4f, 0.4f, 0.9f, 1}),
                               Label({-600, 500, 600, 200}, "Go")};
             } else {
                 // The label starts wholly off the left edge, spanning -600 to 0, then moves to
                 // -249.3 and 101.4, so it comes into view over ground that was drawn without it.
                 l.commands[1].rect.x += 350.7f;
             }
         },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // New canvases for each change, so no picture carries over from the case before.
        SoftwareCanvas partial(kWidth, kHeight, fonts), full(kWidth, kHeight, fonts);
        ASSERT_TRUE(partial.ok() && full.ok());
        DrawList list = Scene();
        // Puts the unchanged scene on the canvas first; without it the first checked frame would
        // be a full draw.
        partial.DrawChanges(list);
        for (int frame = 0; frame < 3; ++frame) {
            change.step(list);
            const std::vector<SDL_Rect>& drawn = partial.DrawChanges(list);
            full.Draw(list);
            ASSERT_FALSE(drawn.empty());
            long long area = 0;
            // Overlapping rectangles are counted twice, so the sum is never less than the area
            // really redrawn; the limit is 320 * 180 = 57600.
            for (const SDL_Rect& r : drawn) area += static_cast<long long>(r.w) * r.h;
            // The scene switch is exempt, since its first frame replaces everything.
            if (change.partial) {
                EXPECT_LT(area, kWidth * kHeight) << "frame " << frame;
            }
            int wrong = 0;
            // Compares the whole picture, not just the rectangles drawn, so a changed spot that
            // was left out is found as well.
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) wrong += partial.Pixel(x, y) != full.Pixel(x, y);
            ASSERT_EQ(wrong, 0) << "pixels differing after frame " << frame;
        }
        // The same list again must give no rectangles, which shows that the canvas remembers the
        // last list it drew.
        EXPECT_TRUE(partial.DrawChanges(list).empty()) << "nothing changed, nothing drawn";
    }
}

// A text longer than its box leaves ink only inside the box it is cut to; uncut, it reaches past.
TEST_F(PartialRedrawTest, ACutTextInksOnlyItsBox) {
    DrawList list;
    list.screenSize = {1920, 1080};
    list.clearColor = {1, 1, 1, 1};
    DrawCommand name = Label({150, 620, 330, 130}, "Hippopotamus Hippopotamus");
    name.wrap = false;
    name.alignment = TextAlignment::MiddleLeft;
    list.commands = {name};
    // The box in output pixels (y down): 25..80 across, 55..77 down.
    auto inkOutside = [&](SoftwareCanvas& canvas) {
        int outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // The box spans 150 to 480 across, or 25 to 80 after dividing by six. With y up it
                // spans 620 to 750; flipped in 1080 that is 330 to 460, or 55 to 76.7, so the
                // partly covered row 76 counts as inside.
                bool in = x >= 25 && x < 80 && y >= 55 && y < 77;
                // The corner pixel stands for the background, so the text must not reach it.
                if (!in && canvas.Pixel(x, y) != canvas.Pixel(0, 0)) ++outside;
            }
        return outside;
    };
    // Separate canvases, so ink from the uncut text cannot linger in the cut picture.
    SoftwareCanvas uncut(kWidth, kHeight, fonts), cut(kWidth, kHeight, fonts);
    ASSERT_TRUE(uncut.ok() && cut.ok());
    uncut.Draw(list);
    EXPECT_GT(inkOutside(uncut), 0) << "the text is longer than its box";
    list.commands[0].clip = list.commands[0].rect;
    cut.Draw(list);
    EXPECT_EQ(inkOutside(cut), 0);
    // Without this count, a clip that removed the whole text would pass too.
    int inside = 0;
    for (int y = 55; y < 77; ++y)
        for (int x = 25; x < 80; ++x) inside += cut.Pixel(x, y) != cut.Pixel(0, 0);
    EXPECT_GT(inside, 0) << "what fits still shows";
}

// Feeds hand-made pixel bounds, one per command at the same index, so the damage logic is tested
// without drawing anything.
TEST(DrawListDamage, CoversTheOldAndNewPlaceOfWhatMoved) {
    DrawList list;
    list.commands = {Box({0, 0, 10, 10}, {1, 1, 1, 1}), Box({0, 0, 10, 10}, {1, 0, 0, 1})};
    std::vector<SDL_Rect> bounds = {{0, 0, 100, 100}, {10, 10, 20, 20}};
    DrawListDamage damage;
    // The call must stand left of `&&`: whole() tells about the latest Update, so it has to be
    // read after it.
    EXPECT_TRUE(damage.Update(list, bounds, 400, 300).size() == 1 && damage.whole()) << "first frame";
    EXPECT_TRUE(damage.Update(list, bounds, 400, 300).empty());

    list.commands[1].rect.x = 300;
    // The bounds are given separately from the command, so both have to move for the change to be
    // consistent.
    bounds[1] = {300, 10, 20, 20};
    const std::vector<SDL_Rect>& moved = damage.Update(list, bounds, 400, 300);
    EXPECT_FALSE(damage.whole());
    ASSERT_EQ(moved.size(), 2u) << "two places far apart";
    long long area = 0;
    for (const SDL_Rect& r : moved) area += static_cast<long long>(r.w) * r.h;
    // Exactly the old and the new square, 800 pixels. One rectangle round both would be 310 by 20,
    // or 6200.
    EXPECT_EQ(area, 2 * 20 * 20);

    // Many small changes far apart are merged into a few rectangles that still cover them all.
    std::vector<SDL_Rect> spots;
    list.commands.clear();
    bounds.clear();
    for (int i = 0; i < 30; ++i) {
        list.commands.push_back(Box({static_cast<float>(i), 0, 1, 1}, {1, 1, 1, 1}));
        // Spreads the spots over six columns and five rows: number 7 lands at (600, 550) and
        // number 29 at (3000, 2200).
        bounds.push_back({(i % 6) * 600, (i / 6) * 550, 6, 6});
    }
    // Only sets the starting state for the new list and output size; its result is not looked at,
    // and the next Update then sees nothing but the colour change.
    damage.Update(list, bounds, 4000, 3000);
    for (auto& c : list.commands) c.color.r = 0.5f;
    const std::vector<SDL_Rect>& merged = damage.Update(list, bounds, 4000, 3000);
    EXPECT_FALSE(damage.whole());
    EXPECT_LE(merged.size(), DrawListDamage::kMostRects);
    for (const SDL_Rect& spot : bounds) {
        bool covered = false;
        for (const SDL_Rect& r : merged) {
            SDL_Rect both;
            // A spot counts only if a single rectangle holds all of it, which is stricter than
            // being covered by several together.
            covered =
                covered || (SDL_IntersectRect(&spot, &r, &both) && both.w == spot.w && both.h == spot.h);
        }
        EXPECT_TRUE(covered) << spot.x << "," << spot.y;
    }

    // List and bounds are as before, so the new output size alone must bring the full redraw.
    EXPECT_TRUE(damage.Update(list, bounds, 800, 600).size() == 1 && damage.whole()) << "output resized";
    // Forgets the remembered picture, so even an unchanged list at the same size is drawn whole.
    damage.Invalidate();
    EXPECT_TRUE(damage.Update(list, bounds, 800, 600).size() == 1 && damage.whole()) << "picture lost";
}

}  // namespace
}  // namespace talvo
