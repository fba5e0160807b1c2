/*
 * Steps a world and checks bounds for the window shape tests.
 */
#include "support/window_shapes.h"

#include "platform/core/world.h"

namespace talvo::window_shapes {

void Step(World& world, double seconds) {
    // A part frame is dropped: 0.04 s is 2.4 frames, so 2 run.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) world.Step(kFrame);
}

bool Inside(const Rect& r, Vec2 screen) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.x + 0.5f &&
           r.y + r.height <= screen.y + 0.5f;
}

}  // namespace talvo::window_shapes
