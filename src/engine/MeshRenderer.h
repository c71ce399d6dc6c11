#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Material.h"
#include "engine/render/Drawable.h"

namespace engine {

// Draws the object's MeshFilter mesh, sub-mesh i with material i (the last material serves any extra
// sub-meshes). Reading the materials for writing (material(), materials()) first replaces every shared
// material of this renderer with its own copy, once; a copied object (Instantiate) starts on the shared
// materials again, so painting a copy never changes the original.
class MeshRenderer : public Drawable {
    ENGINE_COMPONENT(MeshRenderer)

public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void set_sharedMaterial(std::shared_ptr<Material> m);

    // This renderer's own instances (made on first use).
    std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    void set_materials(std::vector<std::shared_ptr<Material>> m) { set_sharedMaterials(std::move(m)); }

    // The mesh's box in world space (all eight corners transformed); empty at the object's position
    // when there is no mesh.
    Bounds bounds() const;

    void Sync() override;
    void Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const override;
    void Report(nlohmann::json& entry) const override;

private:
    void MakeInstances();

    std::vector<std::shared_ptr<Material>> materials_;
    bool instanced_ = false;
    // What the last Sync saw: the mesh and every material, each with its revision.
    std::shared_ptr<Mesh> mesh_;
    std::uint64_t meshRevision_ = 0;
    std::vector<std::pair<const Material*, std::uint64_t>> seen_;
};

}  // namespace engine
