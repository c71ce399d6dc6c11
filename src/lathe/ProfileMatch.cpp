/*
 * Samples the turned piece and the target at the same stations along the blank and compares their
 * radii there. Score takes both radii from PieceRadius and TargetRadius, sums surplus and
 * shortfall separately, and turns the two shares into one number that Stars holds against
 * thresholds. Nothing is kept between calls.
 */
#include "lathe/ProfileMatch.h"

#include <algorithm>
#include <cmath>

namespace lathe {

// Where several edges lie over x the largest radius wins; the closing edge from last point to
// first is not looked at.
float ProfileMatch::PieceRadius(const Contour& profile, float x) {
    float r = 0.0f;
    const std::size_t n = profile.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vector2 a = profile[i], b = profile[i + 1];
        const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        if (x < lo || x > hi)
            continue;
        float y;
        if (hi - lo < 1e-6f)
            y = std::min(a.y, b.y);  // a step: its deeper end
        else
            y = a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
        r = std::max(r, -y);
    }
    return r;
}

// The points must rise in x; where two segments share x, the earlier one answers.
float ProfileMatch::TargetRadius(const std::vector<Vector2>& target, float x) {
    if (target.empty() || x < target.front().x || x > target.back().x)
        return 0.0f;
    for (std::size_t i = 0; i + 1 < target.size(); ++i) {
        const Vector2 a = target[i], b = target[i + 1];
        if (x >= a.x && x <= b.x)
            return b.x - a.x < 1e-6f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
    }
    return target.back().y;
}

float ProfileMatch::Score(const Contour& profile, const std::vector<Vector2>& target, Vector2 blank) {
    const int n = static_cast<int>(std::lround(2.0f * blank.x / kStep));
    const int window = static_cast<int>(std::lround(kAlongTolerance / kStep));
    // The clamp keeps rounding from pushing the last station past the blank's end, where the
    // target's radius would drop to 0.
    auto at = [&](int i) { return std::min(blank.x, -blank.x + kStep * static_cast<float>(i)); };
    std::vector<float> goal(static_cast<std::size_t>(n + 1));
    for (int i = 0; i <= n; ++i)
        goal[static_cast<std::size_t>(i)] = TargetRadius(target, at(i));

    double excess = 0.0, missing = 0.0, targetArea = 0.0, blankExcess = 0.0;
    for (int i = 0; i <= n; ++i) {
        float lo = goal[static_cast<std::size_t>(i)], hi = lo;
        // Near a step from 0.5 to 1.0 the window gives lo 0.5 and hi 1.0, so radii from 0.45 to
        // 1.05 cost nothing.
        for (int k = std::max(0, i - window); k <= std::min(n, i + window); ++k) {
            lo = std::min(lo, goal[static_cast<std::size_t>(k)]);
            hi = std::max(hi, goal[static_cast<std::size_t>(k)]);
        }
        const float under = lo - kAcrossTolerance, over = hi + kAcrossTolerance;
        const float r = PieceRadius(profile, at(i));
        excess += std::max(0.0f, r - over);
        missing += std::max(0.0f, under - r);
        blankExcess += std::max(0.0f, blank.y - over);
        targetArea += std::max(0.0f, under);
    }
    // Both ratios divide sums over the same stations, so the spacing cancels out. A quarter of the
    // surplus left and a tenth of the target missing score 0.65.
    double lost = 0.0;
    lost += blankExcess > 1e-9 ? excess / blankExcess : (excess > 1e-9 ? 1.0 : 0.0);
    lost += targetArea > 1e-9 ? missing / targetArea : (missing > 1e-9 ? 1.0 : 0.0);
    return static_cast<float>(std::clamp(1.0 - lost, 0.0, 1.0));
}

int ProfileMatch::Stars(float score, const std::vector<float>& thresholds) {
    int stars = 0;
    // The small margin lets a score that rounding left just under a threshold still reach it.
    for (float t : thresholds)
        if (score + 1e-6f >= t)
            ++stars;
    return stars;
}

}  // namespace lathe
