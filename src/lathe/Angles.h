#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lathe/Vector2.h"

namespace lathe {

// The angle arithmetic of the lathe's meshes, fixed to the last bit so that every build makes the
// same vertices: lengths, dot products and products of coordinates in 32-bit floats; acos, cos and
// sin evaluated in double and rounded to float; angles in degrees.
class Angles {
public:
    Angles() = delete;

    static constexpr float Rad2Deg = 57.29578f;

    // The unsigned angle between a and b in degrees (0 ... 180): 0 when |a| |b| < 1e-15, otherwise
    // acos of the clamped normalised dot product times 57.29578. |a| |b| is the square root of
    // |a|^2 |b|^2. On a straight line (a and b opposite) it is 180.
    static float Between(Vector2 a, Vector2 b) {
        const float aa = a.x * a.x + a.y * a.y;
        const float bb = b.x * b.x + b.y * b.y;
        const float denominator = std::sqrt(aa * bb);
        if (denominator < 1e-15f) {
            return 0.0f;
        }
        const float dot = std::clamp((a.x * b.x + a.y * b.y) / denominator, -1.0f, 1.0f);
        return static_cast<float>(std::acos(static_cast<double>(dot))) * Rad2Deg;
    }

    // Cosine and sine of an angle given in degrees as a float, computed in double.
    static float Cos(float degrees) { return static_cast<float>(std::cos(Radians(degrees))); }
    static float Sin(float degrees) { return static_cast<float>(std::sin(Radians(degrees))); }

    // v turned counter-clockwise by `degrees` about the z axis (x right, y up).
    static Vector2 Rotate(Vector2 v, float degrees) {
        const float c = Cos(degrees);
        const float s = Sin(degrees);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }

    // v scaled to length 1; a vector of length 0.00001 or less gives the zero vector.
    static Vector2 Normalize(Vector2 v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        if (!(length > 0.00001f)) {
            return {0.0f, 0.0f};
        }
        return {v.x / length, v.y / length};
    }

private:
    static double Radians(float degrees) { return static_cast<double>(degrees) * (std::numbers::pi / 180.0); }
};

}  // namespace lathe
