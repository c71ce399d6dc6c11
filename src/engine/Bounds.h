/*
 * An axis-aligned box held as centre and half size; its corners are worked out on demand, and
 * growing the box goes through them and back.
 */
#pragma once

#include <algorithm>

#include "engine/Vector3.h"

namespace engine {

// An axis-aligned box: its centre and half its size.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    // Takes the full size, so a size of 4 is stored as an extent of 2.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    // For a box from x = -1 to 1, a point at x = 3 gives centre 1 and extent 2.
    void Encapsulate(Vector3 p) {
        Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
