#pragma once

#include <memory>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Material.h"

namespace engine {

// Draws the object's MeshFilter mesh, sub-mesh i with material i (the last material serves any extra
// sub-meshes). Reading the materials for writing (material(), materials()) first replaces every shared
// material of this renderer with its own copy, once; a copied object (Instantiate) starts on the shared
// materials again, so painting a copy never changes the original.
class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)

public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    bool enabled = true;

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

    void Report(nlohmann::json& entry) const override;

private:
    void MakeInstances();

    std::vector<std::shared_ptr<Material>> materials_;
    bool instanced_ = false;
};

}  // namespace engine
