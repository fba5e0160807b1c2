#pragma once

#include "platform/core/math.h"

namespace talvo {

/// Eased interpolation between two values: start + (end - start) * f(t), per component.
class ExtendedLerp {
  public:
    static constexpr float kPi = 3.1415927f;

    /// f = clamp01(sin(t * pi / 2)).
    static Vec3 EaseOut(Vec3 start, Vec3 end, float t);
    /// f = clamp01(1 - cos(t * pi / 2)).
    static Vec3 EaseIn(Vec3 start, Vec3 end, float t);
    /// f = clamp01(t * t * (3 - 2t)).
    static Vec3 Smoothstep(Vec3 start, Vec3 end, float t);
    /// f = t^3 (t (6t - 15) + 10), clamped to 0..1.
    static Vec4 Smootherstep(Vec4 start, Vec4 end, float t);
    static Vec3 Smootherstep(Vec3 start, Vec3 end, float t);
    /// f = t * t * (3 - 2t), clamped to 0..1.
    static float Smoothstep(float start, float end, float t);
    /// f = t^3 (t (6t - 15) + 10), clamped to 0..1.
    static float Smootherstep(float start, float end, float t);
};

}  // namespace talvo
