#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// Triangle geometry: one vertex list shared by several sub-meshes, each a list of triangle indices
// (three per triangle). A triangle (a, b, c) faces the viewer when (b - a) x (c - a) points toward
// it. Every change bumps revision(), so the renderer knows when to upload the mesh again.
class Mesh {
public:
    Mesh() = default;

    std::string name;

    // Removes vertices, normals, colours, texture coordinates and triangles (one empty sub-mesh remains).
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    // Triangles that refer past the new vertex list are dropped with a log line.
    void SetVertices(std::vector<Vector3> v);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    const std::vector<Vector3>& normals() const { return normals_; }
    // Exactly one normal per vertex, or none; any other length is refused with a log line.
    void SetNormals(std::vector<Vector3> n);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> c);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows with empty sub-meshes or drops the last ones; at least one.
    void set_subMeshCount(int count);
    // Indices must come in threes and lie inside the vertex list; otherwise the sub-mesh is left as
    // it was and false is returned (with a log line).
    bool SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds = true);
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<int> triangles() const;
    // Sets a single sub-mesh.
    void set_triangles(const std::vector<int>& indices);

    // One normal per vertex: the average of the unit normals of the triangles that use it. Vertices
    // that merely share a position are not merged, so duplicated vertices give hard edges.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    std::uint64_t revision() const { return revision_; }

private:
    void Touch() { ++revision_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> subMeshes_{std::vector<int>{}};
    Bounds bounds_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
