// Every scene of the demo pack on window shapes from 9:16 portrait to 21:9: each control on
// screen (buttons, sliders, ... of the scene, its settings panel and its end panel) lies wholly
// inside the window, and the background reaches every window edge. The topic cards, on every
// page, show pictures at least as large as the multiple-choice answer pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "flow/card_handler.h"
#include "flow/topic_pages.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "scripting/pack_run.h"
#include "support/window_shapes.h"
#include "support/window_shapes_pack.h"

namespace talvo {
namespace {

using window_shapes::kFrame;
using window_shapes::Step;

// The paths of the active controls that reach past the window, with their rectangles.
std::vector<std::string> ControlsOutside(World& world) {
    std::vector<std::string> out;
    Vec2 screen = world.screenSize();
    for (Selectable* s : world.FindObjectsOfType<Selectable>()) {
        if (!s->IsActiveAndEnabled()) continue;
        Rect r = Canvas::ScreenRectOf(s->node());
        constexpr float kSlack = 0.5f;
        bool inside = r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= screen.x + kSlack &&
                      r.y + r.height <= screen.y + kSlack && r.width > 0 && r.height > 0;
        if (inside) continue;
        char line[160];
        std::snprintf(line, sizeof line, " at %.0f,%.0f %.0fx%.0f", r.x, r.y, r.width, r.height);
        out.push_back(s->node().Path() + line);
    }
    return out;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += "\n  " + l;
    return s;
}

TEST(ScreenShapes, EveryControlOfEverySceneStaysInsideTheWindow) {
    PackRun run;
    ASSERT_TRUE(window_shapes::LoadDemoPack(run));
    World& w = run.world();
    std::vector<std::string> scenes = w.scenes().BuildList();
    ASSERT_FALSE(scenes.empty());
    for (const window_shapes::Shape& shape : window_shapes::kAll) {
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene + " at " + shape.name);
            w.SetScreenSize(shape.size);
            w.scenes().LoadAsync(scene);
            Step(w, 1);
            ASSERT_EQ(w.activeScene().name(), scene);
            EXPECT_EQ(Join(ControlsOutside(w)), "");

            // The background covers the window.
            if (Node* bg =
                    w.FindWithTag("GameCanvas") ? w.FindWithTag("GameCanvas")->Find("Background") : nullptr) {
                Rect r = Canvas::ScreenRectOf(*bg);
                EXPECT_LE(r.x, 0.5f);
                EXPECT_LE(r.y, 0.5f);
                EXPECT_GE(r.x + r.width, shape.size.x - 0.5f);
                EXPECT_GE(r.y + r.height, shape.size.y - 0.5f);
            }
            // The settings panel's sliders and close button, where the scene has the bar.
            Node* canvas = w.FindWithTag("GameCanvas");
            if (Node* settings = canvas ? canvas->Find("NavigationBar/SettingsPanel") : nullptr) {
                settings->SetActive(true);
                Step(w, 0.1);
                EXPECT_EQ(Join(ControlsOutside(w)), "") << "with the settings panel open";
                settings->SetActive(false);
            }
            // The end panel of an activity scene.
            if (canvas && w.FindWithTag("Fin")) {
                w.Instantiate("Prefabs/CongratulatoryPanel", canvas);
                Step(w, 0.1);
                EXPECT_EQ(Join(ControlsOutside(w)), "") << "with the end panel";
            }
        }
    }
}

// Which of the pictures' sides PictureSide gives.
enum class Side { Smallest, Largest };

// The side of the pictures shown under `canvas` named `name` (the smallest or the largest).
float PictureSide(Node& canvas, const std::string& name, Side which) {
    const bool smallest = which == Side::Smallest;
    float side = smallest ? 1e9f : 0;
    canvas.world().ForEachLiveNode([&](Node& n) {
        if (n.name() != name || !n.activeInHierarchy() || !canvas.IsAncestorOf(&n)) return false;
        Rect r = Canvas::ScreenRectOf(n);
        float s = std::min(r.width, r.height);
        side = smallest ? std::min(side, s) : std::max(side, s);
        return false;
    });
    return side;
}

TEST(ScreenShapes, TopicCardPicturesAreAtLeastAsLargeAsTheAnswerPicturesOnEveryPage) {
    PackRun run;
    ASSERT_TRUE(window_shapes::LoadDemoPack(run));
    World& w = run.world();
    auto open = [&](const std::string& scene) {
        w.scenes().LoadAsync(scene);
        Step(w, 1);
        return w.activeScene().name() == scene ? w.FindWithTag("GameCanvas") : nullptr;
    };
    for (const window_shapes::Shape& shape : window_shapes::kAll) {
        SCOPED_TRACE(shape.name);
        w.SetScreenSize(shape.size);
        float answers = 0;
        for (const char* scene : {"MCOneImageThreeImageChoices", "MCQuestionnaireThreeImageChoices"}) {
            Node* canvas = open(scene);
            ASSERT_TRUE(canvas) << scene;
            answers = std::max(answers, PictureSide(*canvas, "Picture", Side::Largest));
        }
        ASSERT_GT(answers, 0);
        for (const char* scene :
             {"MathSelectionScreen", "ScienceSelectionScreen", "EnglishSelectionScreen"}) {
            SCOPED_TRACE(scene);
            Node* canvas = open(scene);
            ASSERT_TRUE(canvas);
            auto* pages = w.FindFirstObjectOfType<TopicPages>();
            ASSERT_TRUE(pages);
            EXPECT_GT(pages->PageCount(), 1) << "up to twelve cards take several pages";
            int cards = 0;
            for (int page = 0; page < pages->PageCount(); ++page) {
                SCOPED_TRACE("page " + std::to_string(page + 1));
                pages->ShowPage(page);
                Step(w, 0.1);
                EXPECT_GE(PictureSide(*canvas, "Picture", Side::Smallest), answers);
                cards += static_cast<int>(w.FindObjectsOfType<CardHandler>().size());
                EXPECT_EQ(Join(ControlsOutside(w)), "");
            }
            int all = 0;
            w.ForEachLiveNode([&](Node& n) {
                all += n.GetComponent<CardHandler>() ? 1 : 0;
                return false;
            });
            EXPECT_EQ(cards, all) << "every card shows on one page";
        }
    }
}

}  // namespace
}  // namespace talvo
