/*
 * Supplies the mesh to edit, creating an empty one on demand, and reports zero counts when there
 * is none.
 */
#include "engine/MeshFilter.h"

#include <nlohmann/json.hpp>

namespace engine {

// Edits reach every object that shares this mesh; the filter keeps its share of the ownership, so
// the caller must not delete the pointer.
Mesh* MeshFilter::mesh() {
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>();
    return mesh_.get();
}

void MeshFilter::Report(nlohmann::json& entry) const {
    entry["vertices"] = mesh_ ? mesh_->vertexCount() : 0;
    entry["subMeshes"] = mesh_ ? mesh_->subMeshCount() : 0;
}

}  // namespace engine
