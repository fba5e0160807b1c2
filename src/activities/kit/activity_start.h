#pragma once

#include "platform/core/ref.h"

namespace talvo {

class Node;
class World;
class WelcomeManager;

/// Steps 1-3 of every activity's start sequence: find the node tagged "Fin", find the first
/// live welcome panel, hide "Fin". Either may be missing; the activity goes on without it.
struct ActivityStart {
    Ref<Node> finButton;
    Ref<WelcomeManager> welcomeManager;

    /// The full opening (find "Fin", find the welcome panel, hide "Fin").
    static ActivityStart Begin(World& world);
    /// The full opening, storing what it found in the manager's own fields.
    static void Begin(World& world, Ref<Node>& finButton, Ref<WelcomeManager>& welcomeManager);
    /// The node tagged "Fin", left as it is (for the activities that keep it as authored).
    static Ref<Node> FindFinButton(World& world);
    static void HideFinButton(const Ref<Node>& fin);
    static Ref<WelcomeManager> FindWelcomeManager(World& world);
};

}  // namespace talvo
