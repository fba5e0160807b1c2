#pragma once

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
};

}  // namespace talvo
