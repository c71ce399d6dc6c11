/*
 * Stateless float helpers for clamping, blending and stepping; the blends, apart from
 * LerpUnclamped, hold their factor within 0..1 through Clamp01.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Small float helpers the games use.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target once it is within one step prevents overshoot: from 0 towards 1
        // with a step of 0.4 the values are 0.4, 0.8, 1.
        if (std::fabs(target - current) <= maxDelta)
            return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // Eases in and out with zero slope at both ends; t = 0.25 becomes 0.15625 and t = 0.5
        // stays 0.5.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Equal ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
};

}  // namespace engine
