/*
 * Turns a rotation back into the angles that Quaternion::Euler takes, reading x from an arcsine
 * and y and z from arctangents, with separate formulas where x is close to straight up or down.
 */
#include "engine/Quaternion.h"

namespace engine {

namespace {
// fmod keeps the sign of its input, so a negative remainder is moved up one turn: -90 becomes 270.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(x, y, z) = Ry * Rx * Rz.
    constexpr double rad2deg = 57.29577951308232;
    double sinx = 2.0 * (static_cast<double>(w) * x - static_cast<double>(y) * z);
    double ex, ey, ez;
    // Near the poles y and z turn about the same line, so z is set to 0 and y takes both:
    // Euler(90, 30, 10) comes back as (90, 20, 0).
    if (sinx >= 0.99999) {
        ex = 90.0;
        ey = std::atan2(2.0 * (x * y - w * z), 1.0 - 2.0 * (y * y + z * z)) * rad2deg;
        ez = 0.0;
    } else if (sinx <= -0.99999) {
        // At this pole the two angles add instead: Euler(-90, 30, 10) gives y = 40, and x is
        // returned as 270.
        ex = -90.0;
        ey = std::atan2(-2.0 * (x * y - w * z), 1.0 - 2.0 * (y * y + z * z)) * rad2deg;
        ez = 0.0;
    } else {
        ex = std::asin(sinx) * rad2deg;
        ey = std::atan2(2.0 * (static_cast<double>(w) * y + static_cast<double>(x) * z),
                        1.0 - 2.0 * (static_cast<double>(x) * x + static_cast<double>(y) * y)) *
             rad2deg;
        ez = std::atan2(2.0 * (static_cast<double>(w) * z + static_cast<double>(x) * y),
                        1.0 - 2.0 * (static_cast<double>(x) * x + static_cast<double>(z) * z)) *
             rad2deg;
    }
    return {Wrap360(static_cast<float>(ex)), Wrap360(static_cast<float>(ey)),
            Wrap360(static_cast<float>(ez))};
}

}  // namespace engine
