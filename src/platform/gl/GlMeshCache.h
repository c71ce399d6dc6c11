#pragma once

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
}

namespace platform {

// Vertex and index buffers for the engine's meshes (positions and normals interleaved, all sub-meshes
// in one index buffer), rebuilt when a mesh's revision changes.
class GlMeshCache {
public:
    struct SubMesh {
        GLsizei first = 0;  // in indices
        GLsizei count = 0;
    };
    struct Entry {
        std::weak_ptr<engine::Mesh> source;
        std::uint64_t revision = 0;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        std::vector<SubMesh> subMeshes;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null when the mesh has nothing to draw.
    const Entry* Get(const std::shared_ptr<engine::Mesh>& mesh);
    void Sweep();

private:
    static void Release(Entry& e);
    std::unordered_map<const engine::Mesh*, Entry> entries_;
    std::vector<float> scratch_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace platform
