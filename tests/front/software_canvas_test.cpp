/*
 * Draws small hand-built draw lists with SoftwareCanvas and reads single pixels back to check
 * them. A list goes from Screen() and Sprite_() into Draw or DrawChanges, and the expected colours
 * are worked out by hand or taken from a second canvas that reaches the same picture another way.
 * List rects count y upwards from the lower left while Pixel(x, y) counts rows down from the top,
 * so a rect at y 50..100 of a 100 high screen is rows 0..49. The fixture starts SDL and then loads
 * the fonts that the canvases are given. The last test needs no canvas and compares list hashes.
 */
#include "front/sdl/software_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "front/sdl/draw_list_hash.h"
#include "front/sdl/font_library.h"
#include "front/sdl/sdl_context.h"
#include "platform/gfx/sprite.h"

namespace talvo {
namespace {

using Pixel = std::array<std::uint8_t, 4>;

// A draw list for a 200 x 100 screen.
DrawList Screen() {
    // Opaque black is the background, so a pixel that nothing covers reads {0, 0, 0, 255}.
    DrawList list;
    list.screenSize = {200, 100};
    list.clearColor = {0, 0, 0, 1};
    return list;
}

// Without a sprite the command draws a plain box of the colour; with one the colour tints the
// picture, so {1, 1, 1, 1} leaves it as it is.
DrawCommand Sprite_(Rect rect, Color color, const Sprite* sprite = nullptr) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Sprite;
    c.rect = rect;
    c.color = color;
    c.sprite = sprite;
    return c;
}

class SoftwareCanvasTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok()) << sdl.error();
        ASSERT_TRUE(fonts.Load({}));
    }
    // Declared before fonts, so it is built first and destroyed last: the fonts go while SDL is
    // still up.
    SdlContext sdl{SdlContext::None};
    FontLibrary fonts;
};

TEST_F(SoftwareCanvasTest, SpritesRectsAndLinesLandWhereTheListSays) {
    Sprite checker;  // two by one: red on the left, blue on the right
    checker.width = 2;
    checker.height = 1;
    checker.SetPixels({255, 0, 0, 255, 0, 0, 255, 255});
    DrawList list = Screen();
    // The origin is the lower left: this rect fills the top-left quarter of the picture.
    DrawCommand rect;
    rect.kind = DrawCommand::Kind::Rect;
    rect.rect = {0, 50, 100, 50};
    rect.color = {0, 1, 0, 1};
    list.commands.push_back(rect);
    // Each texel is stretched to 50 x 50: red over columns 100..149, blue over 150..199, both on
    // rows 50..99.
    list.commands.push_back(Sprite_({100, 0, 100, 50}, {1, 1, 1, 1}, &checker));
    // Half-transparent white over the green rect.
    list.commands.push_back(Sprite_({0, 75, 20, 25}, {1, 1, 1, 0.5f}));
    DrawCommand line;
    line.kind = DrawCommand::Kind::Line;
    // y = 10 from the bottom is row 90, and a width of 6 covers about rows 87 to 93: row 90 is on
    // the line, row 80 is not.
    line.points = {{0, 10}, {90, 10}};
    line.startWidth = line.endWidth = 6;
    line.color = line.endColor = {1, 1, 0, 1};
    list.commands.push_back(line);

    SoftwareCanvas canvas(200, 100, fonts);
    ASSERT_TRUE(canvas.ok());
    canvas.Draw(list);
    EXPECT_EQ(canvas.Pixel(50, 40), (Pixel{0, 255, 0, 255}));   // the rect
    EXPECT_EQ(canvas.Pixel(50, 60), (Pixel{0, 0, 0, 255}));     // below it: cleared
    EXPECT_EQ(canvas.Pixel(110, 75), (Pixel{255, 0, 0, 255}));  // sprite's left texel
    EXPECT_EQ(canvas.Pixel(190, 75), (Pixel{0, 0, 255, 255}));  // sprite's right texel
    Pixel blended = canvas.Pixel(10, 10);
    // Half white over green {0, 255, 0}: red becomes 0.5 x 255 = 127.5 and green stays 255. The
    // tolerance allows for rounding in the blend.
    EXPECT_NEAR(blended[0], 128, 2);
    EXPECT_NEAR(blended[1], 255, 3);
    EXPECT_EQ(canvas.Pixel(45, 90), (Pixel{255, 255, 0, 255}));  // on the line
    EXPECT_EQ(canvas.Pixel(45, 80), (Pixel{0, 0, 0, 255}));      // beside it
}

// A 30 x 30 picture: a red frame 10 pixels wide round a blue centre.
Sprite FramedPicture() {
    Sprite framed("framed.png", 30, 30);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool frame = x < 10 || x >= 20 || y < 10 || y >= 20;
            rgba.insert(rgba.end(), {std::uint8_t(frame ? 255 : 0), 0, std::uint8_t(frame ? 0 : 255), 255});
        }
    framed.SetPixels(rgba);
    return framed;
}

TEST_F(SoftwareCanvasTest, ASlicedSpriteKeepsItsFrameWidthAndAZeroBorderDrawsLikeASimpleOne) {
    Sprite framed = FramedPicture();
    framed.border = {10, 10, 10, 10};
    // framed is captured by reference, so the border set to zero further down applies to the next
    // draw. Each call uses a new canvas, so nothing is left from an earlier one.
    auto draw = [&](SpriteSlicing slicing, float borderScale) {
        DrawList list = Screen();
        DrawCommand c = Sprite_({0, 0, 200, 100}, {1, 1, 1, 1}, &framed);
        c.slicing = slicing;
        c.borderScale = borderScale;
        list.commands.push_back(c);
        auto canvas = std::make_unique<SoftwareCanvas>(200, 100, fonts);
        canvas->Draw(list);
        return canvas;
    };
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    for (SpriteSlicing slicing : {SpriteSlicing::Sliced, SpriteSlicing::Tiled}) {
        auto sliced = draw(slicing, 1);
        // At scale 1 the frame takes columns 0..9 and 190..199 and rows 0..9 and 90..99. The
        // points are two corners and the middle of each side.
        for (auto [x, y] : {std::pair{5, 5}, {195, 95}, {100, 5}, {5, 50}, {195, 50}, {100, 95}})
            EXPECT_EQ(sliced->Pixel(x, y), red) << x << "," << y;
        for (auto [x, y] : {std::pair{12, 12}, {187, 87}, {100, 50}, {12, 50}})
            EXPECT_EQ(sliced->Pixel(x, y), blue) << x << "," << y;
        auto doubled = draw(slicing, 2);  // a canvas drawn at twice the size: a frame of 20
        // Column 15 is blue with a frame of 10 and red with one of 20, so it tells whether
        // borderScale was applied.
        EXPECT_EQ(doubled->Pixel(15, 50), red);
        EXPECT_EQ(doubled->Pixel(25, 50), blue);
    }
    // Stretched whole, the frame would be 67 pixels wide on this rect.
    auto simple = draw(SpriteSlicing::None, 1);
    EXPECT_EQ(simple->Pixel(30, 50), red);

    framed.border = {};
    auto zero = draw(SpriteSlicing::Sliced, 1);
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 200; x += 3) ASSERT_EQ(zero->Pixel(x, y), simple->Pixel(x, y)) << x << "," << y;
}

// Redrawing only the changed part of the window leaves a sliced picture as a full redraw does,
// on a window smaller than the list, where every part is stretched by a fraction.
TEST_F(SoftwareCanvasTest, APartlyRedrawnSlicedSpriteEqualsAFullRedraw) {
    Sprite framed("noise.png", 37, 23);  // every pixel different: any change of sampling shows
    // A fixed seed gives the same picture on every run. Alpha bytes are random too, so drawing an
    // area twice without clearing it would change the blended result.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rgba(37 * 23 * 4);
    for (auto& byte : rgba) byte = static_cast<std::uint8_t>(random());
    framed.SetPixels(std::move(rgba));
    framed.border = {9, 6, 11, 7};
    DrawList list = Screen();
    list.screenSize = {1920, 1080};
    DrawCommand still = Sprite_({100, 100, 700, 400}, {1, 1, 1, 1}, &framed);
    still.slicing = SpriteSlicing::Sliced;
    // The list is shrunk by 6 (1920 / 320), so a border of 9 becomes 9 x 1.7 / 6 = 2.55 pixels:
    // part edges fall between pixels, where a redraw of a smaller area could round differently.
    still.borderScale = 1.7f;
    DrawCommand moving = still;
    // Overlaps still, which ends at x = 800: what the move uncovers has to be drawn again from the
    // sprite beneath.
    moving.rect = {613.3f, 207.7f, 331.1f, 287.9f};
    moving.slicing = SpriteSlicing::Tiled;
    list.commands = {still, moving};
    SoftwareCanvas partial(320, 180, fonts), full(320, 180, fonts);
    partial.DrawChanges(list);
    for (int frame = 0; frame < 4; ++frame) {
        // Moving and widening at once changes both the position and the scale of the parts. After
        // four frames x is 762.5, still short of 800, so the two overlap throughout.
        list.commands[1].rect.x += 37.3f;
        list.commands[1].rect.width += 11.1f;
        ASSERT_FALSE(partial.DrawChanges(list).empty());
        full.Draw(list);
        int wrong = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) wrong += partial.Pixel(x, y) != full.Pixel(x, y);
        ASSERT_EQ(wrong, 0) << "after frame " << frame;
    }
}

TEST_F(SoftwareCanvasTest, ALazySpriteDecodesOnItsFirstDrawAndLetsItsPixelsGo) {
    Sprite lazy("images/checker.png", 2, 1);
    int decodes = 0;
    lazy.SetDecoder([&decodes](const PixelTarget& target, std::string&) {
        ++decodes;
        target.WriteRgba(std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}, 2, 1);
        return true;
    });
    DrawList list = Screen();
    list.commands.push_back(Sprite_({0, 0, 200, 100}, {1, 1, 1, 1}, &lazy));
    SoftwareCanvas canvas(200, 100, fonts);
    ASSERT_TRUE(canvas.ok());
    EXPECT_EQ(decodes, 0);
    canvas.Draw(list);
    canvas.Draw(list);
    EXPECT_EQ(decodes, 1) << "decoded once, then drawn from its texture";
    EXPECT_FALSE(lazy.PixelsDecoded()) << "the texture holds the pixels now";
    EXPECT_EQ(canvas.Pixel(190, 50), (Pixel{0, 0, 255, 255}));

    // Another canvas (a shot) has no texture yet: the picture decodes again, the same.
    SoftwareCanvas shot(200, 100, fonts);
    shot.Draw(list);
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(shot.Pixel(10, 50), (Pixel{255, 0, 0, 255}));
}

TEST_F(SoftwareCanvasTest, FillsCutTheSprite) {
    DrawList list = Screen();
    DrawCommand horizontal = Sprite_({0, 0, 100, 100}, {1, 0, 0, 1});
    horizontal.filled = true;
    horizontal.fillMethod = FillMethod::Horizontal;
    // Half of 100 columns: 0..49 are filled and 50..99 are cut, so column 25 is red and column 75
    // shows the background.
    horizontal.fillAmount = 0.5f;
    list.commands.push_back(horizontal);
    DrawCommand radial = Sprite_({100, 0, 100, 100}, {0, 0, 1, 1});
    radial.filled = true;
    radial.fillMethod = FillMethod::Radial360;
    radial.fillOrigin = 0;
    // 0.75 x 360 = 270 degrees. The direction is left at the command's default, which the pixels
    // below expect to be clockwise.
    radial.fillAmount = 0.75f;
    list.commands.push_back(radial);

    SoftwareCanvas canvas(200, 100, fonts);
    canvas.Draw(list);
    EXPECT_EQ(canvas.Pixel(25, 50), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(canvas.Pixel(75, 50), (Pixel{0, 0, 0, 255}));
    // Clockwise from the bottom over three quarters: only the lower-right quarter stays empty.
    EXPECT_EQ(canvas.Pixel(125, 25), (Pixel{0, 0, 255, 255}));  // upper left
    EXPECT_EQ(canvas.Pixel(175, 25), (Pixel{0, 0, 255, 255}));  // upper right
    EXPECT_EQ(canvas.Pixel(125, 75), (Pixel{0, 0, 255, 255}));  // lower left
    EXPECT_EQ(canvas.Pixel(175, 75), (Pixel{0, 0, 0, 255}));    // lower right
}

// Opaque pictures are copied without blending and pictures of one colour drawn as fills: the
// pixels are those the blended copy gives, at full alpha and see-through alike.
TEST_F(SoftwareCanvasTest, OpaqueAndOneColourPicturesLookAsBlendedPicturesDo) {
    auto picture = [](Sprite& sprite, std::uint8_t cornerAlpha) {
        sprite.width = 4;
        sprite.height = 4;
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x < 2 ? 10 : 220),
                                         static_cast<std::uint8_t>(x < 2 ? 200 : 40), 90, 255});
        // Byte 3 is the alpha of the first pixel; it is the one byte in which the two pictures
        // differ.
        rgba[3] = cornerAlpha;  // the top-left pixel
        sprite.SetPixels(std::move(rgba));
    };
    Sprite opaque, seeThrough, flat;
    picture(opaque, 255);
    // 254 is enough to stop the picture counting as opaque, so it takes the blended path that the
    // other is compared with.
    picture(seeThrough, 254);
    flat.width = flat.height = 4;
    flat.SetPixels([] {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {200, 100, 50, 255});
        return rgba;
    }());
    DrawCommand ground;
    ground.kind = DrawCommand::Kind::Rect;
    ground.rect = {0, 0, 200, 100};
    ground.color = {0.2f, 0.25f, 0.8f, 1};
    auto draw = [&](std::vector<DrawCommand> commands) {
        auto canvas = std::make_unique<SoftwareCanvas>(200, 100, fonts);
        DrawList list = Screen();
        list.commands = {ground};
        list.commands.insert(list.commands.end(), commands.begin(), commands.end());
        canvas->Draw(list);
        return canvas;
    };
    for (float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        // Stretched over the screen; away from the see-through corner both are opaque.
        auto copied = draw({Sprite_({0, 0, 200, 100}, {1, 1, 1, alpha}, &opaque)});
        auto blended = draw({Sprite_({0, 0, 200, 100}, {1, 1, 1, alpha}, &seeThrough)});
        int wrong = 0;
        // One texel covers 50 x 25 pixels, so the see-through corner is columns 0..49 and rows
        // 0..24. Starting at 60 and 40 keeps clear of it.
        for (int y = 40; y < 100; ++y)
            for (int x = 60; x < 200; ++x) wrong += copied->Pixel(x, y) != blended->Pixel(x, y);
        EXPECT_EQ(wrong, 0);
        if (alpha < 1) {
            EXPECT_NE(copied->Pixel(150, 50), (Pixel{220, 40, 90, 255}))
                << "a see-through copy shows what is under it";
        }
        // A one-colour picture, tinted, is the box of its colour times the tint.
        DrawCommand box = ground;
        box.rect = {20, 10, 160, 80};
        // The flat colour {200, 100, 50} times the tint {1, 0.5, 1} is {200, 50, 50}.
        box.color = {200 / 255.0f, 50 / 255.0f, 50 / 255.0f, alpha};
        auto filled = draw({Sprite_({20, 10, 160, 80}, {1, 0.5f, 1, alpha}, &flat)});
        auto boxed = draw({box});
        wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) wrong += filled->Pixel(x, y) != boxed->Pixel(x, y);
        EXPECT_EQ(wrong, 0);
        // Both canvases would also match if neither drew anything. (100, 50) is inside the box,
        // and (5, 5) is left of its edge at 20 and shows the ground.
        EXPECT_NE(filled->Pixel(100, 50), filled->Pixel(5, 5)) << "the picture is drawn at all";
    }
}

// The bounding box of the pixels brighter than the background.
struct Box {
    // Starts inside out, so the first bright pixel sets all four sides. If there is none, right
    // stays -1, which the text test checks before anything else.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Box InkBox(const SoftwareCanvas& canvas) {
    Box box;
    // Reads red only, which will do for white text on black; the threshold of 60 skips the
    // faintest edge pixels.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.Pixel(x, y)[0] > 60) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST_F(SoftwareCanvasTest, TextSitsInItsRectByAlignment) {
    auto draw = [&](TextAlignment alignment) {
        DrawList list = Screen();
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.rect = {20, 10, 160, 80};  // picture rows 10..90, columns 20..180
        text.text = "Hi";
        text.fontSize = 30;
        text.color = {1, 1, 1, 1};
        text.alignment = alignment;
        list.commands.push_back(text);
        SoftwareCanvas canvas(200, 100, fonts);
        canvas.Draw(list);
        return InkBox(canvas);
    };
    Box upperLeft = draw(TextAlignment::UpperLeft);
    Box centre = draw(TextAlignment::MiddleCenter);
    Box lowerRight = draw(TextAlignment::LowerRight);
    for (const Box& box : {upperLeft, centre, lowerRight}) {
        ASSERT_GE(box.right, 0) << "no text drawn";
        EXPECT_GE(box.left, 20);
        EXPECT_LE(box.right, 180);
        EXPECT_GE(box.top, 10);
        EXPECT_LE(box.bottom, 90);
        int width = box.right - box.left, height = box.bottom - box.top;
        EXPECT_GT(width, 15);  // two letters at 30 px
        EXPECT_LT(width, 60);
        EXPECT_GT(height, 15);
        EXPECT_LT(height, 35);
    }
    EXPECT_LT(upperLeft.left, 26);  // the line starts at the rect's left edge
    EXPECT_GT(lowerRight.right, 174);
    EXPECT_NEAR((centre.left + centre.right) / 2, 100, 4);
    EXPECT_LT(upperLeft.top, centre.top - 10);
    EXPECT_GT(lowerRight.bottom, centre.bottom + 10);
}

TEST_F(SoftwareCanvasTest, ScaledOutputAndPng) {
    DrawList list = Screen();
    // On this canvas the box doubles to columns 0..199 and rows 100..199: (190, 110) is inside and
    // (210, 110) just right of it.
    list.commands.push_back(Sprite_({0, 0, 100, 50}, {1, 1, 1, 1}));
    SoftwareCanvas canvas(400, 200, fonts);  // twice the list's screen
    canvas.Draw(list);
    EXPECT_EQ(canvas.Pixel(190, 110), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(canvas.Pixel(210, 110), (Pixel{0, 0, 0, 255}));
    auto path = std::filesystem::temp_directory_path() / "talvo_front_canvas.png";
    std::string error;
    ASSERT_TRUE(canvas.SavePng(path.string(), &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    EXPECT_FALSE(canvas.SavePng("/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
}

TEST(DrawListHash, ChangesWithWhatIsShown) {
    DrawList a = Screen();
    a.commands.push_back(Sprite_({0, 0, 10, 10}, {1, 1, 1, 1}));
    DrawList b = a;
    EXPECT_EQ(HashDrawList(a), HashDrawList(b));
    // Sprite_ leaves filled unset, and still the amount has to count in the hash.
    b.commands[0].fillAmount = 0.5f;
    EXPECT_NE(HashDrawList(a), HashDrawList(b));
    b = a;
    b.commands[0].color.a = 0.9f;
    EXPECT_NE(HashDrawList(a), HashDrawList(b));
    b = a;
    b.commands[0].kind = DrawCommand::Kind::Text;
    b.commands[0].text = "x";
    DrawList c = b;
    c.commands[0].text = "y";
    EXPECT_NE(HashDrawList(b), HashDrawList(c));
}

}  // namespace
}  // namespace talvo
