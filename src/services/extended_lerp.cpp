/*
 * Blends from start to end by a curved factor: each method bends t, clamps the result to 0..1 and
 * applies it to every component. The clamp is on the factor, not on t, so callers need to keep t
 * within 0..1; Smoothstep at t = 2 gives 4 * (3 - 4) = -4, clamped to 0, which is start again.
 */
#include "services/extended_lerp.h"

#include <cmath>

namespace talvo {

namespace {

Vec3 Lerp3(Vec3 a, Vec3 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}

// The slope is zero at both ends; at t = 0.5 it gives 0.125 * (0.5 * -12 + 10) = 0.5.
float SmootherFactor(float t) {
    return t * t * t * (t * (6 * t - 15) + 10);
}

}  // namespace

Vec3 ExtendedLerp::EaseOut(Vec3 start, Vec3 end, float t) {
    return Lerp3(start, end, Clamp01(std::sin(t * kPi * 0.5f)));
}

Vec3 ExtendedLerp::EaseIn(Vec3 start, Vec3 end, float t) {
    return Lerp3(start, end, Clamp01(1 - std::cos(t * kPi * 0.5f)));
}

Vec3 ExtendedLerp::Smoothstep(Vec3 start, Vec3 end, float t) {
    return Lerp3(start, end, Clamp01(t * t * (3 - 2 * t)));
}

Vec4 ExtendedLerp::Smootherstep(Vec4 start, Vec4 end, float t) {
    float f = Clamp01(SmootherFactor(t));
    return {start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f, start.z + (end.z - start.z) * f,
            start.w + (end.w - start.w) * f};
}

Vec3 ExtendedLerp::Smootherstep(Vec3 start, Vec3 end, float t) {
    return Lerp3(start, end, Clamp01(SmootherFactor(t)));
}

float ExtendedLerp::Smoothstep(float start, float end, float t) {
    return start + (end - start) * Clamp01(t * t * (3 - 2 * t));
}

float ExtendedLerp::Smootherstep(float start, float end, float t) {
    return start + (end - start) * Clamp01(SmootherFactor(t));
}

}  // namespace talvo
