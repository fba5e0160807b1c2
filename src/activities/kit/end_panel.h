#pragma once

#include <string>

namespace talvo {

class Node;
class World;

/// The end panel every activity shows when it is done: "Prefabs/CongratulatoryPanel" under the
/// node tagged "GameCanvas".
class EndPanel {
  public:
    /// The end guard: an object tagged "CongratulatoryPanel" exists.
    static bool Shown(World& world);
    /// Creates the panel under "GameCanvas" with its authored layout kept local; without a
    /// canvas it is placed at the top of the scene and one error line says so.
    static Node* Show(World& world);
    /// Show unless the guard finds a panel already; the panel made, or null.
    static Node* ShowOnce(World& world);
    /// Puts a copy of the template at `templatePath` (a note, see EndPanelNote) on the end
    /// panel that is shown; null, with an error line, when there is no panel or no template.
    static Node* AddNote(World& world, const std::string& templatePath);
};

}  // namespace talvo
