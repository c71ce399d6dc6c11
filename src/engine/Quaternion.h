/*
 * Builds rotations from an axis and angle or from Euler angles, combines them, and applies them to
 * vectors. Euler goes through AngleAxis and the product, while eulerAngles goes the other way.
 * Turning a vector assumes unit length, so a value that has drifted should pass through
 * normalized() first.
 */
#pragma once

#include <cmath>

#include "engine/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees, applied about z, then x, then y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.normalized();
        // Half the angle in radians, hence 360 rather than 180: 90 degrees gives pi/4, so w is
        // about 0.7071.
        double half = static_cast<double>(degrees) * 3.14159265358979323846 / 360.0;
        float s = static_cast<float>(std::sin(half));
        return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
    }

    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
               AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // The right-hand rotation acts first, and swapping the operands generally gives another
    // result.
    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    constexpr Vector3 operator*(Vector3 v) const {
        // v' = q v q*, expanded.
        Vector3 u{x, y, z};
        // For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0); t * w adds (1, 0, 0) and
        // the last cross product (0, 0, -1), giving (1, 0, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }

    constexpr Quaternion Inverse() const {
        // Dividing by the squared length makes this the true inverse for non-unit values too; all
        // zeros gives the identity instead of dividing by zero.
        float n = x * x + y * y + z * z + w * w;
        if (n == 0.0f)
            return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }

    Quaternion normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        if (n == 0.0f)
            return identity();
        return {x / n, y / n, z / n, w / n};
    }

    // Euler angles in degrees (0..360) that Euler() turns back into this rotation.
    Vector3 eulerAngles() const;

    // Compares components exactly, so q and -q differ although they turn a vector alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace engine
