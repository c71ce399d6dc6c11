#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Vector3.h"

namespace lathe_mesh_test {

// Which triangles of a closed triangle soup face inward. For each triangle with an area, a ray leaves
// its centre along its right-handed normal (b - a) x (c - a), tilted by a fixed small amount so that
// it meets no edge exactly, and the other triangles it passes through are counted: an outward face
// sees an even number of them, an inward one an odd number. Works on positions only, so copied
// vertices (hard edges) and separate faces are fine as long as the surface is closed.
inline std::vector<int> InwardTriangles(const std::vector<engine::Vector3>& vertices,
                                        const std::vector<int>& tris) {
    using V = std::array<double, 3>;
    auto at = [&](int i) {
        const engine::Vector3 p = vertices[static_cast<std::size_t>(i)];
        return V{p.x, p.y, p.z};
    };
    auto sub = [](V a, V b) { return V{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto cross = [](V a, V b) {
        return V{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](V a, V b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto length = [&](V a) { return std::sqrt(dot(a, a)); };

    std::vector<int> inward;
    const std::size_t count = tris.size() / 3;
    for (std::size_t t = 0; t < count; ++t) {
        const V a = at(tris[3 * t]), b = at(tris[3 * t + 1]), c = at(tris[3 * t + 2]);
        V n = cross(sub(b, a), sub(c, a));
        const double area2 = length(n);
        if (area2 < 1e-10) {
            continue;  // no area, no facing
        }
        n = V{n[0] / area2, n[1] / area2, n[2] / area2};
        V d{n[0] + 0.0013, n[1] + 0.0007, n[2] + 0.0011};
        const double dl = length(d);
        d = V{d[0] / dl, d[1] / dl, d[2] / dl};
        const V o{(a[0] + b[0] + c[0]) / 3.0, (a[1] + b[1] + c[1]) / 3.0, (a[2] + b[2] + c[2]) / 3.0};
        int hits = 0;
        for (std::size_t u = 0; u < count; ++u) {
            if (u == t) {
                continue;
            }
            // Moeller-Trumbore.
            const V p0 = at(tris[3 * u]), p1 = at(tris[3 * u + 1]), p2 = at(tris[3 * u + 2]);
            const V e1 = sub(p1, p0), e2 = sub(p2, p0);
            const V pv = cross(d, e2);
            const double det = dot(e1, pv);
            if (std::fabs(det) < 1e-14) {
                continue;
            }
            const V tv = sub(o, p0);
            const double uu = dot(tv, pv) / det;
            if (uu < 0.0 || uu > 1.0) {
                continue;
            }
            const V qv = cross(tv, e1);
            const double vv = dot(d, qv) / det;
            if (vv < 0.0 || uu + vv > 1.0) {
                continue;
            }
            if (dot(e2, qv) / det > 1e-6) {
                ++hits;
            }
        }
        if (hits % 2 != 0) {
            inward.push_back(static_cast<int>(t));
        }
    }
    return inward;
}

// How many edges of a triangle soup are not matched by the same edge run the other way in exactly
// one other triangle, comparing corner positions (copied vertices count as the same corner). Zero for
// a closed, consistently wound surface: what a slicer needs to print the solid.
inline int UnpairedEdges(const std::vector<engine::Vector3>& vertices, const std::vector<int>& tris) {
    using P = std::tuple<float, float, float>;
    auto at = [&](int i) {
        const engine::Vector3 p = vertices[static_cast<std::size_t>(i)];
        return P{p.x, p.y, p.z};
    };
    std::map<std::pair<P, P>, int> directed;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const P a = at(tris[t + static_cast<std::size_t>(k)]);
            const P b = at(tris[t + static_cast<std::size_t>((k + 1) % 3)]);
            ++directed[{a, b}];
        }
    }
    int unpaired = 0;
    for (const auto& [edge, count] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        if (count != 1 || back == directed.end() || back->second != 1) {
            ++unpaired;
        }
    }
    return unpaired;
}

}  // namespace lathe_mesh_test
