#pragma once

#include "platform/core/component.h"

namespace talvo {

class Node;

/// Settings for a whole subtree: `alpha` multiplies the alpha of everything below it;
/// with `blocksRaycasts` off nothing below it catches the pointer; with `interactable` off
/// no widget below it takes input.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;

    /// The product of the alphas of the enabled groups on this node and above it.
    static float AlphaOf(const Node& node);
    /// False when an enabled group on this node or above it does not block raycasts.
    static bool BlocksRaycastsAt(const Node& node);
    /// False when an enabled group on this node or above it is not interactable.
    static bool InteractableAt(const Node& node);

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("blocksRaycasts", blocksRaycasts);
        v("interactable", interactable);
    }
};

}  // namespace talvo
