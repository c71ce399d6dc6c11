/*
 * Turns the outline into a back ring and an inset front ring, then passes both rings and the quads
 * that join them through one lambda that fans triangles and picks their winding. The outline must
 * be convex, since a face is fanned from its first vertex and oriented by a point inside the
 * plate.
 */
#include "demo/BladeMesh.h"

namespace demo {

void BladeMesh::Build(engine::Mesh& mesh, const std::vector<engine::Vector2>& outline, float thickness,
                      float bevel) {
    using engine::Vector2;
    using engine::Vector3;
    mesh.Clear();
    const std::size_t n = outline.size();
    // The mesh is already cleared, so an outline of fewer than three points leaves it empty.
    if (n < 3)
        return;
    Vector2 c{};
    for (Vector2 p : outline)
        c += p;
    c = c / static_cast<float>(n);
    float h = thickness * 0.5f;
    std::vector<Vector3> back, front;
    for (Vector2 p : outline) {
        Vector2 d = c - p;
        float l = d.magnitude();
        // A point no farther than the bevel from the centre collapses onto it instead of crossing
        // to the other side, which also avoids dividing by a zero length.
        Vector2 in = l > bevel ? p + d / l * bevel : c;
        back.push_back({p.x, p.y, h});
        front.push_back({in.x, in.y, -h});
    }
    const Vector3 centre{c.x, c.y, 0.0f};
    std::vector<Vector3> v;
    std::vector<int> t;
    // One flat face of its own vertices, wound so that it faces away from the plate's centre.
    auto face = [&](const std::vector<Vector3>& poly) {
        int first = static_cast<int>(v.size());
        Vector3 fc{};
        for (Vector3 p : poly) {
            v.push_back(p);
            fc += p;
        }
        fc = fc / static_cast<float>(poly.size());
        Vector3 nrm = Vector3::Cross(poly[1] - poly[0], poly[2] - poly[0]);
        // A normal pointing back toward the plate's middle means the winding must be reversed, so
        // callers may list a face's points in either direction.
        bool flip = Vector3::Dot(nrm, fc - centre) < 0.0f;
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
            int a = first, b = first + static_cast<int>(k), d = first + static_cast<int>(k + 1);
            t.push_back(a);
            t.push_back(flip ? d : b);
            t.push_back(flip ? b : d);
        }
    };
    face(back);
    face(front);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        face({back[i], back[j], front[j], front[i]});
    }
    mesh.SetVertices(std::move(v));
    mesh.SetTriangles(t, 0);
    mesh.RecalculateNormals();
}

}  // namespace demo
