/*
 * Checks how a world is flattened into draw commands. Each test builds canvases, images, text or
 * lines through the fixture, calls BuildDrawList and reads back the order, pixel rectangles,
 * colours and points. The list is built from the state at the moment of the call, so several tests
 * change a field and build again without a step. Expected pixels follow from a 1920 x 1080 screen,
 * or from a halved one where everything shrinks by 0.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/gfx/sprite.h"
#include "platform/gfx/sprite_renderer.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "support/ui_scene.h"

namespace talvo {
namespace {

using Kind = DrawCommand::Kind;

// Gives each test its own world and camera. The orthographic half height of 5.4 units covers 540
// pixels, which is where the 100 pixels per unit come from.
struct Drawing : ::testing::Test {
    TestWorld tw;
    Camera& camera = ui_scene::AddCamera(tw.world(), 5.4f);  // 100 px per world unit, origin at the centre

    // Sprite commands are told apart by their colour's red channel in these tests.
    std::vector<float> Reds(const DrawList& list) {
        std::vector<float> out;
        for (auto& c : list.commands) out.push_back(c.color.r);
        return out;
    }
    // Puts the identifying value in red and leaves alpha at 1, so any lower alpha in a command
    // comes from a group or a tint.
    Image& Tagged(Node& parent, float red, Vec2 pos = {}, Vec2 size = {100, 100}) {
        Image& img = ui_scene::AddImage(parent, "I", pos, size);
        img.color = {red, 1, 1, 1};
        return img;
    }
};

TEST_F(Drawing, TreeOrderInsideCanvasesAndCanvasesBySortingOrder) {
    // High is made before Low on purpose: creation order alone would give the wrong result.
    Canvas& high = ui_scene::AddCanvas(tw.world(), "High", nullptr, 10);
    Canvas& low = ui_scene::AddCanvas(tw.world(), "Low", nullptr, 0);
    // Its sorting order of 50 is the highest, yet it is drawn first: a canvas tied to a camera
    // goes beneath the world pictures and the overlay canvases.
    Canvas& behind = ui_scene::AddCanvas(tw.world(), "Behind", &camera, 50);
    Tagged(high.node(), 0.9f);
    Image& parent = Tagged(low.node(), 0.1f);
    Tagged(parent.node(), 0.2f);
    Tagged(low.node(), 0.3f);
    Tagged(behind.node(), 0.05f);
    Node& world = tw->CreateNode("WorldSprite");
    world.AddComponent<SpriteRenderer>().color = {0.07f, 1, 1, 1};
    tw.Step();
    // Camera canvas, world pictures, then overlay canvases low to high.
    EXPECT_EQ(Reds(BuildDrawList(tw.world())), (std::vector<float>{0.05f, 0.07f, 0.1f, 0.2f, 0.3f, 0.9f}));
    // The subtree moves as a whole: 0.1 goes behind its sibling 0.3 and takes its child 0.2 along.
    parent.node().SetAsLastSibling();
    EXPECT_EQ(Reds(BuildDrawList(tw.world())), (std::vector<float>{0.05f, 0.07f, 0.3f, 0.1f, 0.2f, 0.9f}));
}

TEST_F(Drawing, RectanglesColoursAndGroupAlpha) {
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Image& panel = Tagged(canvas.node(), 0.5f, {100, 50}, {200, 100});
    panel.color.a = 0.8f;
    auto& group = panel.node().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Node& label = tw->CreateNode("Label", &panel.node());
    label.rect().sizeDelta = {200, 100};
    auto& text = label.AddComponent<Text>();
    text.text = "Activity 3";
    text.fontSize = 40;
    text.alignment = TextAlignment::UpperLeft;
    text.color = {0, 0, 0, 1};
    auto& inner = label.AddComponent<CanvasGroup>();
    inner.alpha = 0.5f;
    // Set before the step, so the canvas has taken up the new scale when the list is built.
    tw->SetScreenSize({960, 540});  // half the reference: everything at half size
    tw.Step();

    DrawList list = BuildDrawList(tw.world());
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& img = list.commands[0];
    EXPECT_EQ(img.kind, Kind::Sprite);
    // The panel's centre is (100, 50) from the middle, halved to (50, 25), and its size is halved
    // to 100 x 50. Taking half of that size from the centre gives the corner (480, 270).
    EXPECT_EQ(img.rect, (Rect{480 + 50 - 50, 270 + 25 - 25, 100, 50}));
    // The image's own 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(img.color.a, 0.4f);
    const DrawCommand& t = list.commands[1];
    EXPECT_EQ(t.kind, Kind::Text);
    EXPECT_EQ(t.text, "Activity 3");
    EXPECT_FLOAT_EQ(t.fontSize, 20);
    EXPECT_EQ(t.alignment, TextAlignment::UpperLeft);
    // Nested groups multiply: 1 * 0.5 * 0.5 for the label inside the panel.
    EXPECT_FLOAT_EQ(t.color.a, 0.25f);
    EXPECT_EQ(list.screenSize, (Vec2{960, 540}));

    // A fully faded group draws nothing below it; an inactive node neither.
    group.alpha = 0;
    EXPECT_TRUE(BuildDrawList(tw.world()).commands.empty());
    // Restored first, so that the empty list below is due to the inactive node and not to the
    // fade.
    group.alpha = 1;
    panel.node().SetActive(false);
    EXPECT_TRUE(BuildDrawList(tw.world()).commands.empty());
}

TEST_F(Drawing, FilledImagesCarryTheirFillWithinRange) {
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Sprite pie;
    Image& img = Tagged(canvas.node(), 1);
    img.sprite = &pie;
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial90;
    img.fillOrigin = 2;
    img.fillClockwise = false;
    img.fillAmount = 1.7f;  // written past the end directly
    DrawList list = BuildDrawList(tw.world());
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_TRUE(c.filled);
    EXPECT_EQ(c.sprite, &pie);
    EXPECT_EQ(c.fillMethod, FillMethod::Radial90);
    EXPECT_EQ(c.fillOrigin, 2);
    EXPECT_FALSE(c.fillClockwise);
    // The field itself still holds 1.7; the limit is applied to the command. SetFillAmount below
    // limits the stored field instead.
    EXPECT_FLOAT_EQ(c.fillAmount, 1);
    img.SetFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img.fillAmount, 0);
}

// A sliced image carries how big its border is drawn: with the canvas (half-size window) and the
// node's scale. Without a border, or when not sliced, it is a plain picture.
TEST_F(Drawing, SlicedImagesCarryTheirBorderScale) {
    tw.world().SetScreenSize({960, 540});
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Sprite framed("framed.png", 60, 40), plain("plain.png", 60, 40);
    framed.border = {10, 10, 10, 10};
    Image& img = Tagged(canvas.node(), 1);
    // Set for all cases, so a false in the command shows that slicing or tiling overrode it.
    img.preserveAspect = true;
    img.node().rect().localScale = {3, 3, 1};
    struct Case {
        ImageType type;
        const Sprite* sprite;
        SpriteSlicing slicing;
    };
    // The missing border matters to Sliced alone: the plain sprite falls back to None there but
    // stays Tiled when tiled.
    for (Case c : {Case{ImageType::Sliced, &framed, SpriteSlicing::Sliced},
                   Case{ImageType::Tiled, &framed, SpriteSlicing::Tiled},
                   Case{ImageType::Simple, &framed, SpriteSlicing::None},
                   Case{ImageType::Sliced, &plain, SpriteSlicing::None},
                   Case{ImageType::Tiled, &plain, SpriteSlicing::Tiled}}) {
        img.type = c.type;
        img.sprite = c.sprite;
        tw.Step();
        DrawList list = BuildDrawList(tw.world());
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_EQ(list.commands[0].slicing, c.slicing);
        if (c.slicing == SpriteSlicing::None) {
            EXPECT_TRUE(list.commands[0].preserveAspect);
        } else {
            // The half-size window gives 0.5 and the node's scale 3, so the border is drawn at 1.5
            // times its size.
            EXPECT_FLOAT_EQ(list.commands[0].borderScale, 0.5f * 3);
            EXPECT_FALSE(list.commands[0].preserveAspect);  // a sliced picture fills its rectangle
        }
    }
}

TEST_F(Drawing, NonInteractableButtonIsTinted) {
    Canvas& canvas = ui_scene::AddCanvas(tw.world());
    Image& img = Tagged(canvas.node(), 1);
    auto& button = img.node().AddComponent<Button>();
    button.interactable = false;
    DrawList list = BuildDrawList(tw.world());
    ASSERT_EQ(list.commands.size(), 1u);
    // The image's own alpha is 1, so the command shows the button's disabled alpha unchanged.
    EXPECT_FLOAT_EQ(list.commands[0].color.a, button.disabledColor.a);
}

// The graph's grid of 4 x 5 subdivisions, 8 wide and 10 high at the origin, as polylines.
TEST_F(Drawing, GridBorderAndZigzagLinesGoThroughTheCamera) {
    Node& grid = tw->CreateNode("Grid");
    auto& border = grid.AddComponent<LineRenderer>();
    // The count has to be set first: SetPosition reports an index past it and stores nothing.
    border.SetPositionCount(5);
    // The last corner repeats the first, which closes the outline.
    const Vec3 corners[] = {{0, 0}, {8, 0}, {8, 10}, {0, 10}, {0, 0}};
    for (int i = 0; i < 5; ++i) border.SetPosition(i, corners[i]);
    border.startWidth = border.endWidth = 0.05f;
    border.startColor = {1, 0, 0, 1};
    border.endColor = {0, 0, 1, 1};

    auto& horizontal = tw->CreateNode("Horizontal").AddComponent<LineRenderer>();
    for (Vec3 p : {Vec3{0, 0}, Vec3{2, 0}, Vec3{2, 10}, Vec3{4, 10}, Vec3{4, 0}, Vec3{6, 0}, Vec3{6, 10}})
        horizontal.AddPosition(p);
    auto& vertical = tw->CreateNode("Vertical").AddComponent<LineRenderer>();
    // Replaces the whole list in one call, while the horizontal zigzag above grows point by point;
    // both must reach the builder alike.
    vertical.SetPositions({{0, 0}, {0, 2}, {8, 2}, {8, 4}, {0, 4}, {0, 6}, {8, 6}, {8, 8}, {0, 8}});
    EXPECT_EQ(horizontal.positionCount(), 7);
    EXPECT_EQ(vertical.positionCount(), 9);

    DrawList list = BuildDrawList(tw.world());
    ASSERT_EQ(list.commands.size(), 3u);
    const DrawCommand& b = list.commands[0];
    EXPECT_EQ(b.kind, Kind::Line);
    // Pixel x is 960 + 100 * x and y is 540 + 100 * y, so (8, 10) lands on (1760, 1540). That is
    // above the 1080 pixel screen: points are passed on without clipping.
    const std::vector<Vec2> px{{960, 540}, {1760, 540}, {1760, 1540}, {960, 1540}, {960, 540}};
    ASSERT_EQ(b.points.size(), px.size());
    for (std::size_t i = 0; i < px.size(); ++i) {
        EXPECT_NEAR(b.points[i].x, px[i].x, 1e-3f);
        EXPECT_NEAR(b.points[i].y, px[i].y, 1e-3f);
    }
    // Widths are in world units too: 0.05 * 100 = 5 pixels.
    EXPECT_NEAR(b.startWidth, 5, 1e-4f);
    EXPECT_EQ(b.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.endColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list.commands[1].points.size(), 7u);
    // Point 3 is (4, 10) in the horizontal zigzag; point 8 of the vertical one, below, is (0, 8).
    EXPECT_NEAR(list.commands[1].points[3].x, 960 + 400, 1e-3f);
    EXPECT_NEAR(list.commands[2].points[8].y, 540 + 800, 1e-3f);

    // Hidden when switched off; shrinking the zigzag takes points off its end.
    border.SetEnabled(false);
    vertical.RemoveLastPosition();
    horizontal.SetPositionCount(1);  // a single point draws nothing
    list = BuildDrawList(tw.world());
    ASSERT_EQ(list.commands.size(), 1u);
    // What remains is the vertical zigzag, cut from 9 points to 8.
    EXPECT_EQ(list.commands[0].points.size(), 8u);
    EXPECT_EQ(horizontal.GetPosition(0), (Vec3{0, 0}));
    horizontal.SetPosition(4, {1, 1});  // out of range: reported, nothing changes
    EXPECT_EQ(horizontal.positionCount(), 1);
    EXPECT_TRUE(tw.log().HasError("LineRenderer: position 4 is out of range (1 positions)"));
}

TEST_F(Drawing, LocalLinesFollowTheirNodeAndMovingTheCameraMovesTheWorld) {
    Node& holder = tw->CreateNode("Holder");
    holder.rect().anchoredPosition = {1, 1};
    auto& line = holder.AddComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.SetPositions({{0, 0}, {1, 0}});
    DrawList list = BuildDrawList(tw.world());
    ASSERT_EQ(list.commands.size(), 1u);
    // The local point (1, 0) plus the holder's (1, 1) is (2, 1) in the world, so 200 pixels right
    // and 100 up from the centre.
    EXPECT_NEAR(list.commands[0].points[1].x, 960 + 200, 1e-3f);
    EXPECT_NEAR(list.commands[0].points[1].y, 540 + 100, 1e-3f);
    camera.node().rect().anchoredPosition = {1, 0};
    list = BuildDrawList(tw.world());
    // With the camera one unit to the right, the same point appears 100 pixels further left.
    EXPECT_NEAR(list.commands[0].points[1].x, 960 + 100, 1e-3f);
}

}  // namespace
}  // namespace talvo
