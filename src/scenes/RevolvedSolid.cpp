/*
 * Sweeps a profile around the x axis into a closed mesh. Build walks the inner profile points
 * once, laying a ring of vertices at each, joining neighbouring rings into bands and closing both
 * ends with fans around two centre vertices. CornerAngle decides where a ring is laid twice, so
 * that the surfaces on either side share no vertices and keep a hard edge.
 */
#include "scenes/RevolvedSolid.h"

#include <cmath>

#include "engine/Mathf.h"

namespace scenes {

namespace {
// Unsigned angle at b between a - b and c - b, degrees; 0 when either side has no length.
float CornerAngle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c) {
    engine::Vector2 u = a - b, v = c - b;
    float l = u.magnitude() * v.magnitude();
    // A repeated profile point ends here with 0, which Build then treats as a sharp corner. Below,
    // the clamp keeps rounding from pushing the cosine past 1, where acos gives NaN.
    if (l < 1e-15f)
        return 0.0f;
    return std::acos(engine::Mathf::Clamp(engine::Vector2::Dot(u, v) / l, -1.0f, 1.0f)) *
           engine::Mathf::Rad2Deg;
}
}  // namespace

void RevolvedSolid::Build(engine::Mesh& mesh, const std::vector<engine::Vector2>& lv, float outerRadius,
                          int segments) {
    using engine::Vector3;
    const int n = segments < 3 ? 3 : segments;
    const std::size_t s = lv.size();
    std::vector<Vector3> v;
    std::vector<int> cut, top;
    // Cleared before the length check, so a profile of fewer than three points leaves an empty
    // mesh, not the old shape.
    mesh.Clear();
    if (s < 3)
        return;
    // Radii are negative, so a band is at full radius when both its ends are at or below this
    // limit: with outerRadius 8 it is -7.92.
    const float thr = -outerRadius * 0.99f;
    std::vector<float> cs(static_cast<std::size_t>(n)), sn(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        double a = 2.0 * 3.14159265358979323846 * j / n;
        cs[static_cast<std::size_t>(j)] = static_cast<float>(std::cos(a));
        sn[static_cast<std::size_t>(j)] = static_cast<float>(std::sin(a));
    }
    auto ring = [&](engine::Vector2 p) {
        int first = static_cast<int>(v.size());
        for (int j = 0; j < n; ++j)
            v.push_back({p.x, p.y * cs[static_cast<std::size_t>(j)], p.y * sn[static_cast<std::size_t>(j)]});
        return first;
    };
    auto tri = [](std::vector<int>& out, int a, int b, int c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };
    v.push_back({lv[0].x, lv[0].y, 0.0f});
    v.push_back({lv[s - 1].x, lv[s - 1].y, 0.0f});
    int last = 0;
    for (std::size_t i = 1; i + 1 < s; ++i) {
        if (i == 1) {
            last = ring(lv[1]);
            for (int j = 0; j < n; ++j)
                tri(cut, 0, last + j, last + (j + n - 1) % n);
        } else {
            bool isTop = lv[i - 1].y <= thr && lv[i].y <= thr;
            // The second ring at the same point makes the hard edge. Four points with two
            // right-angled corners and n = 48 give 2 + 4 * 48 = 194 vertices.
            if (CornerAngle(lv[i - 2], lv[i - 1], lv[i]) <= 135.0f)
                last = ring(lv[i - 1]);
            int cur = ring(lv[i]);
            auto& out = isTop ? top : cut;
            for (int j = 0; j < n; ++j) {
                int jp = (j + n - 1) % n;
                tri(out, cur + j, last + jp, last + j);
                tri(out, cur + j, cur + jp, last + jp);
            }
            last = cur;
        }
        if (i == s - 2) {
            int r = last;
            if (CornerAngle(lv[i - 1], lv[i], lv[i + 1]) <= 135.0f)
                r = ring(lv[i]);
            for (int j = 0; j < n; ++j)
                tri(cut, 1, r + (j + n - 1) % n, r + j);
        }
    }
    mesh.SetVertices(std::move(v));
    mesh.set_subMeshCount(2);
    mesh.SetTriangles(cut, 0);
    mesh.SetTriangles(top, 1);
    mesh.RecalculateNormals();
}

}  // namespace scenes
