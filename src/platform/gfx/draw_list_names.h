#pragma once

#include "platform/core/field.h"
#include "platform/gfx/draw_list.h"

namespace talvo {

// Authored names of the draw list's enums (kept apart so the front end needs no reflection).
TALVO_ENUM_NAMES(TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
TALVO_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360");

}  // namespace talvo
