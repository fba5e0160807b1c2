#pragma once

#include "platform/core/math.h"

namespace talvo {

class World;

/// The window shapes the screens must fit besides the 16:9 they are laid out for, and the
/// steps the shape tests take on a pack's world.
namespace window_shapes {

inline constexpr double kFrame = 1.0 / 60.0;

struct Shape {
    const char* name;
    Vec2 size;
};

/// 4:3, square, very wide, portrait and 21:9.
inline constexpr Shape kAll[] = {{"4:3", {1024, 768}},
                                 {"square", {900, 900}},
                                 {"very wide", {1600, 500}},
                                 {"portrait", {720, 1280}},
                                 {"21:9", {2560, 1080}}};

/// Runs `world` for `seconds` at 60 frames a second.
void Step(World& world, double seconds);
/// Whether `r` lies within a window of `screen`, with half a pixel of slack.
bool Inside(const Rect& r, Vec2 screen);

}  // namespace window_shapes

}  // namespace talvo
