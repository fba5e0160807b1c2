/*
 * Builds the small worlds that the script and recorder tests play in. Scene builders are
 * registered by name and run when that scene is loaded, so a new world shows nothing until a test
 * or the script runner asks for a scene. The widgets report what happens to them through log lines
 * and scene loads, which the tests then check. Positions are offsets from the centre of a canvas
 * that the tests treat as 1920 by 1080 with y upwards, so moving a widget here also changes
 * coordinates and messages written in the tests.
 */
#include "script_fixture.h"

#include <cstdio>

#include "platform/core/node.h"
#include "platform/gfx/sprite.h"
#include "platform/input/pointer_handlers.h"
#include "platform/layer/platform_types.h"
#include "platform/time/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/ui_scene.h"

namespace talvo {

namespace {

Text& AddLabel(Node& parent, const std::string& name, const std::string& text, Vec2 position = {},
               Vec2 size = {300, 100}) {
    Node& node = parent.world().CreateNode(name, &parent);
    node.rect().anchoredPosition = position;
    node.rect().sizeDelta = size;
    auto& label = node.AddComponent<Text>();
    label.text = text;
    // Lets a press on a button's text reach the image behind it. It is also why a tap on the bare
    // title hits nothing, which a test relies on.
    label.raycastTarget = false;
    return label;
}

// The label keeps its default offset, so its centre is the button's centre. The not-on failure
// case in the script tests depends on both lying at 960,440 for the start button.
Button& AddButton(Node& parent, const std::string& name, const std::string& label, Vec2 position) {
    Image& image = ui_scene::AddImage(parent, name, position, {300, 100});
    auto& button = image.node().AddComponent<Button>();
    AddLabel(image.node(), "Label", label);
    return button;
}

void BuildMenu(World& world) {
    Canvas& canvas = ui_scene::AddCanvas(world);
    Node& root = canvas.node();
    Button& start = AddButton(root, "StartButton", "Start", {0, -100});
    // The listeners run long after this function returns, so they hold the world by pointer and
    // the widgets by reference to the components themselves, not to locals of this call.
    World* w = &world;
    AddLabel(root, "Title", "Hello", {0, 300}, {800, 100});
    Node& hint = ui_scene::AddImage(root, "Hint", {0, 400}, {100, 100}).node();
    hint.SetTag("Hint");
    hint.SetActive(false);
    AddButton(root, "LockedButton", "Locked", {600, -100}).interactable = false;

    Image& fieldImage = ui_scene::AddImage(root, "NameField", {-600, -300}, {400, 80});
    auto& field = fieldImage.node().AddComponent<InputField>();
    field.textComponent = &AddLabel(fieldImage.node(), "Text", "");
    field.onValueChanged.AddListener([w, &field] { w->log().Info("Name: " + field.text); });

    Image& dropImage = ui_scene::AddImage(root, "Colour", {0, -300}, {300, 80});
    auto& dropdown = dropImage.node().AddComponent<Dropdown>();
    dropdown.options = {"Red", "Green", "Blue"};
    dropdown.captionText = &AddLabel(dropImage.node(), "Caption", "");
    dropdown.onValueChanged.AddListener(
        [w, &dropdown] { w->log().Info("Colour " + std::to_string(dropdown.value)); });

    // Centred at 960,640 and 1000 wide, the track runs from x 460 to x 1460; tests drag the handle
    // to that right end.
    Image& track = ui_scene::AddImage(root, "Volume", {0, 100}, {1000, 40});
    auto& slider = track.node().AddComponent<Slider>();
    slider.fillRect = &ui_scene::AddImage(track.node(), "Fill", {0, 0}, {0, 0}).node();
    slider.handleRect = &ui_scene::AddImage(track.node(), "Handle", {0, 0}, {30, 60}).node();
    start.onClick.AddListener([w, &slider, &field] {
        char volume[32];
        // A fixed four decimals gives the same text for the same value, so a recorded session and
        // its replay can be compared line by line.
        std::snprintf(volume, sizeof volume, "%.4f", slider.value);
        w->log().Info("Start pressed");
        w->log().Info(std::string("Volume ") + volume + ", name " + field.text);
        w->scenes().LoadAsync("Game");
    });

    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -800, -700 and -600; the last is hidden, so a count of shown stars
        // gives 2.
        Node& star =
            ui_scene::AddImage(root, "Star" + std::to_string(i), {-800.f + 100 * i, 450}, {80, 80}).node();
        star.SetTag("Star");
        if (i == 2) star.SetActive(false);
    }
}

// Goes back to the menu a little after its button is pressed.
class BackButton : public Component {
  public:
    // Needs a Button on the same node, as the result of GetComponent is used unchecked. Each click
    // starts its own routine.
    void Awake() override {
        node().GetComponent<Button>()->onClick.AddListener([this] { StartRoutine(_GoBack()); });
    }
    Routine _GoBack() {
        co_await Wait(0.5);
        node().world().scenes().LoadAsync("Menu");
    }
};

// Follows the pointer while dragged; a drag that ends without a release puts it back.
class Token : public Component, public PointerDownHandler, public DragHandler, public EndDragHandler {
  public:
    void OnPointerDown(PointerEventData&) override { home_ = node().rect().anchoredPosition; }
    // The pointer moves in screen units and the node in canvas units, so the delta is divided by
    // the scale factor: at a factor of 2, a move of 10 shifts the token by 5.
    void OnDrag(PointerEventData& data) override {
        node().rect().anchoredPosition =
            node().rect().anchoredPosition + data.delta * (1 / Canvas::Of(node())->ScaleFactor());
    }
    void OnEndDrag(PointerEventData& data) override {
        if (data.cancelled) node().rect().anchoredPosition = home_;
    }

  private:
    // Where the token stood at the last press; read only when a drag is cancelled, so a normal
    // release leaves the token where it was dropped.
    Vec2 home_;
};

// Pictures for the row of fruit; they live for the run, as a pack's do.
const Sprite kApple("pictures/apple.png", 4, 4);
const Sprite kPear("pictures/pear.png", 4, 4);

void BuildGame(World& world) {
    Canvas& canvas = ui_scene::AddCanvas(world);
    Node& row = world.CreateNode("Row", &canvas.node());
    row.rect().anchoredPosition = {0, -450};
    row.rect().sizeDelta = {600, 100};
    // Only the array of pointers is local. The images keep pointers to the sprites themselves,
    // which are at namespace scope and so stay valid after this returns.
    const Sprite* pictures[] = {&kApple, &kPear, &kApple};
    for (int i = 0; i < 3; ++i) {
        Image& fruit =
            ui_scene::AddImage(row, "Fruit" + std::to_string(i), {-200.f + 200 * i, 0}, {100, 100});
        fruit.sprite = pictures[i];
        fruit.node().SetTag("Fruit");
        if (i == 1) {
            fruit.fillAmount = 0.5f;
            fruit.color = {1, 0, 0, 1};
        }
        if (i == 2) fruit.node().SetActive(false);
    }
    AddLabel(canvas.node(), "Score", "0", {0, 300});
    Button& back = AddButton(canvas.node(), "Back", "Back", {-700, 400});
    // Added after AddButton has put the Button on the node, which BackButton::Awake looks up.
    back.node().AddComponent<BackButton>();
    ui_scene::AddImage(canvas.node(), "Box", {400, -200}, {300, 300});
    ui_scene::AddImage(canvas.node(), "Token", {-400, -200}, {100, 100}).node().AddComponent<Token>();
    world.log().Info("Game started");
}

// A name and a label a recorder must quote and escape.
void BuildSpacedScene(World& world) {
    Canvas& canvas = ui_scene::AddCanvas(world);
    World* w = &world;
    AddButton(canvas.node(), "Broken", "Two\nlines \"here\"", {0, 0}).onClick.AddListener([w] {
        w->scenes().LoadAsync("Game");
    });
    AddButton(canvas.node(), "Leave\nnow", "", {0, -300}).onClick.AddListener([w] { w->app().Quit(); });
}

}  // namespace

// Registering only ties names to builders and builds nothing. A scene left out of the build list
// can still be loaded by its name, as the tests do with "My Scene".
void RegisterFixtureScenes(World& world) {
    world.scenes().Register("Menu", BuildMenu);
    world.scenes().Register("Game", BuildGame);
    world.scenes().Register("My Scene", BuildSpacedScene);
    world.scenes().SetBuildList({"Menu", "Game"});
}

std::unique_ptr<World> MakeFixtureWorld(std::uint32_t seed) {
    WorldOptions options;
    options.seed = seed;
    auto world = std::make_unique<World>(options);
    RegisterPlatformTypes(world->types());
    RegisterFixtureScenes(*world);
    return world;
}

// The world lives only for this call, so the result must be read without it. The name given to
// Parse becomes the "t.script:LINE: " prefix of each failure.
ScriptResult RunFixtureScript(const std::string& text, ScriptHooks hooks) {
    auto world = MakeFixtureWorld();
    ScriptRunner runner(*world, std::move(hooks));
    return runner.Run(Script::Parse(text, "t.script"), "Menu");
}

Node* Named(World& world, const std::string& name) {
    Node* found = nullptr;
    world.ForEachLiveNode([&](Node& n) {
        // Inactive nodes of the same name are passed over, and returning true at the first match
        // stops the walk, so a later namesake cannot replace it.
        if (n.name() == name && n.activeInHierarchy()) found = &n;
        return found != nullptr;
    });
    return found;
}

}  // namespace talvo
