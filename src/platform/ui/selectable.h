#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace talvo {

/// Base of the interactive widgets. A widget takes the pointer only while `interactable`,
/// enabled, on an active node, and no canvas group above it turns interaction off. Its
/// target graphic is tinted by `disabledColor` in the draw list while it is not interactable.
class Selectable : public Component {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    /// The keyboard reading-order group: lower groups come first (FocusSystem).
    int focusOrder = 0;

    void Awake() override;

    /// Interactable, active and enabled, and allowed by every canvas group above it.
    bool IsInteractable() const;
    /// The graphic the tint applies to: `targetGraphic`, else the node's own graphic.
    Graphic* TargetGraphic() const;

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("disabledColor", disabledColor);
        v("focusOrder", focusOrder);
    }
};

}  // namespace talvo
