// Every scene of the demo pack, with everything it can show opened at once (its panels, steps,
// hidden answers, the settings panel and the end panel) and long texts typed into every field
// (then saved where the screen shows them), on the window shapes from 9:16 portrait to 21:9: each text drawn
// fits its rectangle at the size it is drawn (measured with the game's own text metrics), runs into no
// picture beside it, and is not half covered by a picture drawn after it.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "authoring/content_store.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "scripting/pack_run.h"
#include "support/window_shapes.h"
#include "support/window_shapes_pack.h"

namespace talvo {
namespace {

using window_shapes::Step;

const std::string kPack = std::string(TALVO_SOURCE_DIR) + "/content/demo";

// What a grown-up might type: longer than any field.
constexpr const char* kLongWords =
    "Under the big old mango tree beside the chapel, near the river bank by the school gate, "
    "where we always wait for grandmother after church on Sundays";
constexpr const char* kLongNumber = "+63 (912) 345-6789 0123456789 0123456789";

// Pixels a measured text may exceed its box by (rounding of the renderer's pixel grid).
constexpr float kSlack = 1.5f;

struct DrawnText {
    const Node* node;
    std::string path;
    Rect box;  // the label's rectangle
    Rect ink;  // where its measured text sits inside it (cut to it)
    std::size_t order;
};

struct DrawnPicture {
    const Node* node;
    Rect rect;
    float alpha;
    std::size_t order;
};

Rect Intersection(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Covers(Rect outer, Rect inner) {
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.x + outer.width >= inner.x + inner.width - kSlack &&
           outer.y + outer.height >= inner.y + inner.height - kSlack;
}

std::string At(Rect r) {
    char line[96];
    std::snprintf(line, sizeof line, "%.0f,%.0f %.0fx%.0f", r.x, r.y, r.width, r.height);
    return line;
}

// The texts that leave their rectangles, run into a picture beside them or lie half under a
// picture drawn later, one line each.
std::vector<std::string> TextsOutOfTheirBoxes(World& world) {
    std::vector<std::string> out;
    TextMetrics& metrics = world.System<TextMetrics>();
    std::vector<DrawnText> texts;
    std::vector<DrawnPicture> pictures;
    std::vector<Canvas*> canvases;
    CanvasWalker::CollectRoots(world, canvases, nullptr);
    std::size_t order = 0;
    for (Canvas* canvas : canvases) {
        float k = 1;
        Vec2 b{};
        canvas->ScreenMapping(k, b);
        CanvasWalker::Walk(*canvas, [&](Node& node, const UiNodeFrame& frame) {
            if (frame.alpha <= 0) return false;
            for (auto& c : node.Components()) {
                if (!c->enabled()) continue;
                if (auto* image = dynamic_cast<Image*>(c.get())) {
                    pictures.push_back({&node, frame.screen, image->color.a * frame.alpha, order++});
                    continue;
                }
                auto* text = dynamic_cast<Text*>(c.get());
                if (!text || text->text.empty() || text->color.a * frame.alpha <= 0) continue;
                // Whole pixels, as the renderer draws type and wraps it.
                float scale = std::abs(frame.lossyScale.y) * k;
                float px = std::round(text->DrawnFontSize(frame.size, scale) * scale);
                Rect box = frame.screen;
                int lines = 0;
                Vec2 need = metrics.Measure(text->text, px, text->wrap ? std::floor(box.width) : 0,
                                            text->bold, &lines);
                std::string path = node.Path() + " \"" + text->text.substr(0, 40) + "\"";
                if (need.x > box.width + kSlack || need.y > box.height + kSlack) {
                    char line[160];
                    std::snprintf(line, sizeof line, " needs %.0fx%.0f (%d lines at %.0f px) in ", need.x,
                                  need.y, lines, px);
                    out.push_back(path + line + At(box));
                }
                int column = static_cast<int>(text->alignment) % 3;
                int row = static_cast<int>(text->alignment) / 3;  // upper, middle, lower
                float w = std::min(need.x, box.width), h = std::min(need.y, box.height);
                float x = column == 0   ? box.x
                          : column == 1 ? box.x + (box.width - w) / 2
                                        : box.x + box.width - w;
                float y = row == 0 ? box.y + box.height - h : row == 1 ? box.y + (box.height - h) / 2 : box.y;
                texts.push_back({&node, path, box, {x, y, w, h}, order++});
            }
            return true;
        });
    }
    // The node of `n`'s screen it belongs to: the canvas's child above it (or itself).
    auto group = [](const Node& n) {
        const Node* g = &n;
        while (g->parent() && g->parent()->parent() && !g->parent()->GetComponent<Canvas>()) g = g->parent();
        return g;
    };
    // A text's neighbours are the pictures under its parent, but neither that parent (its
    // plate) nor its own node. A heading of the screen (a child of the canvas) must also keep
    // clear of the screen's own panels; the shared frame's overlays (settings, welcome and end
    // panels, the cues) are drawn over everything by design.
    auto neighbours = [&](const Node& text, const Node& picture) {
        if (&picture == &text || &picture == text.parent()) return false;
        for (const Node* n = picture.parent(); n; n = n->parent())
            if (n == text.parent() && group(text) == group(picture)) return true;
        if (group(text) != &text) return false;
        static const char* const kFrame[] = {"NavigationBar", "WelcomePanel", "CongratulatoryPanel",
                                             "AnswerCue",     "QuitButton",   "Background"};
        for (const char* name : kFrame)
            if (group(picture)->name() == name) return false;
        return true;
    };
    for (const DrawnText& t : texts) {
        // Wholly under a panel drawn later (a dialog over the screen): what else lies over it
        // does not matter.
        bool hidden = false;
        for (const DrawnPicture& p : pictures)
            hidden = hidden || (p.order > t.order && p.alpha >= 0.9f && Covers(p.rect, t.ink));
        if (hidden) continue;
        for (const DrawnPicture& p : pictures) {
            if (p.alpha < 0.5f || !neighbours(*t.node, *p.node)) continue;
            Rect both = Intersection(t.ink, p.rect);
            if (both.width <= kSlack || both.height <= kSlack) continue;
            // A plate behind the text, or a panel over all of it (a dialog over the screen).
            if (Covers(p.rect, t.ink)) continue;
            const char* how = p.order > t.order ? " half under " : " runs into ";
            out.push_back(t.path + " at " + At(t.ink) + how + p.node->Path() + " at " + At(p.rect));
        }
    }
    return out;
}

// Shows every inactive node below `node` (but the ones that are the game's own stand-ins for
// copies it makes, which stay hidden while it makes them).
void OpenEverything(Node& node) {
    for (const auto& child : node.Children()) {
        const std::string& name = child->name();
        if (name.size() > 9 && name.compare(name.size() - 9, 9, "Prototype") == 0) continue;
        if (!child->activeSelf()) child->SetActive(true);
        OpenEverything(*child);
    }
}

void TypeIntoEveryField(World& world) {
    for (InputField* field : world.FindObjectsOfType<InputField>()) {
        if (!field->IsActiveAndEnabled() || !field->IsInteractable()) continue;
        field->Focus();
        bool digits = field->contentType != InputContentType::Standard;
        for (char c : std::string(digits ? kLongNumber : kLongWords)) field->AppendCharacter(c);
    }
}

// Presses every save button on show, so what was typed is written where the screen shows it.
void SaveEverything(World& world) {
    for (Button* button : world.FindObjectsOfType<Button>())
        if (button->IsActiveAndEnabled() && button->node().name().rfind("Save", 0) == 0) button->Press();
}

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += "\n  " + l;
    return s;
}

/// Each test here plays in a data folder of its own: what other tests saved (a plan, the
/// progress the parent page lists) must not change what these screens show.
void UseOwnDataFolder() {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("talvo_text_fits_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("TALVO_DATA_DIR", folder.c_str(), 1);
}

TEST(TextFitsScreenShapes, EveryTextOfEverySceneStaysInItsBox) {
    UseOwnDataFolder();
    std::vector<std::string> scenes;
    {
        PackRun list;
        std::string error;
        ASSERT_TRUE(list.Load(kPack, {}, error)) << error;
        scenes = list.world().scenes().BuildList();
    }
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        // One run per scene: what was opened, typed and saved stays in that scene's run.
        PackRun run;
        ASSERT_TRUE(window_shapes::LoadDemoPack(run));
        World& w = run.world();
        ASSERT_TRUE(w.System<TextMetrics>().HasFont()) << "measured with the pack's font";
        auto open = [&](const window_shapes::Shape& shape) {
            w.SetScreenSize(shape.size);
            w.scenes().LoadAsync(scene);
            Step(w, 1);
            return w.activeScene().name() == scene;
        };
        for (const window_shapes::Shape& shape : window_shapes::kAll) {
            SCOPED_TRACE(scene + " at " + shape.name);
            ASSERT_TRUE(open(shape));
            EXPECT_EQ(Join(TextsOutOfTheirBoxes(w)), "") << "as the scene opens";
        }
        for (const window_shapes::Shape& shape : window_shapes::kAll) {
            SCOPED_TRACE(scene + " at " + shape.name);
            ASSERT_TRUE(open(shape));
            Node* canvas = w.FindWithTag("GameCanvas");
            if (!canvas) continue;
            if (w.FindWithTag("Fin")) w.Instantiate("Prefabs/CongratulatoryPanel", canvas);
            OpenEverything(*canvas);
            Step(w, 0.1);
            TypeIntoEveryField(w);
            Step(w, 0.1);
            if (w.activeScene().name() != scene) continue;
            EXPECT_EQ(Join(TextsOutOfTheirBoxes(w)), "") << "with everything open and long texts typed";
            SaveEverything(w);
            Step(w, 0.1);
            if (w.activeScene().name() != scene) continue;
            OpenEverything(*canvas);
            Step(w, 0.1);
            EXPECT_EQ(Join(TextsOutOfTheirBoxes(w)), "") << "with the long texts saved";
        }
    }
}

// Texts the demo's content may put on its widgets that once left their boxes, each set on its
// widget with everything of its scene open, at every shape: a word of two lines on a basket
// tile, a graph question that wraps to two lines over the graph's panel, the table's header.
TEST(TextFitsScreenShapes, TextsThatOnceLeftTheirBoxesStayInThemAtEveryShape) {
    UseOwnDataFolder();
    struct Case {
        const char* scene;
        const char* node;  // below the canvas
        const char* text;
    };
    const Case cases[] = {
        {"DragTheWordsToBasket", "Words/Word1/Label", "Sun\nHat"},
        {"DragTheWordsToBasket", "Words/Word2/Label", "Sunflower"},
        {"TabularFormAndLineGraph", "Question",
         "This week it was sunny on 4 days, rainy on 2 days, windy on 1 day and cloudy on 3 days. "
         "Which weather came most?"},
        {"MC1-Table-3-Choices", "Table/Header/Column2", "How many"},
        {"MC1-Table-3-Choices", "Table/Header/Column1", "Animals"},
    };
    PackRun run;
    ASSERT_TRUE(window_shapes::LoadDemoPack(run));
    World& w = run.world();
    for (const Case& c : cases) {
        for (const window_shapes::Shape& shape : window_shapes::kAll) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.node + " at " + shape.name);
            w.SetScreenSize(shape.size);
            w.scenes().LoadAsync(c.scene);
            Step(w, 1);
            ASSERT_EQ(w.activeScene().name(), c.scene);
            Node* canvas = w.FindWithTag("GameCanvas");
            ASSERT_TRUE(canvas);
            // The scene's own panels open, and no dialog over them (the welcome panel would
            // hide what runs into what).
            OpenEverything(*canvas);
            for (const char* dialog : {"WelcomePanel", "NavigationBar/SettingsPanel"})
                if (Node* d = canvas->Find(dialog)) d->SetActive(false);
            Node* node = canvas->Find(c.node);
            ASSERT_TRUE(node);
            Text* text = node->GetComponent<Text>();
            ASSERT_TRUE(text);
            text->text = c.text;
            Step(w, 0.1);
            ASSERT_EQ(text->text, c.text) << "the scene put its own text back";
            EXPECT_EQ(Join(TextsOutOfTheirBoxes(w)), "");
        }
    }
}

// Every flow of the demo played scene by scene, with its welcome panel up and then closed (as
// the child plays it, so that no dialog hides what runs into what): the screens show their real
// content (the words in the baskets, the graph's question, the table's headers), which may be
// longer than what the scenes are authored with.
TEST(TextFitsScreenShapes, EveryScreenOfEveryFlowWithItsContentStaysInItsBox) {
    UseOwnDataFolder();
    std::vector<std::string> flows;
    for (const auto& entry : std::filesystem::directory_iterator(kPack + "/records/flows"))
        flows.push_back("flows/" + entry.path().stem().string());
    std::sort(flows.begin(), flows.end());
    ASSERT_FALSE(flows.empty());
    for (const std::string& id : flows) {
        PackRun run;
        ASSERT_TRUE(window_shapes::LoadDemoPack(run));
        World& w = run.world();
        auto* flow = dynamic_cast<const ScriptableFlow*>(run.store().FindRecord(id));
        ASSERT_NE(flow, nullptr) << id;
        for (const window_shapes::Shape& shape : window_shapes::kAll) {
            w.SetScreenSize(shape.size);
            w.scenes().LoadAsync(run.firstScene());
            Step(w, 1);
            ASSERT_NE(GameManager::instance, nullptr);
            GameManager::instance->SetupSelectedFlow(flow);
            Step(w, 1.5);
            for (std::size_t k = 0; k < flow->nameOfScenesInFlow.size(); ++k) {
                SCOPED_TRACE(id + " scene " + std::to_string(k) + " (" + w.activeScene().name() + ") at " +
                             shape.name);
                EXPECT_EQ(Join(TextsOutOfTheirBoxes(w)), "");
                if (Node* canvas = w.FindWithTag("GameCanvas"))
                    if (Node* welcome = canvas->Find("WelcomePanel"); welcome && welcome->activeSelf()) {
                        welcome->SetActive(false);
                        Step(w, 0.1);
                        EXPECT_EQ(Join(TextsOutOfTheirBoxes(w)), "") << "with the welcome panel closed";
                    }
                GameManager::instance->LoadNextFlow();
                Step(w, 1.5);
            }
        }
    }
}

}  // namespace
}  // namespace talvo
