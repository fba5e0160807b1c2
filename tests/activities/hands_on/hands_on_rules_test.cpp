/*
 * Runs the Rules checks of the hands-on activities on components that are wired by hand and partly
 * wrong. Each Rules call adds the path of every field it warns about to a collector, and the tests
 * compare the whole list, so a missing, extra or reordered warning fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/hands_on/experience_gm.h"
#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/friction_box.h"
#include "activities/hands_on/friction_gm.h"
#include "activities/hands_on/slicing_fractions_gm.h"
#include "hands_on_world.h"
#include "platform/ui/input_field.h"
#include "support/rule_paths.h"

namespace talvo::hands_on_test {
namespace {

using Warnings = RulePaths;

TEST(HandsOnRules, SlicingWarnsOfShapesWithoutPicturesAndCutsThatCannotEnd) {
    HandsOnWorld h;
    Node& node = h.w->CreateNode("Activity");
    auto& gm = node.AddComponent<SlicingFractionsGM>();
    gm.objectsBackG = {h.Picture("a"), h.Picture("b"), h.Picture("c")};
    gm.objectsForeG = {h.Picture("a_fill"), h.Picture("b_fill")};
    gm.fgImage = &node.AddComponent<Image>();
    gm.fgButton = &node.AddComponent<Button>();
    Warnings w;
    SlicingFractionsGM::Rules(gm, w);
    // Shapes 0 and 1 have a background and a fill, but "c" has no fill, so the order entry at
    // index 2 points to a shape that cannot be shown whole.
    EXPECT_EQ(w.paths, (std::vector<std::string>{"/objectsOrder/2"})) << "two shapes have both pictures";

    gm.objectsOrder = {};
    gm.fractionAmount = 0;
    gm.speed = -1;
    gm.fgButton = nullptr;
    // A fresh collector, since paths add up and the earlier warning would otherwise appear again.
    Warnings w2;
    SlicingFractionsGM::Rules(gm, w2);
    EXPECT_EQ(w2.paths,
              (std::vector<std::string>{"/objectsOrder", "/fractionAmount", "/speed", "/fgButton"}));
}

TEST(HandsOnRules, FrictionWarnsOfAStripWithoutItsMarksAndASwipeThatCannotCount) {
    HandsOnWorld h;
    Node& strip = h.w->CreateNode("Strip");
    // Just one of the two marks, so the strip is reported until MarkLeft is added below.
    h.w->CreateNode("MarkRight", &strip);
    auto& gm = h.w->CreateNode("Activity").AddComponent<FrictionGM>();
    gm.mainBoxRect = &h.w->CreateNode("Box");
    gm.frictionRect = &strip;
    auto& box = gm.mainBoxRect->AddComponent<FrictionBox>();
    box.frictionGM = &gm;
    // The distance is a share of the screen width, so a swipe across the full width measures 1 and
    // cannot reach 1.5.
    box.minDistance = 1.5f;
    Warnings w;
    FrictionGM::Rules(gm, w);
    FrictionBox::Rules(box, w);
    EXPECT_EQ(w.paths, (std::vector<std::string>{"/frictionRect", "/minDistance"}));
    h.w->CreateNode("MarkLeft", &strip);
    box.minDistance = 0.1f;
    Warnings w2;
    FrictionGM::Rules(gm, w2);
    FrictionBox::Rules(box, w2);
    EXPECT_TRUE(w2.paths.empty());
}

TEST(HandsOnRules, TheJournalWarnsOfPanelsThatDoNotMatchTheirHandlers) {
    HandsOnWorld h;
    auto& gm = h.w->CreateNode("Activity").AddComponent<ExperienceGM>();
    Node& good = h.w->CreateNode("Good");
    h.w->CreateNode("Input", &good).AddComponent<InputField>();
    h.w->CreateNode("Save", &good).AddComponent<Button>();
    Node& bare = h.w->CreateNode("Bare");
    // Two panels against one handler gives "/expPanels". The bare panel, without a field or a
    // button, gives "/expPanels/1", and finishButton is left unset for the third warning.
    gm.expPanels = {&good, &bare};
    gm.experiencePanelHandlers = {&h.w->CreateNode("Write").AddComponent<ExperiencePanelHandler>()};
    Warnings w;
    ExperienceGM::Rules(gm, w);
    EXPECT_EQ(w.paths, (std::vector<std::string>{"/expPanels", "/expPanels/1", "/finishButton"}));
}

}  // namespace
}  // namespace talvo::hands_on_test
