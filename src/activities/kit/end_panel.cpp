/*
 * Finds and creates the end panel through scene tags and keeps no state of its own. The object
 * tagged as the panel is the only guard, so ShowOnce depends on that lookup, and AddNote works
 * only after a panel is in the scene.
 */
#include "activities/kit/end_panel.h"

#include "platform/core/node.h"
#include "platform/core/world.h"

namespace talvo {

bool EndPanel::Shown(World& world) {
    return world.FindWithTag("CongratulatoryPanel") != nullptr;
}

Node* EndPanel::Show(World& world) {
    Node* canvas = world.FindWithTag("GameCanvas");
    if (!canvas) world.log().Error("No GameCanvas for the end panel: it is placed at the top of the scene");
    return world.Instantiate("Prefabs/CongratulatoryPanel", canvas, Placement::KeepLocalPosition);
}

Node* EndPanel::AddNote(World& world, const std::string& templatePath) {
    Node* panel = world.FindWithTag("CongratulatoryPanel");
    if (!panel) {
        world.log().Error("No end panel for the note '" + templatePath + "'");
        return nullptr;
    }
    // The note becomes a child of the panel that was found.
    Node* note = world.Instantiate(templatePath, panel);
    if (!note) world.log().Error("No template '" + templatePath + "' for the end panel's note");
    return note;
}

Node* EndPanel::ShowOnce(World& world) {
    return Shown(world) ? nullptr : Show(world);
}

}  // namespace talvo
