#include "engine/Mesh.h"

#include <algorithm>

#include "engine/Debug.h"

namespace engine {

namespace {
const std::vector<int> kEmpty;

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
    subMeshes_.assign(1, {});
    bounds_ = {};
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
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
            subMeshes_[s].clear();
        }
    }
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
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
    subMeshes_.resize(static_cast<std::size_t>(std::max(1, count)));
    Touch();
}

bool Mesh::SetTriangles(const std::vector<int>& indices, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Debug::LogError("Mesh '" + name + "': sub-mesh " + std::to_string(subMesh) + " does not exist");
        return false;
    }
    if (indices.size() % 3 != 0 || !IndicesFit(indices, vertices_.size())) {
        Debug::LogError("Mesh '" + name + "': triangle indices for sub-mesh " + std::to_string(subMesh) +
                        " are not whole triangles inside the vertex list; refused");
        return false;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = indices;
    if (calculateBounds)
        RecalculateBounds();
    Touch();
    return true;
}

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

void Mesh::set_triangles(const std::vector<int>& indices) {
    set_subMeshCount(1);
    SetTriangles(indices, 0);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices_.size());
    for (auto& sub : subMeshes_) {
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            int a = sub[t], b = sub[t + 1], c = sub[t + 2];
            Vector3 pa = vertices_[static_cast<std::size_t>(a)];
            Vector3 n = Vector3::Cross(vertices_[static_cast<std::size_t>(b)] - pa,
                                       vertices_[static_cast<std::size_t>(c)] - pa)
                            .normalized();
            sum[static_cast<std::size_t>(a)] += n;
            sum[static_cast<std::size_t>(b)] += n;
            sum[static_cast<std::size_t>(c)] += n;
        }
    }
    for (auto& n : sum)
        n = n.normalized();
    normals_ = std::move(sum);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.SetMinMax(lo, hi);
}

}  // namespace engine
