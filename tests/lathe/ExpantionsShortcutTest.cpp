// The geometry helpers skip work whose answer is certain (far points, far segments). These tests
// hold them against the plain formulas, computed the long way, on random and on nearly degenerate
// input: every answer must be the same, bit for bit.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "lathe/ChiselDrag.h"
#include "lathe/Expantions.h"

namespace lathe {
namespace {

using testing::SplitMix;

// ---- the formulas as written, without shortcuts ----

float PlainDistance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

float PlainRound(float f) {
    const float q = f / Expantions::Eps;
    // The negated less-than also catches NaN, which fails the comparison and comes back unchanged,
    // like infinities and quotients int32 cannot hold. With Eps at 1e-6 the limit lies near
    // 2147.48: 2000.1 is snapped, 3000 is returned as it is.
    if (!(std::fabs(q) < 2147483648.0f)) {
        return f;
    }
    // nearbyint sends halves to the even neighbour in the default rounding mode, so 2.5 steps
    // become 2. The integer also drops the sign of zero: -0.3 steps round to -0.0, then 0, and the
    // result is +0.0.
    return static_cast<float>(static_cast<std::int32_t>(std::nearbyint(q))) * Expantions::Eps;
}

bool PlainEquals(Vector2 a, Vector2 b) {
    return PlainDistance(a, b) <= Expantions::Eps;
}

bool PlainLies(Vector2 s, Vector2 e, Vector2 p) {
    // Compares the way over p with the direct one. For s (0, 0), e (2, 0) and p (1, 0.01) both
    // legs are about 1.00005 long, the detour is 1e-4 and p is off the segment. Keep the order of
    // the subtractions: float rounding depends on it.
    return std::fabs((PlainDistance(s, e) - PlainDistance(s, p)) - PlainDistance(e, p)) <= Expantions::Eps;
}

Vector3 PlainIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    p1 = {PlainRound(p1.x), PlainRound(p1.y)};
    p2 = {PlainRound(p2.x), PlainRound(p2.y)};
    p3 = {PlainRound(p3.x), PlainRound(p3.y)};
    p4 = {PlainRound(p4.x), PlainRound(p4.y)};
    // d is the cross product of the two directions; ua and ub are the positions along them, ends
    // included. For (0, 0)-(2, 2) and (0, 2)-(2, 0), d is -8 and both positions are -4 / -8 = 0.5,
    // giving (1, 1). A z of 0 marks a hit, -1 a miss.
    const float d = (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x);
    if (d == 0.0f) {
        return {0, 0, -1};
    }
    const float ua = ((p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y)) / d;
    if (ua < 0.0f || ua > 1.0f) {
        return {0, 0, -1};
    }
    const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / d;
    if (ub < 0.0f || ub > 1.0f) {
        return {0, 0, -1};
    }
    return {p1.x + (p2.x - p1.x) * ua, p1.y + (p2.y - p1.y) * ua, 0};
}

bool PlainCross(Vector2 r0, Vector2 r1, Vector2 b0, Vector2 b1, Vector2& x) {
    if (PlainEquals(r0, r1) || PlainEquals(b0, b1)) {
        return false;
    }
    const Vector3 i = PlainIntersection(r0, r1, b0, b1);
    if (i.z == 0.0f) {
        x = {i.x, i.y};
        return true;
    }
    // Catches collinear overlaps and ends that touch only within the length tolerance. The order
    // decides which point is reported: for (0, 0)-(2, 0) and (1, 0)-(3, 0), b0 = (1, 0) wins over
    // r1 = (2, 0). Without a hit x keeps the caller's value.
    for (const auto& [s, e, p] :
         {std::tuple{r0, r1, b0}, std::tuple{r0, r1, b1}, std::tuple{b0, b1, r0}, std::tuple{b0, b1, r1}}) {
        if (PlainLies(s, e, p)) {
            x = p;
            return true;
        }
    }
    return false;
}

bool PlainInside(Vector2 p, const Contour& c, bool isCross) {
    if (c.empty()) {
        return false;
    }
    int count = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vector2 vj = c[i == 0 ? c.size() - 1 : i - 1];
        const Vector2 vi = c[i];
        // An edge touching p settles the answer at once, whatever has been counted so far; isCross
        // says whether the outline itself belongs to the inside.
        if (PlainEquals(p, vj) || PlainEquals(p, vi) || PlainLies(vj, vi, p)) {
            return isCross;
        }
        const Vector2 a = vj - p;
        const Vector2 b = vi - p;
        const float cr = a.x * (b.y - a.y) - a.y * (b.x - a.x);
        // Counts the edges met by a ray from p towards smaller x. The half-open y test makes a
        // passage through a vertex count once and a horizontal edge not at all. In the box (-2,
        // 0), (-2, -1), (2, -1), (2, 0), the point (0, -0.5) meets only the edge at x = -2: count
        // 1, inside.
        if ((vj.y < p.y && vi.y >= p.y && cr <= 0) || (vj.y >= p.y && vi.y < p.y && cr >= 0)) {
            ++count;
        }
    }
    return count % 2 == 1;
}

// ---- inputs: random points, many of them on or near each other's lines ----

class Points {
public:
    explicit Points(std::uint64_t seed) : rng_(seed) {}

    Vector2 Any(float scale) {
        switch (rng_.Below(8)) {
            case 0:  // on the grid
                return Expantions::Round(Vector2{rng_.Uniform(-scale, scale), rng_.Uniform(-scale, scale)});
            case 1:  // tiny coordinates
                return {rng_.Uniform(-1e-5f, 1e-5f), rng_.Uniform(-1e-5f, 1e-5f)};
            default:
                return {rng_.Uniform(-scale, scale), rng_.Uniform(-scale, scale)};
        }
    }

    // A point on, near or just off the segment s-e (or its extension), or next to an end.
    Vector2 Near(Vector2 s, Vector2 e) {
        const float t = rng_.Below(4) == 0 ? (rng_.Below(2) == 0 ? 0.0f : 1.0f) : rng_.Uniform(-0.2f, 1.2f);
        Vector2 p{s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t};
        // The offsets lie on both sides of Eps and reach past the sideways slack of the length
        // test, so that points fall close to where the answers flip.
        const float off[] = {0.0f, 1e-7f, 1e-6f, 3e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f, 3e-2f, 0.1f};
        const float o = off[rng_.Below(10)];
        return {p.x + rng_.Uniform(-o, o), p.y + rng_.Uniform(-o, o)};
    }

    // Returned by reference, so that draws made by a test advance the same sequence as Any and
    // Near; a copy would repeat numbers.
    SplitMix& Rng() { return rng_; }

private:
    SplitMix rng_;
};

TEST(ExpantionsShortcuts, RoundMatchesNearestEvenConversion) {
    SplitMix rng(11);
    for (int i = 0; i < 200000; ++i) {
        const std::uint32_t bits = static_cast<std::uint32_t>(rng.Next());
        float f = std::bit_cast<float>(bits);
        if (i % 2 == 0) {  // half of them in the game's range, including exact halves of a step
            f = i % 4 == 0 ? rng.Uniform(-5.0f, 5.0f)
                           : (static_cast<float>(rng.Below(20001)) - 10000.0f + 0.5f) * Expantions::Eps;
        }
        const float want = PlainRound(f);
        const float got = Expantions::Round(f);
        // Compares bits because == takes -0.0 and +0.0 as equal. A NaN never equals itself, so any
        // NaN is accepted for a NaN.
        ASSERT_TRUE(std::bit_cast<std::uint32_t>(want) == std::bit_cast<std::uint32_t>(got) ||
                    (std::isnan(want) && std::isnan(got)))
            << f;
    }
}

TEST(ExpantionsShortcuts, PredicatesMatchThePlainFormulas) {
    // At 3000 many coordinates lie beyond the range Round can snap, so snapped and unsnapped
    // points meet in one segment pair; at 1e-4 a whole segment spans only a few hundred grid steps
    // at the most.
    for (const float scale : {1e-4f, 0.05f, 3.0f, 40.0f, 3000.0f}) {
        Points pts(static_cast<std::uint64_t>(scale * 1000) + 5);
        for (int i = 0; i < 60000; ++i) {
            const Vector2 s = pts.Any(scale);
            // Near(s, s) has no direction to follow and lands on or beside s, which yields the
            // zero-length and almost zero-length segments that GetCross must turn down.
            const Vector2 e = pts.Rng().Below(10) == 0 ? pts.Near(s, s) : pts.Any(scale);
            const Vector2 p = pts.Rng().Below(3) == 0 ? pts.Any(scale) : pts.Near(s, e);
            const Vector2 q = pts.Rng().Below(3) == 0 ? pts.Any(scale) : pts.Near(s, e);
            ASSERT_EQ(Expantions::Equals(s, p), PlainEquals(s, p));
            ASSERT_EQ(Expantions::HasPointLies(s, e, p), PlainLies(s, e, p))
                << s.x << "," << s.y << " " << e.x << "," << e.y << " " << p.x << "," << p.y;
            ASSERT_EQ(Expantions::getPointOfIntersection(s, e, p, q), PlainIntersection(s, e, p, q));
            // Both start from the same marker value, so a GetCross that returns false but still
            // writes its output shows up in the last comparison.
            Vector2 got{7, 7};
            Vector2 want{7, 7};
            ASSERT_EQ(Expantions::GetCross(s, e, p, q, got), PlainCross(s, e, p, q, want));
            ASSERT_EQ(got, want);
        }
    }
}

TEST(ExpantionsShortcuts, InsideTestMatchesThePlainFormula) {
    Points pts(99);
    for (int round = 0; round < 300; ++round) {
        const float scale = round % 3 == 0 ? 0.05f : 3.0f;
        Contour c;
        const int n = 3 + static_cast<int>(pts.Rng().Below(40));
        for (int i = 0; i < n; ++i) {
            // The check on i comes first because back() and front() need a point in the list. The
            // outlines may cross themselves; the even-odd count still has one answer for them.
            c.push_back(i > 0 && pts.Rng().Below(4) == 0 ? pts.Near(c.back(), c.front()) : pts.Any(scale));
        }
        for (int k = 0; k < 200; ++k) {
            const std::size_t i = pts.Rng().Below(static_cast<std::uint32_t>(n));
            const Vector2 p =
                pts.Rng().Below(3) == 0 ? pts.Any(scale) : pts.Near(c[i], c[(i + 1) % c.size()]);
            for (const bool isCross : {false, true}) {
                ASSERT_EQ(Expantions::HasIntersections(p, c, isCross), PlainInside(p, c, isCross));
            }
        }
    }
}

}  // namespace
}  // namespace lathe
