/*
 * Pins down how the contrast between a text and its background is measured, and when a scene or
 * template gets a warning for it. The first two tests call the ContrastCheck arithmetic directly.
 * The others write a small pack, load it, register the platform types with a World, run
 * CheckScenes and compare the problems that mention contrast with an exact list. Ratios in those
 * lists carry two decimals, so the figures from the arithmetic tests can be followed into the
 * warnings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/contrast_check.h"
#include "authoring/problem_list.h"
#include "pack_fixture.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

// Takes 0xRRGGBB and scales the channels to 0..1 with full alpha: 0x3D7BD9 gives 61/255, 123/255
// and 217/255. A value with an alpha byte, such as the one given to WritePng below, does not fit
// here, as the shifts would pick the wrong bytes.
Color Hex(unsigned rgb) {
    // The cast has to come before the division: in whole numbers 0x77 / 255 is 0.
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, 1};
}

// The ratio is (lighter + 0.05) / (darker + 0.05), so white against black gives 1.05 / 0.05 = 21,
// the highest possible.
TEST(ContrastCheck, RatioFollowsRelativeLuminance) {
    EXPECT_NEAR(ContrastCheck::Ratio(Hex(0x000000), Hex(0xFFFFFF)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastCheck::Ratio(Hex(0xFFFFFF), Hex(0x000000)), 21.0, 1e-9) << "either way round";
    // Just under the 4.5 that ordinary text needs, which is why this grey turns up again in the
    // scene cases.
    EXPECT_NEAR(ContrastCheck::Ratio(Hex(0x777777), Hex(0xFFFFFF)), 4.48, 0.005);
    // Equal colours give the lowest ratio, 1, not 0.
    EXPECT_NEAR(ContrastCheck::Ratio(Hex(0x3D7BD9), Hex(0x3D7BD9)), 1.0, 1e-9);
    // Green weighs most and blue least in what the eye sees as light.
    EXPECT_GT(ContrastCheck::Luminance(Hex(0x00FF00)), ContrastCheck::Luminance(Hex(0xFF0000)));
    EXPECT_GT(ContrastCheck::Luminance(Hex(0xFF0000)), ContrastCheck::Luminance(Hex(0x0000FF)));
}

// A point is 4/3 of a size unit here: 18 points make 24, and 14 points make 18.67. The cases sit
// on both sides of each limit, and bold at 18 is still ordinary text.
TEST(ContrastCheck, LargeTextIsEighteenPointOrFourteenPointBold) {
    struct Case {
        float size;
        bool bold;
        bool large;
    };
    const Case cases[] = {{24, false, true}, {23.5f, false, false}, {18.67f, true, true},
                          {18, true, false}, {20, false, false},    {40, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ContrastCheck::IsLarge(c.size, c.bold), c.large) << c.size << (c.bold ? " bold" : "");
}

// Returns the full texts in list order. Other rules may warn about these bare packs too, so
// anything without the word is dropped.
std::vector<std::string> ContrastWarnings(const ProblemList& problems) {
    std::vector<std::string> out;
    for (const Problem& p : problems.All())
        if (p.Text().find("contrast") != std::string::npos) out.push_back(p.Text());
    return out;
}

// A 400 x 60 node with a Text of these fields.
std::string Label(const std::string& fields, const std::string& name = "Label") {
    // The fields are pasted in as raw JSON after a comma, so they must hold at least one member
    // and no trailing comma. The result is a single node without a comma after it; callers add
    // their own between siblings.
    return R"({"name": ")" + name + R"(", "rect": {"size": [400, 60]}, "components": [{"type": "Text", )" +
           fields + "}]}";
}

// Fits a node named Label directly under GameCanvas. Cases that nest or rename the text spell out
// their own path.
const std::string kTooLow =
    "scenes/S.json: /GameCanvas/Label/Text: warning: expected a contrast of at least 4.5:1 with what is "
    "drawn behind it, found ";

// What is behind a text: the camera's white, then the images drawn before it, by their pixels.
TEST(ContrastCheck, WarnsAboutATextThatStandsOutTooLittleFromWhatIsBehindIt) {
    // Siblings are drawn in the order they are listed, so a tile counts as background when it
    // stands before the text. A hidden panel counts for the text inside it, which shows together
    // with it, but not for a text beside it.
    struct Case {
        const char* name;
        std::string nodes;  // the canvas's children
        std::vector<std::string> expected;
    };
    // At size 20 and not bold the limit is 4.5, and 4.48 misses it; the large variants below pass
    // with the same colour.
    const std::string grey = R"("color": "#777777", "fontSize": 20)";
    // Dark enough to pass easily on white, about 13.6:1, and to fail on black at 1.54:1.
    const std::string navy = R"("color": "#1F2A5A", "fontSize": 20)";
    // The label spans x from -200 to 200. The half tile covers -200 to 0 and draws a warning; the
    // thin border covers 190 to 200, a fortieth of the width, and does not. In the row, the group
    // puts Left over the black half, which ends at x = 0, and Right beyond it.
    const Case cases[] = {
        {"navy on the camera's white", Label(navy), {}},
        {"grey on the camera's white", Label(grey), {kTooLow + "4.48:1 (#777777 on #FFFFFF)"}},
        {"grey, large", Label(R"("color": "#777777", "fontSize": 24)"), {}},
        {"grey, bold and large", Label(R"("color": "#777777", "fontSize": 19, "bold": true)"), {}},
        {"navy on a blue picture under a white tint",
         R"({"name": "Tile", "rect": {"size": [400, 60]}, "components": [
             {"component": "Image", "sprite": "images/blue.png"}], "children": [)" +
             Label(navy) + "]}",
         {"scenes/S.json: /GameCanvas/Tile/Label/Text: warning: expected a contrast of at least 4.5:1 with "
          "what is drawn behind it, found 3.27:1 (#1F2A5A on #3D7BD9)"}},
        {"half over a black tile",
         R"({"name": "Tile", "rect": {"position": [-100, 0], "size": [200, 60]},
             "components": [{"component": "Image", "color": "#000000"}]}, )" +
             Label(navy),
         {kTooLow + "1.54:1 (#1F2A5A on #000000)"}},
        {"a thin black border under its edge",
         R"({"name": "Tile", "rect": {"position": [195, 0], "size": [10, 60]},
             "components": [{"component": "Image", "color": "#000000"}]}, )" +
             Label(navy),
         {}},
        {"a black tile drawn after it",
         Label(navy) + R"(, {"name": "Tile", "rect": {"size": [400, 60]},
             "components": [{"component": "Image", "color": "#000000"}]})",
         {}},
        {"placed by a layout group, one over a black half",
         R"({"name": "Half", "rect": {"position": [-480, 0], "size": [960, 1080]},
             "components": [{"component": "Image", "color": "#000000"}]},
            {"name": "Row", "rect": {"size": [1920, 60]}, "components": [
             {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter"}], "children": [)" +
             Label(navy, "Left") + ", " + Label(navy, "Right") + "]}",
         {"scenes/S.json: /GameCanvas/Row/Left/Text: warning: expected a contrast of at least 4.5:1 with "
          "what "
          "is drawn behind it, found 1.54:1 (#1F2A5A on #000000)"}},
        {"over a background that fits itself to the screen",
         R"({"name": "Background", "components": [{"component": "Image", "color": "#000000"},
             {"type": "AspectRatioFitter", "aspectMode": "EnvelopeParent", "aspectRatio": 1.7777}]}, )" +
             Label(navy),
         {kTooLow + "1.54:1 (#1F2A5A on #000000)"}},
        {"in a hidden panel, as it will show",
         R"({"name": "Panel", "active": false, "rect": {"size": [600, 200]},
             "components": [{"component": "Image", "color": "#000000"}], "children": [)" +
             Label(navy) + "]}",
         {"scenes/S.json: /GameCanvas/Panel/Label/Text: warning: expected a contrast of at least 4.5:1 with "
          "what is drawn behind it, found 1.54:1 (#1F2A5A on #000000)"}},
        {"after a hidden black panel",
         R"({"name": "Panel", "active": false, "rect": {"size": [600, 200]},
             "components": [{"component": "Image", "color": "#000000"}]}, )" +
             Label(navy),
         {}},
        {"faded out",
         R"({"name": "Label", "rect": {"size": [400, 60]}, "components": [
             {"type": "CanvasGroup", "alpha": 0}, {"type": "Text", )" +
             grey + "}]}",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempPack pack;
        pack.WritePackFile(R"(["S"])", "S");
        // Opaque, as the last byte is alpha. The case with the blue picture expects this colour in
        // its warning, read from the pixels.
        pack.WritePng("images/blue.png", 4, 4, 0x3D7BD9FF);
        pack.Write("scenes/S.json", R"({"nodes": [
            {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#FFFFFF"}]},
            {"name": "GameCanvas", "components": [{"type": "Canvas"}], "children": [)" +
                                        c.nodes + "]}]}");
        LoadedPack loaded(pack);
        World world;
        RegisterPlatformTypes(world.types());
        loaded.store->CheckScenes(world);
        // An error would mean the test's own JSON is broken, and then an empty list of warnings
        // would prove nothing.
        EXPECT_EQ(loaded.problems().ErrorCount(), 0) << Dump(loaded.problems());
        EXPECT_EQ(ContrastWarnings(loaded.problems()), c.expected) << Dump(loaded.problems());
    }
}

// A template alone: its own panel counts; where it draws nothing the scene decides.
TEST(ContrastCheck, ATemplateCountsOnlyWhatItDrawsItself) {
    TempPack pack;
    // No scenes at all, so whatever CheckScenes finds here comes from the template.
    pack.WritePackFile(R"([])", "");
    // The panel reaches 100 up and down from its centre. OffPanel lies 370 to 430 away, so nothing
    // in the template is behind it.
    pack.Write("templates/Prefabs/Panel.json", R"({"name": "Panel", "rect": {"size": [600, 200]},
        "components": [{"component": "Image", "color": "#3D7BD9"}], "children": [
        {"name": "OnPanel", "rect": {"size": [400, 60]},
         "components": [{"type": "Text", "color": "#FFFFFF", "fontSize": 20}]},
        {"name": "OffPanel", "rect": {"position": [0, 400], "size": [400, 60]},
         "components": [{"type": "Text", "color": "#FFFFFF", "fontSize": 20}]}]})");
    LoadedPack loaded(pack);
    World world;
    RegisterPlatformTypes(world.types());
    loaded.store->CheckScenes(world);
    // White on this blue is 4.17:1, under 4.5. If the check assumed a white backdrop for OffPanel,
    // there would be a second line at 1:1.
    EXPECT_EQ(
        ContrastWarnings(loaded.problems()),
        std::vector<std::string>{
            "templates/Prefabs/Panel.json: /Panel/OnPanel/Text: warning: expected a contrast of at least "
            "4.5:1 with what is drawn behind it, found 4.17:1 (#FFFFFF on #3D7BD9)"})
        << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo
