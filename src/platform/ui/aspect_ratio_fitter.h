#pragma once

#include "platform/core/component.h"
#include "platform/core/field.h"
#include "platform/ui/layout_hook.h"

namespace talvo {

enum class AspectMode { None, FitInParent, EnvelopeParent };
TALVO_ENUM_NAMES(AspectMode, "None", "FitInParent", "EnvelopeParent");

/// Sizes its node to `aspectRatio` (width over height) against the parent's rectangle, centred
/// on it, in the layout pass: FitInParent as large as fits inside, EnvelopeParent as small as
/// covers it (a background that reaches every window edge without being stretched).
class AspectRatioFitter : public Component, public LayoutHook {
  public:
    AspectMode aspectMode = AspectMode::EnvelopeParent;
    float aspectRatio = 16.0f / 9.0f;

    void OnLayout() override;

    template <class V>
    void Fields(V& v) {
        v("aspectMode", aspectMode);
        v("aspectRatio", aspectRatio);
    }
};

}  // namespace talvo
