/*
 * Builds the graph scene for tests, makes its content and plays the learner by pointer and
 * keyboard. The constructor registers types and templates, LoadScene creates the nodes and fills
 * the Refs, and Graph, Table and Holder make the records that the managers are given. Handle and
 * Snap then find the live pieces by index, and Connect, Slide and CarryByKeyboard act on them,
 * with PlotGraph and FillTable doing a whole graph or table. The gesture helpers report that the
 * gesture was carried out, not that the answer was right, so tests check the score and the points
 * separately.
 */
#pragma once

#include <string>
#include <vector>

#include "activities/graph/coordinate_ui_manager.h"
#include "activities/graph/draw_graph.h"
#include "activities/graph/graph.h"
#include "activities/graph/graph_coordinates_ui.h"
#include "activities/graph/graph_input_handler.h"
#include "activities/graph/graph_manager.h"
#include "activities/graph/graph_snap_point.h"
#include "activities/graph/graph_types.h"
#include "activities/graph/tabs_and_graphs_gm.h"
#include "platform/anim/animator.h"
#include "platform/gfx/camera.h"
#include "platform/gfx/line_renderer.h"
#include "platform/input/focusable.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/activity_world.h"

namespace talvo {

/// The tables-and-graphs scene built in code: a camera showing x −9.6..9.6 and y −5.4..5.4 over
/// a 1920 x 1080 canvas (100 canvas units per world unit), the grid's origin at world (−8, −4)
/// with width 8 and height 6, the maker of the graph's pieces with its three parents, the
/// table's rows under a vertical layout, and the four templates.
struct GraphWorld : ActivityWorld {
    Ref<TabsAndGraphsGM> activity;
    Ref<GraphManager> graph;
    Ref<DrawGraph> drawer;
    Ref<CoordinateUIManager> maker;
    Ref<Node> handles;
    Ref<Node> snaps;
    Ref<Node> labels;
    Ref<Node> rows;

    explicit GraphWorld(const std::string& category = "math", int flowIndex = 54)
        : ActivityWorld(category, flowIndex) {
        RegisterGraphTypes(types());
        // Added here and not in LoadScene, so loading the scene again does not add them twice.
        AddTemplates();
    }

    /// Loads the scene as appearance `counter`; `setup` sets the manager's content.
    void LoadScene(const std::function<void(TabsAndGraphsGM&)>& setup = {}, int counter = 0) {
        Load(
            "TabularFormAndLineGraph",
            [this, setup](Node& root) {
                World& world = w.world();
                Node& cam = world.CreateNode("Main Camera");
                cam.SetTag("MainCamera");
                // Half the visible height: 2 x 5.4 = 10.8 world units over 1080 canvas units gives
                // the 100 to 1 scale that the expected positions in the tests rest on.
                cam.AddComponent<Camera>().orthographicSize = 5.4f;

                Node& graphNode = world.CreateNode("Graph");
                graphNode.SetWorldPosition({-8, -4, 0});
                graphNode.AddComponent<LineRenderer>();
                graph = &graphNode.AddComponent<GraphManager>();
                // With 4 x labels and 3 y labels a grid step is 8 / 4 = 2 by 6 / 3 = 2 world
                // units. Point (1, 2) is then at world (−8 + 2, −4 + 4) = (−6, 0), which is canvas
                // (−600, 0). Changing the size or the origin moves every expected position.
                graph->width = 8;
                graph->height = 6;
                Node& drawNode = world.CreateNode("Grid", &graphNode);
                drawNode.AddComponent<LineRenderer>();
                drawer = &drawNode.AddComponent<DrawGraph>();
                // The drawer and the manager refer to each other, so both links have to be set.
                drawer->grphManager = graph;
                drawer->horizontalLines =
                    &world.CreateNode("Horizontal", &drawNode).AddComponent<LineRenderer>();
                drawer->verticalLines = &world.CreateNode("Vertical", &drawNode).AddComponent<LineRenderer>();
                graph->graphDrawer = drawer;

                Node& makerNode = world.CreateNode("CoordinateUI", &root);
                maker = &makerNode.AddComponent<CoordinateUIManager>();
                // Later siblings are drawn over earlier ones and pressed first, so the handles
                // come last, above labels and snap points.
                labels = &world.CreateNode("Labels", &root);
                snaps = &world.CreateNode("SnapPoints", &root);
                handles = &world.CreateNode("Handles", &root);
                maker->coorUIParent = handles;
                maker->snapPointParent = snaps;
                maker->textLabelParent = labels;
                // x labels sit 40 below the x axis and y labels 60 left of the y axis: the first x
                // label is at canvas (−600, −440), the first y label at (−860, −200).
                maker->textLabelOffset = {60, 40};

                Node& rowsNode = world.CreateNode("Rows", &root);
                rowsNode.rect().anchoredPosition = {-500, 0};
                rowsNode.rect().sizeDelta = {800, 700};
                auto& layout = rowsNode.AddComponent<VerticalLayoutGroup>();
                layout.spacing = 20;
                // With control and forced expansion off, rows keep the 700 x 90 size of their
                // template and follow each other every 90 + 20 = 110 units.
                layout.childControlWidth = layout.childControlHeight = false;
                layout.childForceExpandWidth = layout.childForceExpandHeight = false;
                rows = &rowsNode;

                Node& activityNode = world.CreateNode("Activity", &root);
                activity = &activityNode.AddComponent<TabsAndGraphsGM>();
                activity->graphManager = graph;
                activity->choicesHolder = rows;
                activity->direction = &AddLabel(root, "Direction", 480);
                activity->question = &AddLabel(root, "Question", 400);
                activity->questionManager = replay;
                // One miss takes a score of 100 to 70.
                activity->deductionPerWrong = 30;
                // Runs after all references and defaults are set, so a test can override any of
                // them, the deduction included. The default is an empty function, which must not
                // be called.
                if (setup) setup(*activity);
            },
            counter);
    }

    // -- Content ---------------------------------------------------------------------------

    GraphScriptable& Graph(GraphAnswerType type, std::vector<Vec2> points, int xLabels = 4, int yLabels = 3) {
        // Coordinates count grid steps, not world units. Pass 0 labels for an axis to fill in its
        // labels by hand; the returned record can still be changed before it is given to
        // SetupGraph.
        auto& g = Make<GraphScriptable>("graphs/g" + std::to_string(++made_));
        g.answerType = type;
        g.coordinates = std::move(points);
        for (int k = 0; k < xLabels; ++k) g.xCoorData.labels.push_back({"x" + std::to_string(k), k});
        for (int k = 0; k < yLabels; ++k) g.yCoorData.labels.push_back({"y" + std::to_string(k), k});
        return g;
    }
    ScriptableTabsandGraphs& Table(std::vector<std::string> labels, std::vector<int> values,
                                   const GraphScriptable* graphRecord = nullptr) {
        // Labels and values are taken over as given, without comparing their lengths. A null
        // graphRecord makes a table with no graph.
        auto& t = Make<ScriptableTabsandGraphs>("tables/t" + std::to_string(++made_));
        t.direction = "Fill in the table.";
        t.question = "How many?";
        t.questionVO = {Clip(1.0)};
        t.label = std::move(labels);
        t.labelValue = std::move(values);
        t.graphScriptable = graphRecord;
        return t;
    }
    ScriptableTabsHolder& Holder(std::vector<const ScriptableTabsandGraphs*> tables) {
        auto& h = Make<ScriptableTabsHolder>("holders/h" + std::to_string(++made_));
        // Keeps pointers, not copies, so the tables have to outlive the holder.
        h.tabsList = std::move(tables);
        return h;
    }

    // -- The learner -----------------------------------------------------------------------

    std::vector<GraphInputHandler*> Rows() {
        // Rows come in child order, and the list is empty before a scene is loaded. Rows waiting
        // to be destroyed are included, whereas Handle and Snap leave theirs out.
        std::vector<GraphInputHandler*> out;
        if (Node* r = rows.get())
            for (auto& child : r->Children())
                if (auto* h = child->GetComponent<GraphInputHandler>()) out.push_back(h);
        return out;
    }
    // Child 0 is the dropdown and child 1 the value field, in the order AddTemplates creates them.
    Dropdown& DropdownOf(GraphInputHandler& row) { return *row.node().Child(0)->GetComponent<Dropdown>(); }
    InputField& FieldOf(GraphInputHandler& row) { return *row.node().Child(1)->GetComponent<InputField>(); }

    /// Answers every row right (labels first, then values) through taps and typing.
    bool FillTable() {
        w.Step();  // rows made during play start before they are answered
        // Stops at the first row that cannot be answered, leaving earlier answers in place. The
        // rows are looked up again for the second pass, so no row pointer is kept from one pass to
        // the next.
        for (GraphInputHandler* row : Rows())
            if (!w.Choose(DropdownOf(*row), row->fieldLabel)) return false;
        for (GraphInputHandler* row : Rows())
            if (!w.Type(FieldOf(*row), std::to_string(row->fieldValue))) return false;
        return true;
    }

    /// The handle of index `i` in play, or null.
    GraphCoordinatesUI* Handle(int i) {
        // Index 0 is the origin of a drawing graph, and the point coordinates[j] belongs to handle
        // j + 1. Pieces waiting to be destroyed are skipped because they can still be children and
        // carry the same index as a new one.
        if (Node* h = handles.get())
            for (auto& child : h->Children())
                if (auto* c = child->GetComponent<GraphCoordinatesUI>();
                    c && !child->IsDestroyPending() && c->indexPosition == i)
                    return c;
        return nullptr;
    }
    GraphSnapPoint* Snap(int i) {
        // Uses the same numbering as Handle, so Snap(1) is the target of Handle(1).
        if (Node* s = snaps.get())
            for (auto& child : s->Children())
                if (auto* c = child->GetComponent<GraphSnapPoint>();
                    c && !child->IsDestroyPending() && c->indexPosition == i)
                    return c;
        return nullptr;
    }
    /// Drags the line from handle `from` and drops it on handle `onto`.
    bool Connect(int from, int onto) {
        // A drop on the wrong handle still returns true: Connect(0, 2) at the start is a valid
        // drag that counts as a miss. False means that a handle was not found or the drag failed.
        GraphCoordinatesUI* a = Handle(from);
        GraphCoordinatesUI* b = Handle(onto);
        return a && b && w.Drag(a->node(), b->node());
    }
    /// Slides handle `i` to the screen height of `toScreenY` and lets go.
    bool Slide(int i, float toScreenY) {
        GraphCoordinatesUI* h = Handle(i);
        if (!h) return false;
        // Only the height changes; x stays that of the handle. Screen height 540 is canvas y 0, so
        // Slide(1, 540) lands on a point at canvas y 0, while Slide(1, 5) asks for a place below
        // the grid and the handle stops at its bottom edge, −400.
        Vec2 from = w.ScreenPoint(h->node());
        bool ok = w.Drag(h->node(), Vec2{from.x, toScreenY});
        w.Step();  // the trigger check of the released handle
        return ok;
    }
    /// Draws every line of a drawing graph, or slides every handle onto its snap point.
    bool PlotGraph() {
        const GraphScriptable* g = graph->theGraph;
        if (!g) return false;
        // For n points a drawing graph needs n lines, each from handle j to j + 1 and in this
        // order, because only the next handle accepts the line. Two points give 0 to 1, then 1 to
        // 2.
        int n = static_cast<int>(g->coordinates.size());
        for (int j = 0; j < n; ++j) {
            if (g->answerType == GraphAnswerType::DrawGraph) {
                if (!Connect(j, j + 1)) return false;
            } else if (Handle(j + 1) && Handle(j + 1)->interactable) {
                if (!Slide(j + 1, w.ScreenPoint(Snap(j + 1)->node()).y)) return false;
            }
        }
        return true;
    }

    /// Keyboard: focus `source` and press Enter (picks it up), focus `target`, press Enter.
    bool CarryByKeyboard(Node& source, Node& target) {
        auto& focus = w->System<FocusSystem>();
        if (!focus.IsCandidate(source)) return false;
        focus.SetFocus(&source);
        w.PressKey(Key::Enter, KeyModifiers::None, 2);
        // The target can be checked only now, as drop places become focusable only while something
        // is carried. If this check fails, the source may still be carried when false is returned.
        if (focus.carried() != &source || !focus.IsCandidate(target)) return false;
        focus.SetFocus(&target);
        w.PressKey(Key::Enter, KeyModifiers::None, 3);
        // True means that the piece was put down, on a right or a wrong place alike.
        return focus.carried() == nullptr;
    }
    // Found by the child name that AddTemplates gives it, so the two names must stay the same.
    Node& DropSpotOf(GraphCoordinatesUI& h) { return *h.node().Find("DropSpot"); }

    std::vector<Vec2> AnswerLine() {
        std::vector<Vec2> out;
        // World positions with z dropped.
        for (const Vec3& p : graph->AnswerLine()->positions) out.push_back(p.xy());
        return out;
    }

  private:
    void AddTemplates() {
        // Each template is built as a detached node and then moved into the world, so `root` must
        // not be used after AddTemplate.
        World& world = w.world();
        {
            auto root = world.MakeDetachedNode("GraphPoint");
            root->SetTag(GraphCoordinatesUI::kTag);
            root->rect().sizeDelta = {60, 60};
            auto& hit = root->AddComponent<Image>();
            // Fully transparent: it gives the handle a 60 x 60 area to press, larger than the
            // visible 40 x 40 dot, which takes no presses itself.
            hit.color = {1, 1, 1, 0};
            // Matches the dot, whose half size is 40 / 2 = 20.
            root->AddComponent<CircleCollider2D>().radius = 20;
            auto& handle = root->AddComponent<GraphCoordinatesUI>();
            root->AddComponent<Focusable>().role = FocusRole::DragSource;
            Node& dot = world.CreateNode("Dot", root.get());
            dot.rect().sizeDelta = {40, 40};
            dot.AddComponent<Image>().raycastTarget = false;
            handle.anim = &dot.AddComponent<Animator>();
            // A separate child, because the handle's own Focusable already has the drag source
            // role and this one has to be a drop target.
            Node& spot = world.CreateNode("DropSpot", root.get());
            spot.rect().sizeDelta = {40, 40};
            spot.AddComponent<Focusable>().role = FocusRole::DropTarget;
            world.AddTemplate("Prefabs/GraphPoint", std::move(root));
        }
        {
            auto root = world.MakeDetachedNode("GraphSnapPoint");
            root->SetTag(GraphSnapPoint::kTag);
            root->rect().sizeDelta = {30, 30};
            // A trigger reports overlap with a handle without pushing it away.
            root->AddComponent<BoxCollider2D>().isTrigger = true;
            root->AddComponent<GraphSnapPoint>();
            world.AddTemplate("Prefabs/GraphSnapPoint", std::move(root));
        }
        {
            auto root = world.MakeDetachedNode("GraphLabel");
            root->rect().sizeDelta = {100, 50};
            // Labels must not catch presses meant for the pieces around them.
            root->AddComponent<Text>().raycastTarget = false;
            world.AddTemplate("Prefabs/GraphLabel", std::move(root));
        }
        {
            auto root = world.MakeDetachedNode("GraphInputWithDropdown");
            root->rect().sizeDelta = {700, 90};
            root->AddComponent<GraphInputHandler>();
            // Must be created before Value, since DropdownOf and FieldOf go by child index. The
            // dropdown spans x −340 to 40 and the field 100 to 340, both inside the row's −350 to
            // 350.
            Node& drop = world.CreateNode("Label", root.get());
            drop.rect().anchoredPosition = {-150, 0};
            drop.rect().sizeDelta = {380, 80};
            drop.AddComponent<Image>();
            auto& dropdown = drop.AddComponent<Dropdown>();
            dropdown.itemHeight = 70;
            // The open list is just one item high (70 / 70).
            dropdown.listHeight = 70;
            Node& caption = world.CreateNode("Caption", &drop);
            caption.AddComponent<Text>().raycastTarget = false;
            dropdown.captionText = caption.GetComponent<Text>();
            Node& value = world.CreateNode("Value", root.get());
            value.rect().anchoredPosition = {220, 0};
            value.rect().sizeDelta = {240, 80};
            value.AddComponent<Image>();
            auto& field = value.AddComponent<InputField>();
            // FillTable types std::to_string of the row's value, so table values should be zero or
            // more to fit a field of digits.
            field.contentType = InputContentType::Digits;
            Node& shown = world.CreateNode("Text", &value);
            shown.AddComponent<Text>().raycastTarget = false;
            field.textComponent = shown.GetComponent<Text>();
            world.AddTemplate(TabsAndGraphsGM::kRowTemplate, std::move(root));
        }
    }

    // Shared by Graph, Table and Holder and raised before use, so names never repeat: a graph made
    // first is g1 and a table after it is t2.
    int made_ = 0;
};

}  // namespace talvo
