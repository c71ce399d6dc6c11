/*
 * Manages a renderer's material list and computes its world-space box. The list is either shared
 * or instanced: the shared setters mark it shared, and the first call to material() or materials()
 * replaces its entries with private copies. Null entries are allowed; they are skipped when
 * copying and reported as null.
 */
#include "engine/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"

namespace engine {

// Both renderers hold the same material pointers at first. The cleared flag makes the copy create
// its own before handing any out for writing, even if the original's were already instances.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), enabled(other.enabled), materials_(other.materials_), instanced_(false) {}

void MeshRenderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_ = false;
}

void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    // Marks the whole list as shared, so the next material() call copies every non-null entry
    // again, and pointers obtained earlier no longer belong to this renderer.
    instanced_ = false;
}

void MeshRenderer::MakeInstances() {
    // Without this guard each call would make new copies, and changes made through an earlier
    // pointer would stop showing.
    if (instanced_)
        return;
    for (auto& m : materials_)
        if (m)
            m = Material::Instance(*m);
    instanced_ = true;
}

// Callers can edit the list itself through this reference. A material they put into it is not
// copied, since the flag is already set.
std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    MakeInstances();
    return materials_;
}

std::shared_ptr<Material> MeshRenderer::material() {
    MakeInstances();
    return materials_.empty() ? nullptr : materials_[0];
}

Bounds MeshRenderer::bounds() const {
    Transform* t = transform();
    MeshFilter* f = GetComponent<MeshFilter>();
    if (!t)
        return {};
    if (!f || !f->sharedMesh() || f->sharedMesh()->vertexCount() == 0)
        return Bounds(t->position(), Vector3::zero());
    Matrix4x4 m = t->localToWorldMatrix();
    const Bounds& b = f->sharedMesh()->bounds();
    Vector3 lo = b.min(), hi = b.max();
    // The box starts at a transformed corner, so it doesn't stretch to the origin.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
    // The bits of i choose the low or high side for x, y and z: i = 5 takes hi.x, lo.y, hi.z. All
    // corners count because a rotation can make any of them the outermost.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(
            m.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return out;
}

void MeshRenderer::Report(nlohmann::json& entry) const {
    auto& list = entry["materials"] = nlohmann::json::array();
    for (auto& m : materials_) {
        if (!m) {
            list.push_back(nullptr);
            continue;
        }
        list.push_back({{"name", m->name},
                        {"shader", ShaderKindName(m->shader)},
                        {"color", {m->color.r, m->color.g, m->color.b, m->color.a}},
                        {"_Glossiness", m->GetFloat("_Glossiness")},
                        {"_Metallic", m->GetFloat("_Metallic")}});
    }
    entry["enabled"] = enabled;
}

}  // namespace engine
