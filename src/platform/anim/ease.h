#pragma once

#include "platform/core/field.h"

namespace talvo {

/// Easing curves of the tweens.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic
};
TALVO_ENUM_NAMES(Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
                 "InCubic", "OutCubic", "InOutCubic", "InBack", "OutBack", "InOutBack", "OutBounce",
                 "OutElastic");

/// The eased fraction for a linear fraction t in 0..1.
float Evaluate(Ease ease, float t);

}  // namespace talvo
