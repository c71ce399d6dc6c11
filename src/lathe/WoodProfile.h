#pragma once

#include <cstddef>
#include <vector>

#include "lathe/Contour.h"
#include "lathe/EdgeBoxes.h"
#include "lathe/Vector2.h"

namespace lathe {

// The profile side of the workpiece: half a lengthwise section of the turned piece, below the lathe
// axis, and the cut that subtracts a chisel outline from it. The workpiece behaviour owns one of
// these and feeds it its scene position as `placement`.
//
// Profile invariants after the blank is made and after every successful cut: the first and the last
// point lie on the axis (local y = 0 within Eps) and the points between at y <= 0; x never decreases
// from one point to the next; the world copy is counter-clockwise; every coordinate is finite. An
// empty profile means everything has been cut away.
class WoodProfile {
public:
    // Size.x is half the blank's length along the axis, Size.y its radius.
    Vector2 Size{2.0f, 1.0f};
    // The workpiece's position in the cutting plane; the lathe axis is the line y = placement.y.
    Vector2 placement{};

    Contour contour;                   // current profile, local coordinates
    Contour all_contour;               // world copy of contour, counter-clockwise
    Contour all_contour_tmp;           // cut work list: kept workpiece points and crossings
    Contour contour_tmp;               // cut work list: the new profile in world coordinates
    std::vector<Contour> contour_DEL;  // pieces severed by the last successful cut, local coordinates

    // Makes `contour` the blank: (-Sx, 0), (-Sx, -Sy), (Sx, -Sy), (Sx, 0).
    void ContourWoodReset();

    // Rebuilds all_contour from contour and placement, counter-clockwise.
    void GetAllContour();

    // True when the axis-aligned bounding rectangles of a and b overlap or touch; false when either
    // contour is empty.
    static bool HasBoundsOverlap(const Contour& a, const Contour& b);

    // Subtracts the chisel outline contour_cut (world coordinates, clockwise, last point outside the
    // workpiece) from the profile. Needs GetAllContour with the current placement first. On true,
    // contour is the new profile (possibly empty) and contour_DEL holds the severed pieces; on false
    // the profile is unchanged and contour_DEL is empty. contour_cut is used up as a work list.
    bool _cut(Contour& contour_cut);

    // The profile half of one cut cycle, as the chisel drives it every physics step: GetAllContour,
    // then the bounds test, then the cut. When the cut refuses although the chisel reaches into the
    // wood, the wood outside the outline is taken from a polygon difference (ProfileDifference) and
    // goes through the cut's closing, cleanup, part-off and mend; when the chisel covers all the
    // wood, the piece is gone (an empty profile). True when wood was removed.
    bool CutCycle(Contour& contour_cut);

    // When set, a cut that leaves a neck within 0.1 of the axis (closer than the cleanup keeps points
    // apart) parts the waste beyond it off, as if it had reached the axis; off, only the axis parts off.
    bool dropThinNecks = false;

    // How many cycles have cut through the polygon difference since the workpiece was made.
    std::size_t differenceCuts = 0;

private:
    // A workpiece edge with its snapped end points, as the crossing test sees it.
    struct SnappedEdge {
        SnappedEdge(Vector2 p1_, Vector2 p2_);
        Vector2 p1, p2;  // snapped ends
        Vector2 a;       // p2 - p1
        Vector2 lo, hi;  // bounding box
        float l1;        // |a.x| + |a.y|
    };
    static bool Meet(const SnappedEdge& R, Vector2 R0, Vector2 R1, Vector2 p3, Vector2 p4, Vector2 B0,
                     Vector2 B1, Vector2& X);
    static bool Apart(const SnappedEdge& R, Vector2 p3, Vector2 p4);

    // A chisel edge as the crossing test sees it, for the edge ending at point i of the outline.
    struct ChiselEdge {
        Vector2 b;  // snapped end minus snapped start
        float bl1;  // |b.x| + |b.y|
        bool zero;  // the unsnapped ends are Equals: the edge meets nothing
    };
    // True when every chisel edge is certainly far from R's bounding box (see Apart).
    bool FarFromChisel(const SnappedEdge& R) const;
    // Rebuilds what the walk keeps about the chisel outline after it has changed.
    void ChiselChanged(const Contour& C);

    // The most crossing points the walk inserts into the chisel outline in one cut. A chisel that
    // meets the wood in a cut crosses its surface a handful of times; an outline that weaves
    // through it a thousand times is no chisel, and its cut is refused rather than let the
    // outline grow without end (each crossing splits an edge that later edges can cross again).
    static constexpr std::size_t kMaxCrossings = 1024;
    std::size_t crossings_left_ = 0;
    bool walk_overflowed_ = false;
    // Workpiece points the walk kept, and whether the walk found chisel and workpiece apart.
    std::size_t walk_kept_ = 0;
    bool walk_apart_ = false;

    // Work lists of the walk, kept alongside the chisel outline: its points snapped to the grid, its
    // edges, its snapped bounding box, and the edge boxes of the even-odd tests.
    Contour cut_round_;
    std::vector<ChiselEdge> cut_edges_;
    Vector2 cut_lo_{}, cut_hi_{};
    EdgeBoxes cut_boxes_;
    EdgeBoxes all_boxes_;

    // The outline as handed to the cycle, and the rings of the difference.
    Contour outline_;
    std::vector<Contour> rings_;
    bool CutByDifference(const Contour& outline);
    void ArrangeAlongAxis(float axisY);

    void WalkWorkpiece(Contour& C);
    void EdgeStep(Vector2 R0, Vector2 R1, Contour& C);
    void TrimChisel(Contour& C);
    void Stitch(Contour& C);
    void CloseOnAxis(float axisY);
    void Clean();
    bool Validate(const Contour& C) const;
    void DropThinNecks(float axisY);
    void PartOff(float axisY);
    void SettleOnAxis(float axisY);
    bool SeverAndSettle(float axisY);
    void Commit();
};

}  // namespace lathe
