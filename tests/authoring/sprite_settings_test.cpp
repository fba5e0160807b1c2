/*
 * Writes small packs around a 60 x 40 picture, loads them and looks at what came of "sprites" in
 * pack.json: the border on the loaded sprite, or the problems told. The files must be written
 * before LoadedPack is built, since its store and problem list come from them. Borders are judged
 * while loading; whether a Sliced image has one comes out later, in CheckScenes, which adds to the
 * same problem list.
 */
#include "authoring/sprite_settings.h"

#include <gtest/gtest.h>

#include "authoring/pack_fixture.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/layer/platform_types.h"

namespace talvo {
namespace {

// pack.json with these picture settings, beside a 60 x 40 picture.
struct SettingsPack {
    // Open to the tests, so that one can add files or write another scene before loading.
    TempPack pack;
    // `sprites` is spliced in as it stands, so it must be a whole JSON value; it needn't be an
    // object, which lets a case pass an array.
    explicit SettingsPack(const std::string& sprites) {
        pack.Write("scenes/S.json", R"({"scene": "S", "nodes": []})");
        pack.WritePng("images/button.png", 60, 40, 0xffffffff);
        pack.Write("pack.json", R"({"name": "test", "version": "1", "buildList": ["S"], "firstScene": "S",
                                    "sprites": )" +
                                    sprites + "}");
    }
};

TEST(SpriteSettings, APictureGetsItsBorderFromThePackReadWholeOrOnDemand) {
    // 6.0 counts as a whole number and is read as 6; the next test has 2.5 refused.
    SettingsPack p(R"({"images/button.png": {"border": [12, 8, 14, 6.0]}})");
    for (PackReading reading : {PackReading::Whole, PackReading::OnDemand}) {
        LoadedPack loaded(p.pack, FixtureAssetOptions(), reading);
        EXPECT_EQ(loaded.problems().All().size(), 0u) << Dump(loaded.problems());
        const Sprite* sprite = loaded.store->FindSprite("images/button.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->border, (SpriteBorder{12, 8, 14, 6}));
    }
}

TEST(SpriteSettings, FaultsAreToldWithTheirPlace) {
    struct Case {
        const char* sprites;
        bool error;  // else a warning
        const char* told;
    };
    // A "/" inside a key is written "~1" in a JSON Pointer, so the picture's path stays one step
    // of the place. 30 + 30 takes up the whole width of 60, and 50 is more than the height of 40,
    // so neither border leaves a centre.
    const Case cases[] = {
        {R"({"images/button.png": {"border": [-2, 0, 4, 4]}})", false,
         "pack.json: /sprites/images~1button.png/border: warning: expected a border of no negative sides"},
        {R"({"images/button.png": {"border": [30, 0, 30, 0]}})", false,
         "expected a border that leaves a centre of the 60 x 40 picture (it is shrunk to fit), found [30, 0, "
         "30, 0]"},
        {R"({"images/button.png": {"border": [0, 50, 0, 0]}})", false, "leaves a centre of the 60 x 40"},
        {R"({"images/button.png": {"border": [1, 2, 3]}})", true,
         "/sprites/images~1button.png/border: error: expected four whole numbers of pixels"},
        {R"({"images/button.png": {"border": [1, 2, 3, 2.5]}})", true, "four whole numbers"},
        {R"({"images/button.png": {"border": [1, 2, 3, 4], "filter": 1}})", true,
         "/sprites/images~1button.png/filter: error: expected border"},
        {R"({"images/none.png": {"border": [1, 1, 1, 1]}})", true,
         "/sprites/images~1none.png: error: expected an image path in the pack, found \"images/none.png\" "
         "(no "
         "such file in the pack)"},
        {R"({"../out.png": {"border": [1, 1, 1, 1]}})", true, "a path outside the pack, refused"},
        {R"(["images/button.png"])", true, "/sprites: error: expected an object of picture paths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites);
        SettingsPack p(c.sprites);
        LoadedPack loaded(p.pack);
        // Exactly one problem is allowed: a setting told twice, or as both error and warning,
        // fails here even when the text matches.
        EXPECT_EQ(loaded.problems().ErrorCount(), c.error ? 1 : 0) << Dump(loaded.problems());
        EXPECT_EQ(loaded.problems().WarningCount(), c.error ? 0 : 1) << Dump(loaded.problems());
        EXPECT_TRUE(loaded.problems().Mentions(c.told)) << Dump(loaded.problems());
    }
}

// A Sliced image on a picture without a border would quietly draw stretched whole: told once
// the scenes are checked; with a border, or not sliced, nothing is said.
TEST(SpriteSettings, ASlicedImageOnAPictureWithoutABorderIsAWarning) {
    SettingsPack p(R"({"images/button.png": {"border": [12, 8, 14, 6]}})");
    p.pack.WritePng("images/plain.png", 60, 40, 0xffffffff);
    // Places count from 0, so Plain is children/1 of the canvas. Whole shows the same borderless
    // picture without "Sliced", which proves that the picture alone doesn't bring the warning.
    p.pack.Write("scenes/S.json", R"({"scene": "S", "nodes": [{"name": "GameCanvas",
        "components": [{"type": "Canvas"}], "children": [
        {"name": "Framed", "components": [{"component": "Image", "sprite": "images/button.png", "type": "Sliced"}]},
        {"name": "Plain", "components": [{"component": "Image", "sprite": "images/plain.png", "type": "Sliced"}]},
        {"name": "Whole", "components": [{"component": "Image", "sprite": "images/plain.png"}]}]}]})");
    LoadedPack loaded(p.pack);
    World world;
    RegisterPlatformTypes(world.types());
    loaded.store->CheckScenes(world);
    EXPECT_EQ(loaded.problems().ErrorCount(), 0) << Dump(loaded.problems());
    ASSERT_EQ(loaded.problems().WarningCount(), 1) << Dump(loaded.problems());
    EXPECT_TRUE(loaded.problems().Mentions(
        "scenes/S.json: /nodes/0/children/1/components/0/type: warning: expected a picture with a border in "
        "pack.json's sprites, for a Sliced image, found \"images/plain.png\" without one"))
        << Dump(loaded.problems());
}

}  // namespace
}  // namespace talvo
