/*
 * Turns contour comparisons into gtest results that print the points involved. Both checks return
 * an AssertionResult, so a test wraps them in EXPECT_TRUE and the failure is reported at the
 * test's own line. The invariant check goes through the profile in its own coordinates first and
 * then tests the winding of a copy shifted by the placement. It stops at the first broken rule, so
 * a second one can hide behind the reported one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "lathe/Contour.h"
#include "lathe/Expantions.h"
#include "lathe/WoodProfile.h"

namespace lathe::testing {

inline std::string Describe(const Contour& c) {
    std::ostringstream out;
    // Nine significant digits identify a float exactly, so printed points can be pasted back into
    // a test.
    out.precision(9);
    for (const Vector2 p : c) {
        out << "(" << p.x << ", " << p.y << ") ";
    }
    return out.str();
}

// Same points in the same order, each coordinate within tol.
inline ::testing::AssertionResult ContourNear(const Contour& got, const Contour& want, float tol = 2e-6f) {
    bool same = got.size() == want.size();
    // A size mismatch leaves same false, so the loop never indexes past the shorter list.
    for (std::size_t i = 0; same && i < got.size(); ++i) {
        same = std::fabs(got[i].x - want[i].x) <= tol && std::fabs(got[i].y - want[i].y) <= tol;
    }
    if (same) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got  " << Describe(got) << "\nwant " << Describe(want);
}

// The profile invariants that must hold after the blank and after every successful cut.
inline ::testing::AssertionResult MeetsProfileInvariants(const WoodProfile& wood) {
    const Contour& c = wood.contour;
    if (c.empty()) {
        return ::testing::AssertionSuccess();
    }
    auto fail = [&](const std::string& why) {
        return ::testing::AssertionFailure() << why << ": " << Describe(c);
    };
    if (c.size() < 3) {
        return fail("fewer than three points");
    }
    for (const Vector2 p : c) {
        // Has to come before the sign test: NaN > 0 is false and would pass it.
        if (!lathe::IsFinite(p)) {
            return fail("non-finite coordinate");
        }
        if (p.y > 0.0f) {
            return fail("point above the axis");
        }
    }
    if (!Expantions::Equals(c.front().y, 0.0f) || !Expantions::Equals(c.back().y, 0.0f)) {
        return fail("end off the axis");
    }
    // Equal x is allowed, since vertical walls such as (-2, 0), (-2, -1) need it.
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (c[i].x < c[i - 1].x) {
            return fail("x decreases at " + std::to_string(i));
        }
    }
    // Built here from contour, so a stale all_contour can't sway the result.
    Contour world;
    for (const Vector2 p : c) {
        world.push_back(p + wood.placement);
    }
    if (Expantions::HasСlockwise(world)) {
        return fail("world copy reads clockwise");
    }
    return ::testing::AssertionSuccess();
}

}  // namespace lathe::testing
