/*
 * Times what a UI scene of about 500 nodes costs per frame, once as layout plus draw list alone
 * and once as a whole world step plus draw list. Each benchmark builds the same scene in a world
 * of its own before the timed loop, so the building is not in the figures. The loop then fills one
 * DrawList over and over through a builder bound to that world.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/node.h"
#include "platform/core/world.h"
#include "platform/layer/draw_list_builder.h"
#include "platform/layer/platform_types.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/vertical_layout_group.h"

namespace talvo {
namespace {

// A canvas of 20 panels, each a vertical layout of 12 buttons with a label: 501 nodes.
void BuildScene(World& world) {
    Node& root = world.CreateNode("Canvas");
    root.AddComponent<CanvasScaler>();
    root.AddComponent<Canvas>();
    for (int p = 0; p < 20; ++p) {
        Node& panel = world.CreateNode("Panel" + std::to_string(p), &root);
        // Two rows of ten panels, with columns 190 apart: panel 12 lands at x = -900 + 2 * 190 =
        // -520 and y = -270.
        panel.rect().anchoredPosition = {-900.0f + (p % 10) * 190, p < 10 ? 270.0f : -270.0f};
        panel.rect().sizeDelta = {180, 520};
        panel.AddComponent<Image>().color = {0.9f, 0.9f, 0.9f, 1};
        panel.AddComponent<CanvasGroup>().alpha = 0.9f;
        auto& layout = panel.AddComponent<VerticalLayoutGroup>();
        layout.spacing = 4;
        layout.padding = {6, 6, 6, 6};
        for (int r = 0; r < 12; ++r) {
            Node& row = world.CreateNode("Row", &panel);
            row.AddComponent<Image>();
            row.AddComponent<Button>();
            Node& label = world.CreateNode("Label", &row);
            // Anchors on the parent's corners with a zero sizeDelta stretch the label over its
            // whole row.
            label.rect().anchorMin = {0, 0};
            label.rect().anchorMax = {1, 1};
            label.rect().sizeDelta = {0, 0};
            auto& text = label.AddComponent<Text>();
            text.text = "Answer " + std::to_string(r);
            text.raycastTarget = false;
        }
    }
}

void BM_LayoutAndDrawList500Nodes(benchmark::State& state) {
    World world;
    RegisterPlatformTypes(world.types());
    BuildScene(world);
    // One full step runs untimed, so the loop measures repeated layout of a scene that has already
    // had its first frame.
    world.Step(1.0 / 60);
    UiLayout& layout = world.System<UiLayout>();
    DrawListBuilder builder(world);
    DrawList list;
    for (auto _ : state) {
        layout.Run();
        builder.Build(list);
        // Keeps the compiler from dropping the build as work whose result nobody reads.
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_LayoutAndDrawList500Nodes)->Unit(benchmark::kMicrosecond);

// A whole frame of the same scene (input, updates, tweens, triggers, layout) plus its picture.
void BM_FrameAndDrawList500Nodes(benchmark::State& state) {
    World world;
    RegisterPlatformTypes(world.types());
    BuildScene(world);
    DrawListBuilder builder(world);
    DrawList list;
    for (auto _ : state) {
        world.Step(1.0 / 60);
        builder.Build(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_FrameAndDrawList500Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talvo
