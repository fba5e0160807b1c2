// The matching boards on window shapes from 9:16 portrait to 21:9: every item lies inside the
// window, and a line drawn by a real drag from a left item to its partner connects (the
// lines and their hit areas go through the main camera, whatever the canvas fit).

#include <gtest/gtest.h>

#include <string>

#include "activities/kit/welcome_manager.h"
#include "activities/matching/line_handler.h"
#include "activities/matching/line_handler_end.h"
#include "authoring/content_store.h"
#include "content/flow.h"
#include "flow/game_manager.h"
#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "scripting/pack_run.h"
#include "support/window_shapes.h"

namespace talvo {
namespace {

using window_shapes::Inside;
using window_shapes::kFrame;
using window_shapes::Step;

// One loaded pack serves all pairs of shape and flow, so each round begins from the board the
// round before it left on screen.
TEST(MatchingShapes, BoardsStayInsideTheWindowAndTheirLinesConnect) {
    const char* flows[] = {"flows/matching_homes_coats", "flows/matching_colours_rhymes",
                           "flows/matching_numbers_groups"};
    PackRun run;
    PackRunOptions options;
    options.seed = 3;
    options.decodeAudio = false;
    std::string error;
    ASSERT_TRUE(run.Load(std::string(TALVO_SOURCE_DIR) + "/content/demo", options, error)) << error;
    World& w = run.world();
    // The game manager comes up with the pack's first scene, and the rounds below need its
    // instance to start a flow.
    w.scenes().LoadAsync(run.firstScene());
    Step(w, 0.2);
    for (const auto& [name, shape] : window_shapes::kAll) {
        for (const char* flowId : flows) {
            SCOPED_TRACE(std::string(flowId) + " at " + name);
            // Set before the flow is started, so the new board comes up under this shape.
            w.SetScreenSize(shape);
            const ScriptableFlow* flow = run.store().Find<ScriptableFlow>(flowId);
            ASSERT_TRUE(flow && GameManager::instance);
            GameManager::instance->SetupSelectedFlow(flow);
            Step(w, 2);
            // The lookups below are for a matching board, so a flow that has not reached its first
            // scene by now ends the test.
            ASSERT_EQ(w.activeScene().name(), flow->nameOfScenesInFlow[0]);
            w.FindFirstObjectOfType<WelcomeManager>()->StartGameMode();
            Step(w, 1);

            Node* canvas = w.FindWithTag("GameCanvas");
            ASSERT_TRUE(canvas);
            Node* left = nullptr;
            // "Left" is walked first and `left` is set once, so the drag starts from that column's
            // top child, while both columns have their items checked.
            for (const char* column : {"Left", "Right"})
                for (std::size_t i = 0; i < canvas->Find(column)->ChildCount(); ++i) {
                    Node* item = canvas->Find(column)->Child(i);
                    EXPECT_TRUE(Inside(Canvas::ScreenRectOf(*item), shape)) << item->Path();
                    if (!left && std::string(column) == "Left") left = item;
                }
            ASSERT_TRUE(left);
            // Relies on the order of children in the item: the line handler sits on the second
            // one.
            auto* line = left->Child(1)->GetComponent<LineHandler>();
            Node* partner = nullptr;
            // The partner is found by its answer and not by its row, so the order of the right
            // column does not matter.
            for (std::size_t i = 0; i < canvas->Find("Right")->ChildCount(); ++i) {
                Node* item = canvas->Find("Right")->Child(i);
                if (item->GetComponentInChildren<LineHandlerEnd>()->answer == line->correctAnswer)
                    partner = item;
            }
            ASSERT_TRUE(partner);
            EventSystem& events = w.System<EventSystem>();
            Vec2 from = Canvas::ScreenPointOf(*left);
            Vec2 to = Canvas::ScreenPointOf(*partner);
            events.PointerDown(from);
            w.Step(kFrame);
            // Five equal moves with a frame after each: from x = 100 to x = 600 the pointer visits
            // 200, 300, 400, 500 and 600, so the last move lands on the partner before the
            // release.
            for (int k = 1; k <= 5; ++k) {
                events.PointerMove(from + (to - from) * (static_cast<float>(k) / 5.0f));
                w.Step(kFrame);
            }
            events.PointerUp(to);
            w.Step(kFrame);
            EXPECT_EQ(line->CurrentState(), LineHandler::State::Connected);
        }
    }
}

}  // namespace
}  // namespace talvo
