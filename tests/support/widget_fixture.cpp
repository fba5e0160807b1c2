/*
 * Builds input fields and dropdowns on one canvas for widget tests. Each is an image box carrying
 * the widget component, with a label stretched over it as the text it shows.
 */
#include "support/widget_fixture.h"

#include "platform/core/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/ui_scene.h"

namespace talvo {

// The canvas lives in the world of tw, so tw must stay declared before it.
WidgetFixture::WidgetFixture() : canvas(ui_scene::AddCanvas(tw.world())) {}

Text& WidgetFixture::Label(Node& parent, const std::string& name) {
    Node& n = tw->CreateNode(name, &parent);
    n.rect().anchorMin = {0, 0};
    n.rect().anchorMax = {1, 1};
    // With anchors at opposite corners, zero extra size means exactly the parent's: 400 x 80
    // inside a field.
    n.rect().sizeDelta = {0, 0};
    auto& text = n.AddComponent<Text>();
    // Lets hits fall through to the box that holds the widget.
    text.raycastTarget = false;
    return text;
}

InputField& WidgetFixture::Field(Vec2 at) {
    Image& box = ui_scene::AddImage(canvas.node(), "Field", at, {400, 80});
    auto& field = box.node().AddComponent<InputField>();
    field.textComponent = &Label(box.node(), "Text");
    return field;
}

Dropdown& WidgetFixture::DropdownAt(Vec2 at) {
    Image& box = ui_scene::AddImage(canvas.node(), "Dropdown", at, {300, 60});
    auto& dropdown = box.node().AddComponent<Dropdown>();
    dropdown.captionText = &Label(box.node(), "Label");
    return dropdown;
}

EventSystem& WidgetFixture::events() {
    return tw->System<EventSystem>();
}

}  // namespace talvo
