#pragma once

#include <vector>

#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace lathe {

// How close a turned piece comes to an order's target shape. Both are radius curves along the lathe
// axis: the piece's from its profile (local coordinates, below the axis), the target's from points
// [x, radius] left to right (no radius outside its first and last point). What the piece lacks of the
// target counts over the target's area, what it has too much over the wood the blank has to lose, so
// the target itself scores 1, the untouched blank and a piece cut away to nothing 0, and a piece halfway
// from the blank to the target about one half. The cut's cleanup leaves the profile up to 0.1 off along
// the axis, so each point of the piece is measured to the nearest target radius within 0.1 either side,
// with a further 0.05 allowed across.
class ProfileMatch {
public:
    ProfileMatch() = delete;

    static constexpr float kAlongTolerance = 0.1f;
    static constexpr float kAcrossTolerance = 0.05f;
    static constexpr float kStep = 0.01f;

    // The piece's radius at x: the farthest point below the axis of the profile's edges over x (0 off
    // the piece).
    static float PieceRadius(const Contour& profile, float x);
    // The target's radius at x, linear between its points, 0 outside them.
    static float TargetRadius(const std::vector<Vector2>& target, float x);
    // 0 ... 1, over the blank of half length blank.x and radius blank.y.
    static float Score(const Contour& profile, const std::vector<Vector2>& target, Vector2 blank);
    // The stars earned by `score`: how many of the rising thresholds it reaches.
    static int Stars(float score, const std::vector<float>& thresholds);
};

}  // namespace lathe
