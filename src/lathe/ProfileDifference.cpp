#include "lathe/ProfileDifference.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <cstddef>
#include <exception>

#include "lathe/Expantions.h"

namespace lathe {

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false, true>;  // counter-clockwise, closed
using BgMulti = bg::model::multi_polygon<BgPolygon>;

struct Box {
    double loX, loY, hiX, hiY;
    bool Holds(double x, double y, double margin) const {
        return x >= loX - margin && x <= hiX + margin && y >= loY - margin && y <= hiY + margin;
    }
};

Box BoxOf(const Contour& c) {
    Box b{c.front().x, c.front().y, c.front().x, c.front().y};
    for (const Vector2 p : c) {
        b = {std::min<double>(b.loX, p.x), std::min<double>(b.loY, p.y), std::max<double>(b.hiX, p.x),
             std::max<double>(b.hiY, p.y)};
    }
    return b;
}

// Even-odd test of (x, y) against the contour, in double precision.
bool InsideEvenOdd(double x, double y, const Contour& c) {
    bool odd = false;
    const std::size_t n = c.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = c[i].x, yi = c[i].y, xj = c[j].x, yj = c[j].y;
        if ((yi > y) != (yj > y)) {
            const double cx = xj + (y - yj) * (xi - xj) / (yi - yj);
            if (x < cx) {
                odd = !odd;
            }
        }
    }
    return odd;
}

// True when (x, y) is farther than `depth` from every edge of the contour.
bool FarFromEdges(double x, double y, const Contour& c, double depth) {
    const std::size_t n = c.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double ax = c[j].x, ay = c[j].y, bx = c[i].x, by = c[i].y;
        if (x < std::min(ax, bx) - depth || x > std::max(ax, bx) + depth || y < std::min(ay, by) - depth ||
            y > std::max(ay, by) + depth) {
            continue;  // outside the edge's box widened by depth: certainly farther
        }
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = ax + t * dx - x, ey = ay + t * dy - y;
        if (ex * ex + ey * ey <= depth * depth) {
            return false;
        }
    }
    return true;
}

bool DeepInsideAt(double x, double y, const Contour& c, const Box& box, double depth) {
    return box.Holds(x, y, 0.0) && InsideEvenOdd(x, y, c) && FarFromEdges(x, y, c, depth);
}

// Our profiles are counter-clockwise and our chisels clockwise; the library gets both
// counter-clockwise and closed.
BgPolygon ToBoost(const Contour& c, bool reverse) {
    BgPolygon poly;
    auto& ring = poly.outer();
    ring.reserve(c.size() + 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const Vector2 v = reverse ? c[c.size() - 1 - i] : c[i];
        ring.emplace_back(v.x, v.y);
    }
    // A profile that runs along the axis before its end doubles back on its own closing edge: a
    // spike of no area, which the library does not take.
    bg::unique(poly);
    bg::correct(poly);
    bg::remove_spikes(poly);
    return poly;
}

}  // namespace

bool ProfileDifference::DeepInside(Vector2 point, const Contour& contour, float depth) {
    if (contour.size() < 3) {
        return false;
    }
    return DeepInsideAt(point.x, point.y, contour, BoxOf(contour), depth);
}

bool ProfileDifference::ReachesInto(const Contour& wood, const Contour& outline) {
    if (wood.size() < 3 || outline.size() < 3) {
        return false;
    }
    const double tol = kReachTolerance;
    const Box woodBox = BoxOf(wood);
    for (const Vector2 p : outline) {
        if (DeepInsideAt(p.x, p.y, wood, woodBox, tol)) {
            return true;
        }
    }
    // The wood's boundary, edge by edge: its end and the middle of every stretch between two
    // crossings with the outline. Each edge meets each outline edge once at most, so this is
    // n x m crossing tests at worst, and only for edges that come near the outline at all.
    const Box outBox = BoxOf(outline);
    std::vector<double> ts;
    const std::size_t n = wood.size(), m = outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double ax = wood[j].x, ay = wood[j].y;
        const double dx = wood[i].x - ax, dy = wood[i].y - ay;
        if (std::max(ax, ax + dx) < outBox.loX || std::min(ax, ax + dx) > outBox.hiX ||
            std::max(ay, ay + dy) < outBox.loY || std::min(ay, ay + dy) > outBox.hiY) {
            continue;
        }
        if (DeepInsideAt(ax, ay, outline, outBox, tol)) {
            return true;
        }
        ts.assign({0.0, 1.0});
        for (std::size_t k = 0, h = m - 1; k < m; h = k++) {
            const double cx = outline[h].x, cy = outline[h].y;
            const double ex = outline[k].x - cx, ey = outline[k].y - cy;
            const double denom = dx * ey - dy * ex;
            if (denom == 0.0) {
                continue;  // parallel: a touching stretch is no reason to cut
            }
            const double t = ((cx - ax) * ey - (cy - ay) * ex) / denom;
            const double u = ((cx - ax) * dy - (cy - ay) * dx) / denom;
            if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) {
                ts.push_back(t);
            }
        }
        std::sort(ts.begin(), ts.end());
        for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
            const double t = 0.5 * (ts[k] + ts[k + 1]);
            if (DeepInsideAt(ax + t * dx, ay + t * dy, outline, outBox, tol)) {
                return true;
            }
        }
    }
    return false;
}

bool ProfileDifference::Subtract(const Contour& wood, const Contour& outline, std::vector<Contour>& rings) {
    rings.clear();
    if (wood.size() < 3 || outline.size() < 3) {
        return false;
    }
    const BgPolygon a = ToBoost(wood, false);
    const BgPolygon b = ToBoost(outline, true);
    if (!bg::is_valid(a) || !bg::is_valid(b)) {
        return false;
    }
    BgMulti out;
    try {
        bg::difference(a, b, out);
    } catch (const std::exception&) {
        return false;  // the library found the input unusable after all
    }
    for (const BgPolygon& poly : out) {
        const auto& ring = poly.outer();
        Contour c;
        // Closed rings repeat their first point at the end.
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const Vector2 p = Expantions::Round(
                Vector2{static_cast<float>(bg::get<0>(ring[i])), static_cast<float>(bg::get<1>(ring[i]))});
            if (c.empty() || !(p == c.back())) {
                c.push_back(p);
            }
        }
        while (c.size() > 1 && c.back() == c.front()) {
            c.pop_back();
        }
        if (c.size() >= 3) {
            rings.push_back(std::move(c));
        }
    }
    return true;
}

}  // namespace lathe
