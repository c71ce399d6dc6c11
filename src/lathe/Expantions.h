#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "lathe/Contour.h"
#include "lathe/Vector2.h"
#include "lathe/Vector3.h"

namespace lathe {

// Plane geometry of the lathe: grid snapping, tolerant equality, orientation, on-segment and
// in-contour tests, segment crossings. Everything is computed in 32-bit floats in exactly the order
// written here (the tolerance is only a few units in the last place, so wider arithmetic or a
// reordered formula changes which points count as equal). Pure functions of their arguments.
class Expantions {
public:
    Expantions() = delete;

    // The single-precision value nearest to 1e-6: tolerance of every equality test, grid step of Round.
    static constexpr float Eps = __builtin_bit_cast(float, std::uint32_t{0x358637BDu});

    // Snaps a coordinate to the Eps grid, ties to the even grid point. Coordinates whose quotient
    // does not fit a 32-bit integer (about 2147 units and beyond) are far coarser than the grid
    // already and come back unchanged, and so does a value that is not a number.
    static float Round(float f) {
        const float q = f / Eps;
        if (!(std::fabs(q) < 2147483648.0f)) {
            return f;
        }
        return NearestEven(q) * Eps;
    }

    // q rounded to the nearest integer, a tie going to the even neighbour, for |q| < 2^31. Adding
    // and taking away 2^23 leaves the float grid with a step of exactly 1, so the hardware's own
    // round-to-nearest-even does the work; above 2^23 every float is an integer already. The same
    // value as converting to a 32-bit integer with ties to even and back, without a library call.
    static float NearestEven(float q) {
        constexpr float kTwo23 = 8388608.0f;
        if (q >= 0.0f) {
            return q < kTwo23 ? (q + kTwo23) - kTwo23 : q;
        }
        return q > -kTwo23 ? (q - kTwo23) + kTwo23 : q;
    }

    static Vector2 Round(Vector2 f) { return {Round(f.x), Round(f.y)}; }

    // True when the contour turns clockwise (x right, y up). Only the turn at the leftmost point
    // decides (the earliest one among equal x); empty lists, one or two points and a collinear turn
    // give false.
    static bool HasСlockwise(const Contour& con) {
        if (con.empty()) {
            return false;
        }
        std::size_t i = 0;
        for (std::size_t k = 1; k < con.size(); ++k) {
            if (con[k].x < con[i].x) {
                i = k;
            }
        }
        const std::size_t prev = i == 0 ? con.size() - 1 : i - 1;
        const std::size_t next = i == con.size() - 1 ? 0 : i + 1;
        const Vector2 P = con[prev];
        const Vector2 C = con[i];
        const Vector2 N = con[next];
        return (P.x - C.x) * (N.y - C.y) - (P.y - C.y) * (N.x - C.x) > 0.0f;
    }

    // True when `point` lies on the segment point_start-point_end, judged by lengths: the detour
    // through the point may exceed the segment's length by Eps at most. Across a long segment the
    // tolerance is therefore much wider than Eps.
    static bool HasPointLies(Vector2 point_start, Vector2 point_end, Vector2 point) {
        if (FarFromSegment(point_start, point_end, point)) {
            return false;
        }
        const float d_se = Vector2::Distance(point_start, point_end);
        const float d_sp = Vector2::Distance(point_start, point);
        const float d_ep = Vector2::Distance(point_end, point);
        return std::fabs((d_se - d_sp) - d_ep) <= Eps;
    }

    // True only when `point` is certainly not on the segment s-e nor within Eps of either end: it
    // lies outside the segment's bounding box by more than G = 0.01 x max(1, |dx| + |dy|). A point
    // that far from a segment of length L makes a detour of at least 2G^2 / (L + G), which is more
    // than a hundred times Eps plus the rounding of the three distances, so HasPointLies and Equals
    // would answer false. Anything not finite is never called far.
    static bool FarFromSegment(Vector2 s, Vector2 e, Vector2 point) {
        const float loX = s.x < e.x ? s.x : e.x;
        const float hiX = s.x < e.x ? e.x : s.x;
        const float loY = s.y < e.y ? s.y : e.y;
        const float hiY = s.y < e.y ? e.y : s.y;
        const float l1 = (hiX - loX) + (hiY - loY);
        const float G = 0.01f * (l1 > 1.0f ? l1 : 1.0f);
        return point.x < loX - G || point.x > hiX + G || point.y < loY - G || point.y > hiY + G;
    }

    // Crossing of segment _p1-_p2 with segment _p3-_p4, computed from the snapped points. Returns
    // (x, y, 0) for a crossing (segment ends included) and (0, 0, -1) for none, parallel or collinear.
    static Vector3 getPointOfIntersection(Vector2 _p1, Vector2 _p2, Vector2 _p3, Vector2 _p4) {
        return IntersectSnapped(Round(_p1), Round(_p2), Round(_p3), Round(_p4));
    }

    // The crossing test on points that are already snapped to the grid.
    static Vector3 IntersectSnapped(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
        const float d = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
        if (d == 0.0f) {
            return {0.0f, 0.0f, -1.0f};
        }
        const float ua = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / d;
        if (ua < 0.0f || ua > 1.0f) {
            return {0.0f, 0.0f, -1.0f};
        }
        const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / d;
        if (ub < 0.0f || ub > 1.0f) {
            return {0.0f, 0.0f, -1.0f};
        }
        return {p1.x + (p2.x - p1.x) * ua, p1.y + (p2.y - p1.y) * ua, 0.0f};
    }

    static bool Equals(Vector2 A, Vector2 B) {
        // Points more than 2 Eps apart along one axis are more than Eps apart whatever the rounding.
        const float dx = A.x - B.x;
        const float dy = A.y - B.y;
        if (std::fabs(dx) > 2.0f * Eps || std::fabs(dy) > 2.0f * Eps) {
            return false;
        }
        return Vector2::Distance(A, B) <= Eps;
    }

    static bool Equals(float A, float B) { return std::fabs(A - B) <= Eps; }

    // Even-odd test with a ray toward -x: true for a point inside the contour. A point within Eps of
    // a vertex or on an edge gives isCross as soon as that vertex or edge is visited.
    static bool HasIntersections(Vector2 point, const Contour& contour, bool isCross) {
        const std::size_t n = contour.size();
        if (n == 0) {
            return false;
        }
        bool odd = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 vj = contour[i == 0 ? n - 1 : i - 1];
            const Vector2 vi = contour[i];
            if (!FarFromSegment(vj, vi, point) &&
                (Equals(point, vj) || Equals(point, vi) || HasPointLies(vj, vi, point))) {
                return isCross;
            }
            if (FlipsParity(vj, vi, point)) {
                odd = !odd;
            }
        }
        return odd;
    }

    // One edge's share of the even-odd test: true when edge vj-vi crosses the ray from `point` toward
    // -x (an edge with both ends on one side of the ray never counts).
    static bool FlipsParity(Vector2 vj, Vector2 vi, Vector2 point) {
        const bool jBelow = vj.y < point.y;
        const bool iBelow = vi.y < point.y;
        if (jBelow == iBelow) {
            return false;
        }
        const Vector2 a = vj - point;
        const Vector2 b = vi - point;
        const float c = a.x * (b.y - a.y) - a.y * (b.x - a.x);
        return (jBelow && c <= 0.0f) || (iBelow && c >= 0.0f);
    }

    // Where segments pR0-pR1 and pB0-pB1 meet: a proper crossing first, else the first end point of
    // pB0, pB1, pR0, pR1 that lies on the other segment. crossP is written only when they meet.
    static bool GetCross(Vector2 pR0, Vector2 pR1, Vector2 pB0, Vector2 pB1, Vector2& crossP) {
        if (Equals(pR0, pR1) || Equals(pB0, pB1)) {
            return false;
        }
        const Vector3 X = getPointOfIntersection(pR0, pR1, pB0, pB1);
        if (X.z == 0.0f) {
            crossP = {X.x, X.y};
            return true;
        }
        return TouchingEnd(pR0, pR1, pB0, pB1, crossP);
    }

    // The end-point part of GetCross, for segments that have no proper crossing.
    static bool TouchingEnd(Vector2 pR0, Vector2 pR1, Vector2 pB0, Vector2 pB1, Vector2& crossP) {
        if (HasPointLies(pR0, pR1, pB0)) {
            crossP = pB0;
        } else if (HasPointLies(pR0, pR1, pB1)) {
            crossP = pB1;
        } else if (HasPointLies(pB0, pB1, pR0)) {
            crossP = pR0;
        } else if (HasPointLies(pB0, pB1, pR1)) {
            crossP = pR1;
        } else {
            return false;
        }
        return true;
    }

    // Index of the first point of the contour equal to `point`, or -1.
    static int GetIndex(Vector2 point, const Contour& contour) {
        for (std::size_t k = 0; k < contour.size(); ++k) {
            if (Equals(point, contour[k])) {
                return static_cast<int>(k);
            }
        }
        return -1;
    }
};

}  // namespace lathe
