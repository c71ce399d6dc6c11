#include "lathe/Expantions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lathe {
namespace {

const Contour kBlank{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}};

TEST(Expantions, EpsIsTheFloatNearestOneMillionth) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Expantions::Eps), 0x358637BDu);
    EXPECT_EQ(Expantions::Eps, 1e-6f);
}

TEST(Expantions, RoundSnapsToTheGridWithTiesToEven) {
    struct Case {
        float in;
        float out;
    };
    const float e = Expantions::Eps;
    const Case cases[] = {
        {1e-7f, 0.0f},         {5e-7f, 0.0f},             // quotient 0.5 goes to 0
        {1.5e-6f, 2.0f * e},                              // 1.5 goes to 2
        {2.5e-6f, 2.0f * e},                              // 2.5 goes to 2
        {-2.5e-6f, -2.0f * e}, {0.3f, 0.3f},              // lands on the float nearest 0.3
        {-1.0f, -1.0f},        {1e-6f * 4.6f, 5.0f * e},  // just above half a step goes up
        {3000.0f, 3000.0f},                               // beyond the int32 range: unchanged
        {-1e30f, -1e30f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Expantions::Round(c.in), c.out) << "Round(" << c.in << ")";
    }
    EXPECT_EQ(Expantions::Round(Vector2{1e-7f, 0.3f}), (Vector2{0.0f, 0.3f}));
    // Below 2^31 grid steps the coordinate is still snapped; non-finite values pass through.
    EXPECT_NEAR(Expantions::Round(2000.1f), 2000.1f, 2.5e-4f);
    EXPECT_EQ(Expantions::Round(-2200.0f), -2200.0f);
    EXPECT_TRUE(std::isnan(Expantions::Round(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(Expantions::Round(std::numeric_limits<float>::infinity()),
              std::numeric_limits<float>::infinity());
}

TEST(Expantions, ClockwiseIsJudgedAtTheEarliestLeftmostPoint) {
    EXPECT_FALSE(Expantions::HasСlockwise(kBlank));
    EXPECT_TRUE(Expantions::HasСlockwise(Contour{{2, 0}, {2, -1}, {-2, -1}, {-2, 0}}));
    // Ties on the smallest x: the earliest index is the pivot. (-2, 0) turns counter-clockwise here,
    // (-2, -2) clockwise; rotating the list so that (-2, -2) comes first flips the answer.
    EXPECT_FALSE(Expantions::HasСlockwise(Contour{{-2, 0}, {0, -1}, {-2, -2}, {0, 0}}));
    EXPECT_TRUE(Expantions::HasСlockwise(Contour{{-2, -2}, {0, 0}, {-2, 0}, {0, -1}}));
    EXPECT_TRUE(Expantions::HasСlockwise(Contour{{-2, -1}, {-2, 0}, {2, 0}, {2, -1}}));
    // Only the leftmost turn counts, so a profile starting (x, 0), (x, +1.5e-4) reads clockwise.
    EXPECT_TRUE(Expantions::HasСlockwise(Contour{{-1, 0}, {-1, 1.5e-4f}, {0, -1}, {2, -1}, {2, 0}}));
    EXPECT_FALSE(Expantions::HasСlockwise(Contour{}));
    EXPECT_FALSE(Expantions::HasСlockwise(Contour{{0, 0}}));
    EXPECT_FALSE(Expantions::HasСlockwise(Contour{{0, 0}, {1, 1}}));
    EXPECT_FALSE(Expantions::HasСlockwise(Contour{{0, 0}, {1, 1}, {2, 2}}));
}

TEST(Expantions, PointLiesOnASegmentWithALengthTolerance) {
    struct Case {
        Vector2 p;
        bool lies;
    };
    const Case cases[] = {
        {{0, 0}, true},     {{2, 0}, true},       {{1, 0}, true},
        {{1, 1e-4f}, true}, {{1, 1e-3f}, true},   {{1, 1e-2f}, false},
        {{3, 0}, false},    {{-1e-5f, 0}, false}, {{2.00001f, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Expantions::HasPointLies({0, 0}, {2, 0}, c.p), c.lies) << c.p.x << ", " << c.p.y;
    }
}

TEST(Expantions, SegmentIntersection) {
    struct Case {
        Vector2 p1, p2, p3, p4;
        Vector3 result;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1, 0}},
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 0, 0}},      // touching at an end counts
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0, -1}},     // parallel
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, {0, 0, -1}},     // collinear
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, {0, 0, -1}},    // the lines cross beyond the first segment
        {{0, 0}, {2, 0}, {1, 1}, {1, 0.5f}, {0, 0, -1}},  // ... beyond the second one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Expantions::getPointOfIntersection(c.p1, c.p2, c.p3, c.p4), c.result);
    }
    // The points are snapped first: a wobble below half a grid step changes nothing.
    EXPECT_EQ(Expantions::getPointOfIntersection({0, 4e-7f}, {2, 2}, {0, 2}, {2, -4e-7f}),
              (Vector3{1, 1, 0}));
}

TEST(Expantions, EqualsWithinEps) {
    EXPECT_TRUE(Expantions::Equals(Vector2{1, 1}, Vector2{1, 1.0000001f}));
    EXPECT_FALSE(Expantions::Equals(Vector2{1, 1}, Vector2{1, 1.00001f}));
    EXPECT_TRUE(Expantions::Equals(Vector2{0, 0}, Vector2{6e-7f, 6e-7f}));
    EXPECT_FALSE(Expantions::Equals(Vector2{0, 0}, Vector2{8e-7f, 8e-7f}));  // 1.13e-6 apart
    EXPECT_TRUE(Expantions::Equals(0.5f, 0.5000009f));
    EXPECT_FALSE(Expantions::Equals(0.5f, 0.500002f));
}

TEST(Expantions, PointInContourEvenOdd) {
    struct Case {
        Vector2 p;
        bool isCross;
        bool inside;
    };
    const Case cases[] = {
        {{0, -0.5f}, false, true},
        {{3, -0.5f}, false, false},
        {{-2, -0.5f}, false, false},
        {{-2, -0.5f}, true, true},
        {{-2, -1}, true, true},
        {{0, 0}, false, false},
        {{0, -1}, true, true},
        {{0, -1.5f}, true, false},
        {{-3, -1}, false, false},
        {{1.99f, -0.99f}, false, true},
        // On the level of the horizontal edges, left of the box: the ray grazes them, no crossing.
        {{-3, 0}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Expantions::HasIntersections(c.p, kBlank, c.isCross), c.inside)
            << c.p.x << ", " << c.p.y << " isCross " << c.isCross;
    }
    EXPECT_FALSE(Expantions::HasIntersections({0, 0}, Contour{}, true));
    // A ray through a vertex where the contour crosses counts it once.
    const Contour diamond{{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    EXPECT_TRUE(Expantions::HasIntersections({0.5f, 0}, diamond, false));
    EXPECT_FALSE(Expantions::HasIntersections({1.5f, 1}, diamond, false));
    EXPECT_FALSE(Expantions::HasIntersections({2, 0}, diamond, false));
}

TEST(Expantions, GetCrossPrefersAProperCrossingThenTouchingEnds) {
    Vector2 X{7, 7};
    EXPECT_TRUE(Expantions::GetCross({0, 0}, {2, 2}, {0, 2}, {2, 0}, X));
    EXPECT_EQ(X, (Vector2{1, 1}));

    // Collinear overlap: pB0 lies on the first segment.
    X = {7, 7};
    EXPECT_TRUE(Expantions::GetCross({0, 0}, {2, 0}, {1, 0}, {3, 0}, X));
    EXPECT_EQ(X, (Vector2{1, 0}));
    // ... and with the roles swapped, pB1 lies on it.
    EXPECT_TRUE(Expantions::GetCross({1, 0}, {3, 0}, {-1, 0}, {2, 0}, X));
    EXPECT_EQ(X, (Vector2{2, 0}));
    // Only the first segment's start lies on the second one.
    EXPECT_TRUE(Expantions::GetCross({1, 0}, {1.5f, 0}, {0, 0}, {2, 0}, X));
    EXPECT_EQ(X, (Vector2{1, 0}));

    // Zero-length segments meet nothing, and crossP keeps the caller's value.
    X = {7, 7};
    EXPECT_FALSE(Expantions::GetCross({1, 1}, {1, 1}, {0, 0}, {2, 2}, X));
    EXPECT_FALSE(Expantions::GetCross({0, 0}, {2, 2}, {1, 1}, {1, 1.0000001f}, X));
    EXPECT_FALSE(Expantions::GetCross({0, 0}, {1, 0}, {0, 1}, {1, 1}, X));
    EXPECT_EQ(X, (Vector2{7, 7}));
}

TEST(Expantions, GetIndexFindsTheFirstEqualPoint) {
    const Contour c{{0, 0}, {1, 1}, {2, 2}, {1, 1}};
    EXPECT_EQ(Expantions::GetIndex({1, 1}, c), 1);
    EXPECT_EQ(Expantions::GetIndex({2, 2.0000001f}, c), 2);
    EXPECT_EQ(Expantions::GetIndex({2, 2.00001f}, c), -1);
    EXPECT_EQ(Expantions::GetIndex({0, 0}, Contour{}), -1);
}

}  // namespace
}  // namespace lathe
