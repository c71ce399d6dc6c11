#pragma once

#include <cmath>

namespace lathe {

// A point or a vector in the cutting plane: x along the lathe axis, y upward, 32-bit floats.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    // Euclidean distance in single precision: the square root of dx * dx + dy * dy, in that order.
    static float Distance(Vector2 a, Vector2 b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

}  // namespace lathe
