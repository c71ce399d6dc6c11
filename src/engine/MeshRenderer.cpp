/*
 * Turns an object's mesh and materials into one draw item per Collect call, and tracks when either
 * has changed. Sync fetches the mesh from the MeshFilter, compares it and the materials with what
 * it saw last time, and calls Touch on a difference. Collect draws the mesh that Sync stored, so
 * Sync has to run first, yet it reads the materials live. The instanced_ flag tells whether
 * handing out materials for writing still has to clone them.
 */
#include "engine/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"

namespace engine {

// The mesh and seen_ fields keep their defaults, so the copy's first Sync picks up its own
// filter's mesh.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Drawable(other), materials_(other.materials_), instanced_(false) {}

void MeshRenderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    instanced_ = false;
}

// Only slot 0 changes, but clearing instanced_ makes the next material() or materials() call clone
// every filled slot again.
void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    instanced_ = false;
}

void MeshRenderer::MakeInstances() {
    if (instanced_)
        return;
    // Null slots stay null, and two slots holding the same material end up with separate copies.
    for (auto& m : materials_)
        if (m)
            m = Material::Instance(*m);
    instanced_ = true;
}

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
    // Starts from the transformed lo corner so that no point outside the mesh's box gets in. The
    // bits of i choose the other corners: 5 (binary 101) takes hi.x, lo.y and hi.z.
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero());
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
                        {"shader", ShaderKindName(m->shader())},
                        {"color", {m->color().r, m->color().g, m->color().b, m->color().a}},
                        {"_Glossiness", m->GetFloat("_Glossiness")},
                        {"_Metallic", m->GetFloat("_Metallic")}});
    }
    entry["enabled"] = enabled();
}

void MeshRenderer::Sync() {
    Drawable::Sync();
    MeshFilter* filter = GetComponent<MeshFilter>();
    std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    const std::uint64_t meshRevision = mesh ? mesh->revision() : 0;
    bool changed = mesh != mesh_ || meshRevision != meshRevision_;
    mesh_ = std::move(mesh);
    meshRevision_ = meshRevision;
    // Materials may be swapped or changed in place through materials().
    if (seen_.size() != materials_.size()) {
        seen_.resize(materials_.size());
        // An added null material equals a fresh seen_ entry, so the loop below would miss it.
        changed = true;
    }
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        std::pair<const Material*, std::uint64_t> now{materials_[i].get(),
                                                      materials_[i] ? materials_[i]->revision() : 0};
        if (now != seen_[i]) {
            seen_[i] = now;
            changed = true;
        }
    }
    if (changed)
        Touch();
}

void MeshRenderer::Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const {
    if (!mesh_)
        return;
    static const Material fallback(ShaderKind::Standard, Color{0.8f, 0.8f, 0.8f, 1.0f});
    RenderQueue::MeshItem item;
    item.mesh = mesh_;
    item.model = worldMatrix();
    item.distance = Vector3::Distance(item.model.MultiplyPoint3x4(mesh_->bounds().center), view.position);
    item.firstSurface = static_cast<std::uint32_t>(pass.surfaces.size());
    auto surface = [&pass](const Material& m) {
        pass.surfaces.push_back({m.shader(), m.color(), m.GetFloat("_Glossiness"), m.GetFloat("_Metallic")});
    };
    // One material with alpha below 0.999 marks the whole item as blended, opaque sub-meshes
    // included.
    for (const auto& m : materials_) {
        surface(m ? *m : fallback);
        if (m && m->color().a < 0.999f)
            item.blended = true;
    }
    if (materials_.empty())
        surface(fallback);
    // With 10 surfaces already in the pass and 3 materials here, the item gets firstSurface 10 and
    // surfaceCount 3.
    item.surfaceCount = static_cast<std::uint32_t>(pass.surfaces.size()) - item.firstSurface;
    pass.meshes.push_back(std::move(item));
}

}  // namespace engine
