#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "lathe/Contour.h"
#include "lathe/Expantions.h"
#include "lathe/WoodProfile.h"

namespace lathe::testing {

// A small, portable random source (splitmix64), so drags replay identically everywhere.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [lo, hi), on a 2^-24 grid of the unit interval.
    float Uniform(float lo, float hi) {
        const float u = static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
        return lo + (hi - lo) * u;
    }
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }

private:
    std::uint64_t state_;
};

// Chisel tips as a chisel body (half width 0.5, height 2) carries them, in the body's frame.
inline std::vector<Contour> ChiselTips() {
    Contour round;
    for (int k = 0; k <= 8; ++k) {
        const float a = 3.14159265f * static_cast<float>(8 - k) / 8.0f;
        round.push_back({0.5f * std::cos(a), 2.0f + 0.45f * std::sin(a)});
    }
    return {
        {{-0.4f, 2.2f}, {0.4f, 2.2f}},                   // flat
        {{0.0f, 2.8f}},                                  // pointed
        round,                                           // round nose
        {{-0.5f, 2.6f}, {0.5f, 2.1f}},                   // skew
        {{-0.08f, 2.9f}, {0.08f, 2.9f}},                 // parting tool
        {{-0.3f, 2.3f}, {-0.1f, 2.7f}, {0.25f, 2.25f}},  // crooked, uneven flanks
    };
}

// The chisel's cutting outline in world coordinates for a chisel whose origin is at `o`: up the
// body's left side, along the tip, down the right side; clockwise.
inline Contour ChiselOutline(const Contour& tip, Vector2 o) {
    Contour c;
    c.push_back(Vector2{-0.5f, 0.0f} + o);
    c.push_back(Vector2{-0.5f, 2.0f} + o);
    for (const Vector2 p : tip) {
        c.push_back(p + o);
    }
    c.push_back(Vector2{0.5f, 2.0f} + o);
    c.push_back(Vector2{0.5f, 0.0f} + o);
    if (!Expantions::HasСlockwise(c)) {
        std::reverse(c.begin(), c.end());
    }
    return c;
}

inline float TipHeight(const Contour& tip) {
    float top = 2.0f;
    for (const Vector2 p : tip) {
        top = std::max(top, p.y);
    }
    return top;
}

// Drags chisels over a workpiece the way the chisel control moves them: toward a snapped target at
// 0.2 units per physics step, 0.03 after a step that removed wood. Targets are random waypoints that
// reach a little beyond the axis and past both ends. `visit(wood, outline, removed, before)` runs
// after every cycle with the outline as it was handed over and the profile before the cycle.
template <typename Visit>
void DragChisels(std::uint64_t seed, Vector2 placement, int cycles, Visit&& visit) {
    SplitMix rng(seed);
    const std::vector<Contour> tips = ChiselTips();
    WoodProfile wood;
    wood.placement = placement;
    wood.ContourWoodReset();
    wood.GetAllContour();

    std::size_t tip = 0;
    Vector2 pos{placement.x, placement.y - 6.0f};  // chisel origin, well below the piece
    Vector2 target = pos;
    float speed = 0.2f;
    int sinceReset = 0;
    Contour before;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const float dx = target.x - pos.x;
        const float dy = target.y - pos.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= speed) {
            pos = target;
            // A new waypoint; now and then another chisel, now and then a fresh blank.
            if (rng.Below(6) == 0) {
                tip = rng.Below(static_cast<std::uint32_t>(tips.size()));
            }
            if (sinceReset > 600 || wood.contour.size() < 4) {
                wood.ContourWoodReset();
                sinceReset = 0;
            }
            const float top = TipHeight(tips[tip]);
            const float reach = rng.Uniform(-1.7f, 0.25f);
            target =
                Expantions::Round(Vector2{placement.x + rng.Uniform(-2.7f, 2.7f), placement.y + reach - top});
        } else {
            pos = Vector2{pos.x + dx / dist * speed, pos.y + dy / dist * speed};
        }
        const Contour outline = ChiselOutline(tips[tip], pos);
        before = wood.contour;
        Contour work = outline;
        const bool removed = wood.CutCycle(work);
        speed = removed ? 0.03f : 0.2f;
        ++sinceReset;
        visit(wood, outline, removed, before);
    }
}

}  // namespace lathe::testing
