#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Mesh.h"

namespace engine {

// Holds the mesh an object shows. A new filter has its own empty mesh; copies of the object (Instantiate)
// share the mesh, like every shared asset.
class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)

public:
    MeshFilter() : mesh_(std::make_shared<Mesh>()) {}

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void set_sharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
    // The mesh to edit (never null: an empty one is made when none is set).
    Mesh* mesh();

    void Report(nlohmann::json& entry) const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
