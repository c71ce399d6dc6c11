/*
 * Turns a profile into index buffers through Revolve::Build and loads them into a mesh; Fill can
 * also be called alone with ready buffers.
 */
#include "lathe/RevolvedSolid.h"

#include "lathe/Revolve.h"

namespace lathe {

void RevolvedSolid::Build(engine::Mesh& mesh, const std::vector<engine::Vector2>& profile, float outerRadius,
                          int segments) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> cut, top;
    // The level is 99 % of the radius, negated: radius 2 gives -1.98, and a band goes to top only
    // when both its ends have y at or below that.
    Revolve::Build(profile, outerRadius / 100.0f - outerRadius, segments, vertices, cut, top);
    Fill(mesh, vertices, cut, top);
}

void RevolvedSolid::Fill(engine::Mesh& mesh, const std::vector<engine::Vector3>& vertices,
                         const std::vector<int>& cut, const std::vector<int>& top) {
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.set_subMeshCount(2);
    // SetVertices has just worked the bounds out from the vertices alone.
    mesh.SetTriangles(cut, 0, false);
    mesh.SetTriangles(top, 1, false);
    mesh.RecalculateNormals();
}

}  // namespace lathe
