/*
 * Drives the experience activity with simulated taps and typing in a scene built in code, then
 * checks what is shown, recorded, spoken and logged. Each test constructs a Journal, whose
 * constructor loads the scene and leaves references to the manager, the boxes, the handlers and
 * the finish node. A tap on a box travels through the toggle's change binding to the manager,
 * which gathers the names in experienceBox. Panels are opened by calling PanelShow on a handler
 * and closed through their save button. The last test uses the tune callback to add rows and a
 * lesson flow while the scene is still being built.
 */
#include "activities/hands_on/experience_gm.h"

#include <gtest/gtest.h>

#include "activities/hands_on/experience_panel_handler.h"
#include "activities/hands_on/experience_row.h"
#include "activities/hands_on/hands_on.h"
#include "hands_on_world.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace talvo::hands_on_test {
namespace {

/// The journal scene: a check box per name (its change bound to CheckThisBox with the name,
/// as the scene author binds it), a journal panel per handler under one container, a
/// finish button hidden at first.
struct Journal {
    HandsOnWorld h;
    Ref<ExperienceGM> gm;
    std::vector<Ref<Toggle>> boxes;
    std::vector<Ref<ExperiencePanelHandler>> handlers;
    Ref<Node> container;
    Ref<Node> finish;

    using Tune = std::function<void(Journal&, Node& canvas)>;
    // A handlerCount of -1 means one handler per panel; another number builds a mismatch on
    // purpose, as (1, 2) does below with one panel for two handlers. The names have to differ from
    // each other, because each becomes both a node name that Box looks up and the argument its
    // toggle passes.
    explicit Journal(std::vector<std::string> names, int panels = 2, int handlerCount = -1, Tune tune = {}) {
        if (handlerCount < 0) handlerCount = panels;
        h.Load("MyUnforgettableExperience", [&, names, panels, handlerCount, tune](Node& canvas) {
            Node& managerNode = h.w->CreateNode("Activity", &canvas);
            auto& manager = managerNode.AddComponent<ExperienceGM>();
            const ComponentType* type = h.w->types().Find("ExperienceGM");
            float y = 400;
            for (const std::string& name : names) {
                Image& image = h.AddImage(canvas, "Box" + name, {-600, y}, {120, 120});
                // Boxes are 120 high and 150 apart, so 30 units lie between neighbours and a tap
                // on one cannot land on the next. Seven names, the longest list used below, run
                // from y = 400 down to -500.
                y -= 150;
                auto& toggle = image.node().AddComponent<Toggle>();
                Image& tick = h.AddImage(image.node(), "Tick", {0, 0}, {100, 100});
                // The tick lies over the box, so it is taken out of hit testing and the box's own
                // image stays the target of a tap.
                tick.raycastTarget = false;
                toggle.graphic = &tick;
                toggle.onValueChanged.AddBinding(
                    {&manager, type->FindMethod("CheckThisBox"), BindingArg{name}, {}});
                boxes.push_back(&toggle);
            }
            Node& holder = h.w->CreateNode("Container", &canvas);
            holder.rect().sizeDelta = {1920, 1080};
            // Container and panels both start inactive. A panel is seen only when its own flag and
            // the container's are set, which is why the tests check the two separately.
            holder.SetActive(false);
            manager.experienceContainer = &holder;
            for (int i = 0; i < panels; ++i) {
                Image& panel = h.AddImage(holder, "Panel" + std::to_string(i), {0, 0}, {1000, 700});
                Image& field = h.AddImage(panel.node(), "Input", {0, 100}, {800, 200});
                auto& input = field.node().AddComponent<InputField>();
                Node& textNode = h.w->CreateNode("Text", &field.node());
                // Anchors on opposite corners with no extra size stretch the text over the whole
                // field.
                textNode.rect().anchorMin = {0, 0};
                textNode.rect().anchorMax = {1, 1};
                textNode.rect().sizeDelta = {0, 0};
                input.textComponent = &textNode.AddComponent<Text>();
                input.textComponent->raycastTarget = false;
                Image& save = h.AddImage(panel.node(), "Save", {0, -250}, {300, 120});
                save.node().AddComponent<Button>();
                panel.node().SetActive(false);
                manager.expPanels.push_back(&panel.node());
            }
            // Handlers are given no panel, input or button here. These are filled in by the time
            // Load returns, and the panel test asserts them before it uses them.
            for (int i = 0; i < handlerCount; ++i) {
                auto& handler = h.w->CreateNode("Handler" + std::to_string(i), &canvas)
                                    .AddComponent<ExperiencePanelHandler>();
                manager.experiencePanelHandlers.push_back(&handler);
                handlers.push_back(&handler);
            }
            Node& finishNode = h.AddImage(canvas, "Finish", {700, -400}, {300, 150}).node();
            finishNode.AddComponent<Button>();
            finishNode.SetActive(false);
            manager.finishButton = &finishNode;
            gm = &manager;
            container = &holder;
            finish = &finishNode;
            // Runs last, when gm, container and finish are already set and may be used, but still
            // inside the builder, so what it adds belongs to the scene being loaded.
            if (tune) tune(*this, canvas);
        });
    }
    // The name has to be one of those given to the constructor, as the node found is used without
    // a check.
    Toggle& Box(const std::string& name) { return *h.canvas->Find("Box" + name)->GetComponent<Toggle>(); }
};

TEST(ExperienceGM, TheFinishButtonComesWithTheFourthDifferentBox) {
    // In the first case the third tap unticks a, yet a still counts: c is the third name on tap 4
    // and d the fourth on tap 5. If an untick dropped the name, only b, c and d would be left and
    // the button would stay hidden.
    const struct {
        std::vector<std::string> taps;
        int showsAt;  // 1-based tap, 0: never
    } cases[] = {
        {{"a", "b", "a", "c", "d"}, 5},
        {{"a", "a", "a", "a"}, 0},  // tick, untick, tick, untick: one box
        {{"a", "A", "b", "B"}, 4},  // names differing in case are different boxes
        {{"a", "b", "c", "d", "e", "a"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.taps));
        // A new journal for each case, because names gathered in one would count towards the next.
        Journal j({"a", "A", "b", "B", "c", "d", "e"});
        EXPECT_TRUE(j.h.fin->activeSelf()) << "Fin keeps its authored state";
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            ASSERT_TRUE(j.h.w.Tap(j.Box(c.taps[i]).node()));
            // Stays true from showsAt onwards, so the loop also checks that later taps, such as
            // the sixth one unticking a in the last case, do not hide the button again.
            const bool expected = c.showsAt != 0 && static_cast<int>(i) + 1 >= c.showsAt;
            EXPECT_EQ(j.finish->activeSelf(), expected) << "after tap " << i + 1;
        }
    }
}

TEST(ExperienceGM, ABoxTicksAndUnticksAndShowsItsTick) {
    Journal j({"a"});
    Toggle& box = j.Box("a");
    EXPECT_FALSE(box.graphic->enabled());
    ASSERT_TRUE(j.h.w.Tap(box.node()));
    EXPECT_TRUE(box.isOn);
    EXPECT_TRUE(box.graphic->enabled());
    ASSERT_TRUE(j.h.w.Tap(box.node()));
    EXPECT_FALSE(box.isOn);
    EXPECT_FALSE(box.graphic->enabled());
    // After a tick and an untick the name is still listed, and listed once.
    EXPECT_EQ(j.gm->experienceBox, (std::vector<std::string>{"a"}));
}

TEST(ExperienceGM, AJournalPanelOpensOverItsParentClosesWithSaveAndKeepsItsText) {
    Journal j({"a"});
    ExperiencePanelHandler& first = *j.handlers[0];
    Node& panel = *j.gm->expPanels[0];
    // These references are followed below, so a missing one has to stop the test here.
    ASSERT_EQ(first.panelGO.get(), &panel);
    ASSERT_TRUE(first.panelInput);
    ASSERT_TRUE(first.panelSaveButton);

    first.PanelShow();
    EXPECT_TRUE(j.container->activeSelf());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(j.gm->expPanels[1]->activeSelf());
    ASSERT_TRUE(j.h.w.Type(*first.panelInput, "We went to the sea."));

    ASSERT_TRUE(j.h.w.Tap(first.panelSaveButton->node()));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FALSE(j.container->activeSelf());

    // The text must survive in both the field's value and the component that draws it: closing
    // hides the panel and does not reset it.
    first.PanelShow();
    EXPECT_EQ(first.panelInput->text, "We went to the sea.");
    EXPECT_EQ(first.panelInput->textComponent->text, "We went to the sea.");
    EXPECT_EQ(j.h.Errors(), 0);
}

TEST(ExperienceGM, AHandlerWithoutAPanelLogsAndStaysClosed) {
    // The handler at index 1 has no panel to go with it. Both errors come from the load itself,
    // before PanelShow is called.
    Journal j({"a"}, 1, 2);
    EXPECT_EQ(j.h.Errors(), 2) << "the count mismatch, and the panel's missing pieces";
    ExperiencePanelHandler& second = *j.handlers[1];
    second.PanelShow();
    EXPECT_FALSE(j.container->activeSelf()) << "nothing opened that could not be closed";
    // The mismatch does not disable the handler that does have a panel.
    j.handlers[0]->PanelShow();
    EXPECT_TRUE(j.gm->expPanels[0]->activeSelf());
}

// A lesson's experiences: the holder the flow names is written into the rows (names, pictures,
// what the boxes pass and speak); a row it does not fill is hidden.
TEST(ExperienceGM, AHolderTheFlowNamesIsWrittenIntoTheRowsAndTheBoxesTickItsNames) {
    // Filled in by the tune callback and compared after the load, so they have to outlive it.
    const AudioClip* sceneClip = nullptr;
    const AudioClip* swimClip = nullptr;
    const ScriptableImageAssets* swim = nullptr;
    std::vector<Ref<ExperienceRow>> rows;
    // Three boxes and panels meet a lesson with two experiences and one prompt, which leaves the
    // third row with nothing to show.
    Journal j({"beach", "party", "bike"}, 3, -1, [&](Journal& journal, Node& canvas) {
        HandsOnWorld& h = journal.h;
        const ComponentType* welcome = h.w->types().Find("WelcomeManager");
        sceneClip = h.Clip(1);
        for (std::size_t i = 0; i < journal.boxes.size(); ++i) {
            Node& rowNode = h.w->CreateNode("Row" + std::to_string(i + 1), &canvas);
            auto& row = rowNode.AddComponent<ExperienceRow>();
            row.box = journal.boxes[i];
            row.nameLabel = &h.AddLabel(rowNode, "Name", 0);
            row.nameLabel->text = "scene's name";
            row.picture = &h.AddImage(rowNode, "Picture", {0, 0}, {100, 100});
            // Each row starts with the scene's own name and picture, so anything left over from
            // the scene would fail the checks below.
            row.picture->sprite = h.Picture("scene");
            // As the scene speaks each box's name when it is ticked.
            journal.boxes[i]->onValueChanged.AddBinding(
                {h.welcome.get(), welcome->FindMethod("PlayDirectionVO"), BindingArg{sceneClip}, {}});
            journal.gm->experienceRows.push_back(&row);
            rows.push_back(&row);
        }
        // A second clip, so that the lesson's voice can be told from sceneClip, which each box is
        // bound to at first.
        swimClip = h.Clip(1);
        swim = h.Asset("Swimming", swimClip);
        auto& experiences = h.Make<ScriptableExperienceHolder>("lesson/experiences");
        experiences.experiences = {swim, h.Asset("A ride", nullptr, WithPicture::No)};
        experiences.prompts = {"Who swam with you?"};
        auto& flow = h.Make<ScriptableFlow>("lesson/flow");
        // Has to equal the scene name that Journal loads, with the content at the same index of
        // the second list.
        flow.nameOfScenesInFlow = {"MyUnforgettableExperience"};
        flow.contentOfScenesInFlow = {&experiences};
        h.gm->SetSelectedFlow(&flow);
    });
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->nameLabel->text, "Swimming");
    EXPECT_EQ(rows[0]->picture->sprite, swim->imageAsset);
    EXPECT_EQ(rows[1]->nameLabel->text, "A ride");
    EXPECT_FALSE(rows[1]->picture->node().activeSelf()) << "no picture rather than another's";
    EXPECT_FALSE(rows[2]->node().activeSelf());
    EXPECT_TRUE(rows[0]->node().activeSelf());

    ASSERT_TRUE(j.h.w.Tap(j.boxes[0]->node()));
    EXPECT_EQ(j.gm->experienceBox, (std::vector<std::string>{"Swimming"}));
    // The box was bound to sceneClip, so hearing only swimClip shows that the argument of its
    // second binding was replaced, just as the first binding now passes the row's name.
    EXPECT_EQ(j.h.Sounding(2), (std::vector<const AudioClip*>{swimClip}));
    ASSERT_TRUE(j.h.w.Tap(j.boxes[1]->node()));
    EXPECT_EQ(j.gm->experienceBox, (std::vector<std::string>{"Swimming", "A ride"}));
    // A missing clip, a missing picture and an unfilled row are all accepted without an error.
    EXPECT_EQ(j.h.Errors(), 0);
}

}  // namespace
}  // namespace talvo::hands_on_test
