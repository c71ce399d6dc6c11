#pragma once

#include <vector>

#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace lathe {

// The wood outside a chisel outline, from a general polygon difference (Boost.Geometry, in double
// precision). The cut cycle turns to it when the workpiece walk refuses a cut although the chisel
// reaches into the wood: with the chisel's sides a hair outside the walls of its own pocket the walk
// loses the crossings and would rebuild the uncut piece. Both contours are in world coordinates;
// the wood counter-clockwise, the outline clockwise, as the cut takes them.
class ProfileDifference {
public:
    ProfileDifference() = delete;

    // How deep a chisel must reach into the wood, in world units, before it counts as cutting rather
    // than touching: far above the rounding of coordinates of a few units (about 1e-6), far below
    // anything a player can see (a pixel of the piece is about 0.01 at phone size).
    static constexpr float kReachTolerance = 1e-4f;

    // True when the outline reaches into the wood: a point of the outline lies inside the wood
    // farther than kReachTolerance from the wood's edges, or a stretch of the wood's boundary lies
    // inside the outline that far from the outline's edges (the outline covers a corner or all of
    // the wood without a point of its own inside).
    static bool ReachesInto(const Contour& wood, const Contour& outline);

    // True when `point` lies inside `contour` (even-odd) farther than `depth` from all its edges.
    static bool DeepInside(Vector2 point, const Contour& contour, float depth);

    // The wood outside the outline as counter-clockwise rings (outer boundaries; a hole, which only
    // an outline lying wholly inside the wood makes, is left out), every point snapped to the 1e-6
    // grid. No rings when the outline covers all of the wood. False when either contour is no
    // simple polygon the difference can take.
    static bool Subtract(const Contour& wood, const Contour& outline, std::vector<Contour>& rings);
};

}  // namespace lathe
