#include "lathe/WoodProfile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "lathe/CoordinateLimit.h"
#include "lathe/Expantions.h"
#include "lathe/ProfileDifference.h"

namespace lathe {

namespace {

// Proximity limit of the cleanup and of the validity test.
constexpr float kNear = 0.1f;
// How close to the axis the new surface must come for a piece to fall off.
constexpr float kAxisTolerance = 0.01f;

bool AllFinite(const Contour& c) {
    return std::all_of(c.begin(), c.end(), [](Vector2 p) { return IsFinite(p); });
}

// Every coordinate finite and within the lathe's reach (a NaN fails the comparison as well).
bool AllInRange(const Contour& c) {
    return std::all_of(c.begin(), c.end(), [](Vector2 p) {
        return std::fabs(p.x) <= kCoordinateLimit && std::fabs(p.y) <= kCoordinateLimit;
    });
}

}  // namespace

void WoodProfile::ContourWoodReset() {
    const float Sx = Size.x;
    const float Sy = Size.y;
    contour.clear();
    contour.push_back({-Sx, 0.0f});
    contour.push_back({-Sx, -Sy});
    contour.push_back({Sx, -Sy});
    contour.push_back({Sx, 0.0f});
}

void WoodProfile::GetAllContour() {
    all_contour.clear();
    for (const Vector2 p : contour) {
        all_contour.push_back(p + placement);
    }
    if (Expantions::HasСlockwise(all_contour)) {
        std::reverse(all_contour.begin(), all_contour.end());
    }
}

bool WoodProfile::HasBoundsOverlap(const Contour& a, const Contour& b) {
    if (a.empty() || b.empty()) {
        return false;
    }
    auto bounds = [](const Contour& c, Vector2& lo, Vector2& hi) {
        lo = hi = c.front();
        for (const Vector2 p : c) {
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
        }
    };
    Vector2 minA, maxA, minB, maxB;
    bounds(a, minA, maxA);
    bounds(b, minB, maxB);
    return minA.x <= maxB.x && maxA.x >= minB.x && minA.y <= maxB.y && maxA.y >= minB.y;
}

bool WoodProfile::CutCycle(Contour& contour_cut) {
    GetAllContour();
    if (all_contour.empty() || !HasBoundsOverlap(all_contour, contour_cut)) {
        return false;
    }
    outline_.assign(contour_cut.begin(), contour_cut.end());  // _cut uses up its outline
    return _cut(contour_cut) || CutByDifference(outline_);
}

// The written cut refused. When the chisel does reach into the wood (its sides a hair outside the
// walls of its own pocket make the walk lose its crossings), the wood outside the outline comes from
// the polygon difference instead and goes through the same closing, cleanup, part-off and mend, so
// the new profile keeps every invariant and severed pieces fly as after any cut.
bool WoodProfile::CutByDifference(const Contour& outline) {
    contour_tmp.clear();
    contour_DEL.clear();
    if (walk_overflowed_ || walk_apart_ || !AllInRange(all_contour) || !AllInRange(outline) ||
        !ProfileDifference::ReachesInto(all_contour, outline)) {
        return false;
    }
    if (!ProfileDifference::Subtract(all_contour, outline, rings_)) {
        return false;
    }
    const float axisY = placement.y;
    ArrangeAlongAxis(axisY);
    if (contour_tmp.empty()) {
        // The chisel covers all the wood that is left: it goes to shavings, as when a cut leaves
        // two points or fewer. Nothing flies; the piece is simply gone.
        contour.clear();
        ++differenceCuts;
        return true;
    }
    CloseOnAxis(axisY);
    Clean();
    if (contour_tmp.empty()) {
        // What the chisel leaves is thinner than the cleanup keeps: gone as well.
        contour.clear();
        ++differenceCuts;
        return true;
    }
    if (!SeverAndSettle(axisY)) {
        return false;
    }
    // Snapped and cleaned, the difference may come back to the profile as it was: nothing came off.
    const bool same = contour_DEL.empty() && contour_tmp.size() == all_contour.size() &&
                      std::equal(contour_tmp.begin(), contour_tmp.end(), all_contour.begin(),
                                 [](Vector2 a, Vector2 b) { return Expantions::Equals(a, b); });
    if (same) {
        return false;
    }
    Commit();
    ++differenceCuts;
    return true;
}

// The difference's rings as one profile in the order the walk would give it: each ring from its
// left end on the axis down, along its surface and up to its right end on the axis (its stretch
// along the axis left out), the rings from left to right. Where the chisel went through to the
// axis, two neighbouring points on the axis follow each other, and the part-off severs there. A ring
// that does not reach the axis is a loose ring of wood; it is not kept.
void WoodProfile::ArrangeAlongAxis(float axisY) {
    const float near = ProfileDifference::kReachTolerance;
    auto onAxis = [&](Vector2 p) { return std::fabs(p.y - axisY) <= near; };
    struct Span {
        float x;
        std::size_t ring, start, count;
    };
    std::vector<Span> spans;
    for (std::size_t r = 0; r < rings_.size(); ++r) {
        const Contour& ring = rings_[r];
        const std::size_t n = ring.size();
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (onAxis(ring[i]) && !onAxis(ring[(i + 1) % n]) && (best == n || ring[i].x < ring[best].x)) {
                best = i;
            }
        }
        if (best == n) {
            continue;
        }
        std::size_t count = n;
        while (count > 2 && onAxis(ring[(best + count - 1) % n]) && onAxis(ring[(best + count - 2) % n])) {
            --count;
        }
        spans.push_back({ring[best].x, r, best, count});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x < b.x; });
    for (const Span& s : spans) {
        const Contour& ring = rings_[s.ring];
        for (std::size_t k = 0; k < s.count; ++k) {
            contour_tmp.push_back(ring[(s.start + k) % ring.size()]);
        }
    }
}

bool WoodProfile::_cut(Contour& contour_cut) {
    // Stage 0: reset the work lists.
    all_contour_tmp.clear();
    contour_tmp.clear();
    contour_DEL.clear();
    walk_overflowed_ = false;
    walk_apart_ = false;

    // A chisel or a profile with a coordinate that is not finite, or beyond any lathe's reach,
    // cannot be cut sensibly.
    if (all_contour.empty() || !AllInRange(all_contour) || !AllInRange(contour_cut)) {
        return false;
    }
    const float axisY = placement.y;

    // Every loop below ends: the walk makes n + 1 edge steps, each over at most the current chisel
    // length, and the chisel grows by at most kMaxCrossings points in all; the trim, the cleanup and
    // the part-off each remove a point or advance their index in every pass; the stitch and the
    // validation run over fixed lists.
    WalkWorkpiece(contour_cut);
    if (walk_overflowed_) {
        return false;
    }
    TrimChisel(contour_cut);
    // No boundary met the other, no workpiece point lies inside the chisel and no chisel point
    // inside or on the workpiece: the two lie apart, and a refusal needs no second look.
    walk_apart_ =
        walk_kept_ == all_contour.size() && all_contour_tmp.size() == walk_kept_ && contour_cut.empty();
    Stitch(contour_cut);

    // Stage 4: the new profile ends on the axis.
    if (contour_tmp.empty()) {
        return false;
    }
    CloseOnAxis(axisY);

    Clean();
    if (!Validate(contour_cut)) {
        return false;
    }
    if (!SeverAndSettle(axisY)) {
        return false;
    }
    Commit();
    return true;
}

// Stage 7 and the mend after it. False (and no pieces) when the result is not finite: arithmetic on
// extreme coordinates can overflow, and such a result is no profile.
bool WoodProfile::SeverAndSettle(float axisY) {
    if (dropThinNecks) {
        DropThinNecks(axisY);
    }
    PartOff(axisY);
    SettleOnAxis(axisY);
    if (!AllFinite(contour_tmp) ||
        !std::all_of(contour_DEL.begin(), contour_DEL.end(), [](const Contour& c) { return AllFinite(c); })) {
        contour_DEL.clear();
        return false;
    }
    return true;
}

// Stage 1: walk the workpiece boundary A. Every point of A not strictly inside the chisel C and every
// point where the two boundaries meet goes into all_contour_tmp in walking order; the meeting points
// are also inserted into C. The closing edge is walked first as well when A's first point lies
// inside C.
void WoodProfile::WalkWorkpiece(Contour& C) {
    const Contour& A = all_contour;
    Contour& K = all_contour_tmp;
    const std::size_t n = A.size();
    crossings_left_ = kMaxCrossings;
    walk_overflowed_ = false;
    walk_kept_ = 0;
    cut_round_.clear();
    for (const Vector2 p : C) {
        cut_round_.push_back(Expantions::Round(p));
    }
    ChiselChanged(C);
    bool prevInside = cut_boxes_.Inside(A[n - 1], C, false);
    std::size_t w = n - 1;
    for (std::size_t j = 0; j <= n; ++j) {
        const Vector2 R0 = A[w];
        const Vector2 R1 = A[j == n ? 0 : j];
        if (!prevInside && j != 0) {
            K.push_back(R0);
            ++walk_kept_;
        }
        const bool curInside = cut_boxes_.Inside(R1, C, false);
        if (j != 0 || curInside) {
            EdgeStep(R0, R1, C);
            if (walk_overflowed_) {
                return;
            }
        }
        prevInside = curInside;
        w = j;
    }
}

void WoodProfile::ChiselChanged(const Contour& C) {
    const std::size_t m = C.size();
    cut_edges_.clear();
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t h = i == 0 ? m - 1 : i - 1;
        const Vector2 b{cut_round_[i].x - cut_round_[h].x, cut_round_[i].y - cut_round_[h].y};
        cut_edges_.push_back({b, std::fabs(b.x) + std::fabs(b.y), Expantions::Equals(C[h], C[i])});
    }
    if (m > 0) {
        cut_lo_ = cut_hi_ = cut_round_.front();
        for (const Vector2 p : cut_round_) {
            cut_lo_ = {std::min(cut_lo_.x, p.x), std::min(cut_lo_.y, p.y)};
            cut_hi_ = {std::max(cut_hi_.x, p.x), std::max(cut_hi_.y, p.y)};
        }
    }
    cut_boxes_.Build(C);
}

// The crossings of the workpiece edge R0-R1 with the chisel's edges, starting with the chisel's
// closing edge. Crossings of one workpiece edge are kept in ascending distance from R0.
//
// Every pair of edges gets exactly the answer of Expantions::GetCross. The snapped points are kept
// alongside the outline instead of being snapped again for every pair, and a pair whose answer is
// certain is settled without divisions and square roots (see Apart).
void WoodProfile::EdgeStep(Vector2 R0, Vector2 R1, Contour& C) {
    if (C.empty() || Expantions::Equals(R0, R1)) {
        return;  // a workpiece edge of zero length meets nothing
    }
    Contour& K = all_contour_tmp;
    Contour& Cr = cut_round_;
    const std::size_t base = K.size();
    const SnappedEdge R{Expantions::Round(R0), Expantions::Round(R1)};
    const bool farFromChisel = FarFromChisel(R);
    const float parallelLimit = 0.01f * R.l1;
    std::size_t k = 0;
    std::size_t i0 = C.size() - 1;
    std::size_t i1 = 0;
    for (;;) {
        const Vector2 B0 = C[i0];
        const Vector2 B1 = C[i1];
        Vector2 X{0.0f, 0.0f};
        bool met = false;
        if (farFromChisel) {
            // Far apart: only a nearly parallel pair needs the full test.
            const ChiselEdge& e = cut_edges_[i1];
            if (!e.zero) {
                const float d = R.a.x * e.b.y - R.a.y * e.b.x;
                if (d != 0.0f && std::fabs(d) < parallelLimit * e.bl1) {
                    met = Meet(R, R0, R1, Cr[i0], Cr[i1], B0, B1, X);
                }
            }
        } else {
            met = Meet(R, R0, R1, Cr[i0], Cr[i1], B0, B1, X);
        }
        if (met) {
            if (!Expantions::Equals(X, R0) && !Expantions::Equals(X, R1) &&
                (K.empty() || (!Expantions::Equals(X, K.front()) && !Expantions::Equals(X, K.back())))) {
                const float dX = Vector2::Distance(R0, X);
                std::size_t p = base;
                while (p < K.size() && !(Vector2::Distance(R0, K[p]) > dX)) {
                    ++p;
                }
                if (p == K.size()) {
                    K.push_back(X);
                } else {
                    const Vector2 before = p == 0 ? K.back() : K[p - 1];
                    if (!Expantions::Equals(X, K[p]) && !Expantions::Equals(X, before)) {
                        K.insert(K.begin() + static_cast<std::ptrdiff_t>(p), X);
                    }
                }
            }
            if (!Expantions::Equals(X, B0) && !Expantions::Equals(X, B1) &&
                !Expantions::Equals(X, C.front()) && !Expantions::Equals(X, C.back())) {
                if (crossings_left_ == 0) {
                    walk_overflowed_ = true;
                    return;
                }
                --crossings_left_;
                C.insert(C.begin() + static_cast<std::ptrdiff_t>(k), X);
                Cr.insert(Cr.begin() + static_cast<std::ptrdiff_t>(k), Expantions::Round(X));
                ChiselChanged(C);
                ++k;
            }
        }
        if (k + 1 >= C.size()) {
            return;
        }
        i0 = k;
        i1 = k + 1;
        ++k;
    }
}

// Apart(R, p3, p4) for every chisel edge at once, except for the parallel test: R's box is more than
// 0.02 s from the chisel's snapped bounding box, with s = max(1, 1-norm of the box around both),
// which bounds |a|1, |b|1 and |w|1 of every pair.
bool WoodProfile::FarFromChisel(const SnappedEdge& R) const {
    if (cut_edges_.empty()) {
        return false;
    }
    const float spanX = std::max(R.hi.x, cut_hi_.x) - std::min(R.lo.x, cut_lo_.x);
    const float spanY = std::max(R.hi.y, cut_hi_.y) - std::min(R.lo.y, cut_lo_.y);
    const float l1 = spanX + spanY;
    if (!(l1 < 1e18f)) {
        return false;
    }
    const float sigma = std::max(1.0f, l1);
    const float gap =
        std::max({cut_lo_.x - R.hi.x, R.lo.x - cut_hi_.x, cut_lo_.y - R.hi.y, R.lo.y - cut_hi_.y});
    return gap > 0.02f * sigma;
}

WoodProfile::SnappedEdge::SnappedEdge(Vector2 p1_, Vector2 p2_)
    : p1(p1_),
      p2(p2_),
      a{p2_.x - p1_.x, p2_.y - p1_.y},
      lo{std::min(p1_.x, p2_.x), std::min(p1_.y, p2_.y)},
      hi{std::max(p1_.x, p2_.x), std::max(p1_.y, p2_.y)},
      l1(std::fabs(a.x) + std::fabs(a.y)) {}

// Expantions::GetCross(R0, R1, B0, B1, X) for a workpiece edge of non-zero length, with the snapped
// points R.p1, R.p2, p3, p4 given.
bool WoodProfile::Meet(const SnappedEdge& R, Vector2 R0, Vector2 R1, Vector2 p3, Vector2 p4, Vector2 B0,
                       Vector2 B1, Vector2& X) {
    if (Expantions::Equals(B0, B1)) {
        return false;
    }
    if (Apart(R, p3, p4)) {
        return false;
    }
    const Vector3 s = Expantions::IntersectSnapped(R.p1, R.p2, p3, p4);
    if (s.z == 0.0f) {
        X = {s.x, s.y};
        return true;
    }
    return Expantions::TouchingEnd(R0, R1, B0, B1, X);
}

// True when the segments R and p3-p4 certainly do not meet, so that GetCross would find neither a
// crossing nor a touching end. With a = R's direction, b = p4 - p3 and w = p1 - p3 as the crossing
// test computes them, and s = max(1, |a|1, |b|1, |w|1) (1-norms):
// - their bounding boxes are more than 0.02 s apart, so no end point lies on the other segment or
//   within Eps of an end (see Expantions::FarFromSegment; the margin is larger still), and
// - d = a x b is exactly 0 (the test reports parallel), or |d| >= 0.01 |a|1 |b|1: far from
//   parallel. Rounding then moves the computed parameters by so little that a crossing found
//   within both segments would put the two segments within about 1.2e-4 s of each other, not
//   0.02 s. Nearly parallel pairs are left to the full test.
bool WoodProfile::Apart(const SnappedEdge& R, Vector2 p3, Vector2 p4) {
    const Vector2 b{p4.x - p3.x, p4.y - p3.y};
    const Vector2 w{R.p1.x - p3.x, R.p1.y - p3.y};
    const float bl1 = std::fabs(b.x) + std::fabs(b.y);
    const float wl1 = std::fabs(w.x) + std::fabs(w.y);
    if (!(R.l1 < 1e18f && bl1 < 1e18f && wl1 < 1e18f)) {
        return false;  // not finite, or so large that the products could overflow
    }
    const float sigma = std::max({1.0f, R.l1, bl1, wl1});
    const float gap = std::max({std::min(p3.x, p4.x) - R.hi.x, R.lo.x - std::max(p3.x, p4.x),
                                std::min(p3.y, p4.y) - R.hi.y, R.lo.y - std::max(p3.y, p4.y)});
    if (!(gap > 0.02f * sigma)) {
        return false;
    }
    const float d = R.a.x * b.y - R.a.y * b.x;
    return d == 0.0f || std::fabs(d) >= 0.01f * (R.l1 * bl1);
}

// Stage 2: keep of the chisel outline only the points inside or on the workpiece, with no point equal
// to its predecessor.
void WoodProfile::TrimChisel(Contour& C) {
    const Contour& A = all_contour;
    all_boxes_.Build(A);
    std::size_t i = 0;
    while (i < C.size()) {
        const Vector2 P = C[i];
        const std::size_t prev = i == 0 ? C.size() - 1 : i - 1;
        if (!all_boxes_.Inside(P, A, true) || Expantions::Equals(P, C[prev])) {
            C.erase(C.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (i > 0) {
            ++i;
        } else if (!all_boxes_.Inside(C.back(), A, true)) {
            C.pop_back();
        } else {
            i = 1;
        }
    }
}

// Stage 3: where the workpiece boundary enters the chisel at P and leaves it at Q, the chisel's
// boundary between them replaces the material inside the chisel. Used chisel points leave C; Q stays.
void WoodProfile::Stitch(Contour& C) {
    const Contour& K = all_contour_tmp;
    Contour& T = contour_tmp;
    // GetIndex of a point outside the chisel points' bounding box widened by 4 Eps is certainly -1
    // (Equals needs both differences within 2 Eps). The box stays valid while points leave C.
    Vector2 lo{0.0f, 0.0f};
    Vector2 hi{0.0f, 0.0f};
    const bool boxed = !C.empty() && AllFinite(C);
    if (boxed) {
        lo = hi = C.front();
        for (const Vector2 p : C) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        const float m = 4.0f * Expantions::Eps;
        lo = {lo.x - m, lo.y - m};
        hi = {hi.x + m, hi.y + m};
    }
    auto indexIn = [&](Vector2 p) {
        if (C.empty() || (boxed && (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y))) {
            return -1;
        }
        return Expantions::GetIndex(p, C);
    };
    for (std::size_t h = 0; h < K.size(); ++h) {
        const Vector2 P = K[h];
        const Vector2 Q = h + 1 < K.size() ? K[h + 1] : K[h];
        const int iP = indexIn(P);
        const int iQ = indexIn(Q);
        T.push_back(P);
        if (iP != -1 && iQ != -1 && iP < iQ) {
            T.insert(T.end(), C.begin() + iP + 1, C.begin() + iQ);
            C.erase(C.begin() + iP, C.begin() + iQ);
        }
    }
    all_contour_tmp.clear();
}

// Stage 4 (and again after a part-off): both ends of the new profile on the axis.
void WoodProfile::CloseOnAxis(float axisY) {
    Contour& T = contour_tmp;
    if (!Expantions::Equals(T.front().y, axisY)) {
        T.insert(T.begin(), Vector2{T.front().x, axisY});
    }
    if (!Expantions::Equals(T.back().y, axisY)) {
        T.push_back({T.back().x, axisY});
    }
}

// Stage 5: undercuts become vertical steps; repeated, collinear and crowded points go.
void WoodProfile::Clean() {
    Contour& T = contour_tmp;
    std::size_t i = 0;
    while (i < T.size()) {
        const std::size_t s = T.size();
        const std::size_t prev = i == 0 ? s - 1 : i - 1;
        const std::size_t next = i == s - 1 ? 0 : i + 1;
        if (T[i].x > T[next].x && i < s - 1) {
            T[next].x = T[i].x;
        }
        const Vector2 P = T[prev];
        const Vector2 I = T[i];
        const Vector2 N = T[next];
        if (Expantions::Equals(I, P) || Expantions::Equals(I, N) || Expantions::Equals(P, N) ||
            Expantions::HasPointLies(P, N, I)) {
            T.erase(T.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (2 <= i && i + 2 < s && Vector2::Distance(P, I) <= kNear &&
                   Vector2::Distance(I, N) <= kNear) {
            T.erase(T.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Stage 6: reject a cut that leaves a chisel point strictly inside the new profile, or that does not
// bring the chisel within reach of the new profile.
bool WoodProfile::Validate(const Contour& C) const {
    const Contour& T = contour_tmp;
    for (const Vector2 p : C) {
        if (Expantions::HasIntersections(p, T, false)) {
            return false;
        }
    }
    for (const Vector2 t : T) {
        for (const Vector2 c : C) {
            if (Vector2::Distance(t, c) <= kNear) {
                return true;
            }
        }
    }
    return false;
}

// A neck the cut left closer to the axis than the cleanup keeps points apart (a part-off that stopped
// just short) holds nothing a turner would keep: it is taken to the axis, so the part-off below severs
// the waste beyond it. The points the part-off never tests are left alone.
void WoodProfile::DropThinNecks(float axisY) {
    Contour& T = contour_tmp;
    for (std::size_t j = 2; j + 3 < T.size(); ++j) {
        const float gap = std::fabs(T[j].y - axisY);
        if (gap > kAxisTolerance && gap <= kNear) {
            T[j].y = axisY;
        }
    }
}

// Stage 7: where the new surface touches the axis, the part away from the middle falls off.
void WoodProfile::PartOff(float axisY) {
    Contour& T = contour_tmp;
    if (T.empty()) {
        return;
    }
    const float mid = (T.back().x + T.front().x) * 0.5f;
    std::ptrdiff_t j = 2;
    while (j < static_cast<std::ptrdiff_t>(T.size()) - 3) {
        const auto uj = static_cast<std::size_t>(j);
        if (std::fabs(T[uj].y - axisY) > kAxisTolerance) {
            ++j;
            continue;
        }
        const bool both = std::fabs(T[uj].y - T[uj + 1].y) <= kAxisTolerance;
        contour_DEL.emplace_back();
        Contour& piece = contour_DEL.back();
        if (std::fabs(T[uj].x - mid) < std::fabs(T[uj + 1].x - mid)) {
            const std::size_t s = both ? uj + 1 : uj;
            piece.assign(T.begin() + static_cast<std::ptrdiff_t>(s), T.end());
            T.erase(T.begin() + j + 1, T.end());
            ++j;
        } else {
            piece.assign(T.begin(), T.begin() + j + 1);
            const std::ptrdiff_t e = both ? j + 1 : j;
            T.erase(T.begin(), T.begin() + e);
            j = 1;
        }
        piece.front().y = axisY;
        piece.back().y = axisY;
    }
    if (T.size() <= 2) {
        T.clear();
    }
}

// After the part-off the kept profile must meet the invariants again: nothing above the axis, both
// ends on the axis (the severed piece's copy of a shared point was the only one put there), no
// repeated points. A profile that meets them already passes through unchanged.
void WoodProfile::SettleOnAxis(float axisY) {
    Contour& T = contour_tmp;
    if (T.empty()) {
        return;
    }
    for (Vector2& p : T) {
        if (p.y > axisY) {
            p.y = axisY;
        }
    }
    CloseOnAxis(axisY);
    std::size_t kept = 1;
    for (std::size_t i = 1; i < T.size(); ++i) {
        if (!Expantions::Equals(T[i], T[kept - 1])) {
            T[kept++] = T[i];
        }
    }
    T.resize(kept);
    if (T.size() <= 2) {
        T.clear();
    }
}

// Stage 8: the new profile and the pieces in local coordinates.
void WoodProfile::Commit() {
    contour.clear();
    for (const Vector2 p : contour_tmp) {
        contour.push_back(p - placement);
    }
    for (Contour& piece : contour_DEL) {
        for (Vector2& p : piece) {
            p = p - placement;
        }
    }
}

}  // namespace lathe
