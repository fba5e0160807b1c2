// The tables-and-graphs scene on window shapes from 9:16 portrait to 21:9, with its table filled
// in and each kind of graph showing: every row, handle and axis label lies inside the window,
// and every handle stands where the grid's camera shows its world point (the canvas pieces and
// the world's lines stay together on any shape). TALVO_GRAPH_SHOTS=DIR writes a picture of each.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "activities/graph/graph.h"
#include "activities/graph/graph_coordinates_ui.h"
#include "activities/graph/graph_input_handler.h"
#include "activities/graph/graph_manager.h"
#include "activities/graph/tabs_and_graphs_gm.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "front/sdl/font_library.h"
#include "front/sdl/world_shot.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/gfx/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scripting/pack_run.h"
#include "support/window_shapes.h"
#include "support/window_shapes_pack.h"

namespace talvo {
namespace {

using window_shapes::Inside;
using window_shapes::kFrame;
using window_shapes::Step;

// Fills each row with its own expected answer. The dropdown takes an index, so the row's label is
// first looked up among the options; the value goes in as text, so 12 is entered as "12".
void FillTable(World& w) {
    for (auto* row : w.FindObjectsOfType<GraphInputHandler>()) {
        row->labelDropdown->SetValue(row->labelDropdown->IndexOf(row->fieldLabel));
        row->valueInput->SetText(std::to_string(row->fieldValue));
    }
}

// Each window shape gets a fresh run of the pack, so nothing carries over from one size to the
// next. Within a run the same checks are made on two tables in turn, and the traces name the shape
// and the table in a failure.
TEST(GraphScreenShapes, TableHandlesAndLabelsStayInsideAndOnTheGrid) {
    for (const auto& [name, size] : window_shapes::kAll) {
        SCOPED_TRACE(name);
        PackRun run;
        ASSERT_TRUE(window_shapes::LoadDemoPack(run));
        World& w = run.world();
        // Set before the first scene loads, so that every layout in this run is made for this
        // shape.
        w.SetScreenSize(size);
        w.scenes().LoadAsync("SplashScreen");
        Step(w, 0.2);
        // The flow is picked from the store by its id and given straight to the GameManager,
        // without going through the menus. A record of another type under that id would make the
        // cast null, which the assertion below catches.
        const ScriptableFlow* flow = nullptr;
        for (const Record* r : run.store().Records())
            if (r->id == "flows/graph_tables_graphs") flow = dynamic_cast<const ScriptableFlow*>(r);
        ASSERT_NE(flow, nullptr);
        GameManager::instance->SetupSelectedFlow(flow);
        Step(w, 2);
        auto* gm = w.FindFirstObjectOfType<TabsAndGraphsGM>();
        ASSERT_NE(gm, nullptr);
        // The welcome panel's play button starts the game.
        Node* play = nullptr;
        // Only a button active in the hierarchy counts, since an inactive node of the same name
        // could not be pressed.
        w.ForEachLiveNode([&](Node& n) {
            if (n.name() == "PlayButton" && n.activeInHierarchy()) play = &n;
            return play != nullptr;
        });
        ASSERT_NE(play, nullptr);
        Vec2 at = Canvas::ScreenPointOf(*play);
        w.System<EventSystem>().PointerDown(at);
        // One frame passes between down and up, so the press and the release reach the scene in
        // separate steps, as a real tap would.
        w.Step(kFrame);
        w.System<EventSystem>().PointerUp(at);
        Step(w, 0.5);
        ASSERT_FALSE(gm->selectedAsset.empty()) << "the play button started the game";
        for (int table = 0; table < 2; ++table) {
            SCOPED_TRACE("table " + std::to_string(table));
            FillTable(w);
            Step(w, 0.1);
            // Looked up again for each table, together with the rows, labels and handles, so no
            // pointer is kept across the change of table.
            auto* graph = w.FindFirstObjectOfType<GraphManager>();
            ASSERT_NE(graph->theGraph, nullptr);
            Camera* camera = Camera::Main(w);
            for (auto* row : w.FindObjectsOfType<GraphInputHandler>())
                EXPECT_TRUE(Inside(Canvas::ScreenRectOf(row->node()), size)) << row->node().Path();
            // Axis labels are recognised by their parent's name, "GraphLabels". The count guards
            // the loop: if that node were renamed, no label would be checked and the test would
            // pass without looking at one.
            int labels = 0;
            for (auto* text : w.FindObjectsOfType<Text>())
                if (text->node().parent() && text->node().parent()->name() == "GraphLabels") {
                    ++labels;
                    EXPECT_TRUE(Inside(Canvas::ScreenRectOf(text->node()), size)) << text->text;
                }
            EXPECT_GT(labels, 0);
            for (auto* h : w.FindObjectsOfType<GraphCoordinatesUI>()) {
                EXPECT_TRUE(Inside(Canvas::ScreenRectOf(h->node()), size)) << h->indexPosition;
                // Two independent routes to one screen point: drawn comes from the canvas layout,
                // meant from projecting the handle's world coordinates through the main camera.
                // They may differ by half a pixel on each axis, which leaves room for rounding but
                // not for a handle drifting off its grid point.
                Vec2 drawn = Canvas::ScreenPointOf(h->node());
                Vec2 meant = camera->WorldToScreenPoint(h->graphCoordinates).xy();
                EXPECT_NEAR(drawn.x, meant.x, 0.5f) << h->indexPosition;
                EXPECT_NEAR(drawn.y, meant.y, 0.5f) << h->indexPosition;
            }
            // Pictures are written only when the variable is set. The name joins the window size,
            // cut to whole numbers, and the table index: a 1920 by 1080 window gives
            // "1920x1080_0.png" for the first table and "1920x1080_1.png" for the second.
            if (const char* dir = std::getenv("TALVO_GRAPH_SHOTS")) {
                FontLibrary fonts;
                fonts.Load({});
                std::string err;
                SaveWorldShot(w, fonts,
                              std::string(dir) + "/" + std::to_string(static_cast<int>(size.x)) + "x" +
                                  std::to_string(static_cast<int>(size.y)) + "_" + std::to_string(table) +
                                  ".png",
                              err);
            }
            // Through to the next table.
            while (graph->currentCorrectPoints < graph->graphPointsNeeded)
                graph->PointConnectedToCorrectPoint();
            // The loop above reports correct points until the needed number is reached, without
            // dragging any line. This wait lets the game move on, so that the next pass fills and
            // measures the new table and not the finished one.
            Step(w, 1.2);
        }
    }
}

}  // namespace
}  // namespace talvo
