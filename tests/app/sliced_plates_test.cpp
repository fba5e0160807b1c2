// The demo pack's plates (buttons, panels, cards, the bar) are drawn sliced wherever they
// show, as the game plays the pack: none of them stretched whole.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/layer/draw_list_builder.h"
#include "scripting/pack_run.h"
#include "support/window_shapes.h"
#include "support/window_shapes_pack.h"

namespace talvo {
namespace {

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";

TEST(SlicedPlates, EveryPictureWithABorderIsDrawnSlicedInEveryScene) {
    std::set<std::string> bordered;
    {
        std::ifstream in(kPack + "/pack.json");
        nlohmann::json pack =
            nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        for (auto& [path, settings] : pack.at("sprites").items()) bordered.insert(path);
    }
    ASSERT_TRUE(bordered.count("images/ui/button_normal.png"));

    PackRun run;
    ASSERT_TRUE(window_shapes::LoadDemoPack(run));
    World& w = run.world();
    std::set<std::string> seen;
    for (const std::string& scene : w.scenes().BuildList()) {
        SCOPED_TRACE(scene);
        w.scenes().LoadAsync(scene);
        window_shapes::Step(w, 0.5);
        for (const DrawCommand& c : BuildDrawList(w).commands) {
            if (c.kind != DrawCommand::Kind::Sprite || !c.sprite || !bordered.count(c.sprite->path)) continue;
            seen.insert(c.sprite->path);
            EXPECT_FALSE(c.sprite->border.IsZero()) << c.sprite->path;
            EXPECT_EQ(c.slicing, SpriteSlicing::Sliced) << c.sprite->path;
        }
    }
    // The answer buttons, the question frame, the panels, the cards and the bar all showed somewhere.
    for (const char* path : {"images/ui/button_normal.png", "images/ui/plate_question.png",
                             "images/ui/panel.png", "images/ui/bar.png", "images/ui/card.png"})
        EXPECT_TRUE(seen.count(path)) << path;
}

}  // namespace
}  // namespace talvo
