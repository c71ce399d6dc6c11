/*
 * Stores mesh geometry and keeps its lists consistent with one another. Vertices come first:
 * SetVertices discards attributes and triangles that no longer fit, and the other setters check
 * their input against the current vertex count. A refused list leaves the old data and the
 * revision as they were. Normals and bounds are derived from the stored vertices, and the normals
 * also need the triangles to be set beforehand.
 */
#include "engine/Mesh.h"

#include <cmath>

#include <algorithm>

#include "engine/Debug.h"

namespace engine {

namespace {
// Gives GetTriangles something to refer to when the sub-mesh doesn't exist.
const std::vector<int> kEmpty;

// An empty list fits any vertex count, even zero.
bool IndicesFit(const std::vector<int>& idx, std::size_t count) {
    return std::all_of(idx.begin(), idx.end(),
                       [count](int i) { return i >= 0 && static_cast<std::size_t>(i) < count; });
}
}  // namespace

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    // One empty sub-mesh must remain, or SetTriangles would refuse sub-mesh 0.
    subMeshes_.assign(1, {});
    bounds_ = {};
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    // Attributes survive when the count is unchanged, so vertices can be moved without setting
    // texture coordinates again. Kept normals still describe the old shape until
    // RecalculateNormals runs.
    if (normals_.size() != vertices_.size())
        normals_.clear();
    if (uv_.size() != vertices_.size())
        uv_.clear();
    if (colors_.size() != vertices_.size())
        colors_.clear();
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        if (!IndicesFit(subMeshes_[s], vertices_.size())) {
            Debug::LogError("Mesh '" + name + "': sub-mesh " + std::to_string(s) +
                            " refers past the new vertex list; its triangles were removed");
            // The sub-mesh loses its whole list, not just the bad triangles, but keeps its slot so
            // that later sub-meshes keep their numbers.
            subMeshes_[s].clear();
        }
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    // An empty list passes and removes the normals; texture coordinates and colours follow the
    // same rule.
    if (!n.empty() && n.size() != vertices_.size()) {
        Debug::LogError("Mesh '" + name + "': " + std::to_string(n.size()) + " normals for " +
                        std::to_string(vertices_.size()) + " vertices were refused");
        return;
    }
    normals_ = std::move(n);
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        Debug::LogError("Mesh '" + name + "': texture coordinates do not match the vertex count");
        return;
    }
    uv_ = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
    if (!c.empty() && c.size() != vertices_.size()) {
        Debug::LogError("Mesh '" + name + "': colours do not match the vertex count");
        return;
    }
    colors_ = std::move(c);
    Touch();
}

void Mesh::set_subMeshCount(int count) {
    // The count is raised to 1 before the cast, since a negative number would become an enormous
    // size.
    subMeshes_.resize(static_cast<std::size_t>(std::max(1, count)));
    Touch();
}

bool Mesh::SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name + "': sub-mesh " + std::to_string(subMesh) + " does not exist");
        return false;
    }
    // An empty list passes both tests and so empties the sub-mesh.
    if (indices.size() % 3 != 0 || !IndicesFit(indices, vertices_.size())) {
        Debug::LogError("Mesh '" + name + "': triangle indices for sub-mesh " + std::to_string(subMesh) +
                        " are not whole triangles inside the vertex list; refused");
        return false;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = indices;
    // The box depends on vertices alone and SetVertices has already computed it, so passing false
    // saves a pass over the vertices.
    if (calculateBounds)
        RecalculateBounds();
    Touch();
    return true;
}

// The reference points into the mesh, so it must not be kept across calls that resize the sub-mesh
// list.
const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        return kEmpty;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& s : subMeshes_)
        all.insert(all.end(), s.begin(), s.end());
    return all;
}

// The extra sub-meshes are dropped before the indices are checked. If these are refused, sub-mesh
// 0 keeps its old triangles but the others are gone.
void Mesh::set_triangles(const std::vector<int>& indices) {
    set_subMeshCount(1);
    SetTriangles(indices, 0);
}

void Mesh::RecalculateNormals() {
    // Rebuilt after every cut, so it reuses its buffer and normalises with one division per vector.
    auto unit = [](Vector3 v) {
        float len2 = v.x * v.x + v.y * v.y + v.z * v.z;
        // Written as a negated comparison so that NaN also lands here; degenerate triangles then
        // add a zero vector instead of dividing by zero.
        if (!(len2 > 1e-24f))
            return Vector3{};
        float inv = 1.0f / std::sqrt(len2);
        return Vector3{v.x * inv, v.y * inv, v.z * inv};
    };
    normals_.assign(vertices_.size(), Vector3{});
    const Vector3* vs = vertices_.data();
    Vector3* ns = normals_.data();
    for (auto& sub : subMeshes_) {
        // The indices are used unchecked here, relying on SetTriangles and SetVertices to keep
        // them inside the vertex list.
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            const auto a = static_cast<std::size_t>(sub[t]), b = static_cast<std::size_t>(sub[t + 1]),
                       c = static_cast<std::size_t>(sub[t + 2]);
            const Vector3 pa = vs[a];
            // Normalising before the sum gives each triangle equal weight whatever its area. A
            // vertex shared by faces pointing along x and y ends up near (0.707, 0.707, 0).
            const Vector3 n = unit(Vector3::Cross(vs[b] - pa, vs[c] - pa));
            ns[a] += n;
            ns[b] += n;
            ns[c] += n;
        }
    }
    // A vertex used by no triangle, or one whose face normals cancel out, keeps a zero normal.
    for (Vector3& n : normals_)
        n = unit(n);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
