/*
 * Uploads engine meshes to GL buffers on demand. Get refills an entry only when the mesh behind
 * its address or that mesh's revision has changed, and Sweep frees the entries whose mesh is gone.
 * Meshes are held weakly, so the cache keeps none alive. The GL context must be current for these
 * calls and for the destructor.
 */
#include "platform/gl/GlMeshCache.h"

#include "engine/Mesh.h"

namespace platform {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_)
        Release(e);
}

void GlMeshCache::Release(Entry& e) {
    if (e.vao)
        glDeleteVertexArrays(1, &e.vao);
    if (e.vbo)
        glDeleteBuffers(1, &e.vbo);
    if (e.ibo)
        glDeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
}

// The returned pointer survives later insertions into the map, but not the Sweep that erases its
// entry.
const GlMeshCache::Entry* GlMeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0)
        return nullptr;
    Entry& e = entries_[mesh.get()];
    // A new mesh can be allocated at a dead one's address, so the key alone does not prove
    // identity; the weak pointer does.
    bool same = !e.source.expired() && e.source.lock() == mesh;
    if (!same || e.revision != mesh->revision() || !e.vao) {
        if (!e.vao) {
            glGenVertexArrays(1, &e.vao);
            glGenBuffers(1, &e.vbo);
            glGenBuffers(1, &e.ibo);
        }
        e.source = mesh;
        e.revision = mesh->revision();
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        scratch_.resize(v.size() * 6);
        for (std::size_t i = 0; i < v.size(); ++i) {
            // A mesh with fewer normals than vertices gets straight-up normals for the rest.
            engine::Vector3 nn = i < n.size() ? n[i] : engine::Vector3{0.0f, 1.0f, 0.0f};
            float* d = &scratch_[i * 6];
            d[0] = v[i].x;
            d[1] = v[i].y;
            d[2] = v[i].z;
            d[3] = nn.x;
            d[4] = nn.y;
            d[5] = nn.z;
        }
        indices_.clear();
        e.subMeshes.clear();
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const auto& t = mesh->GetTriangles(s);
            // Sub-meshes of 6 and 3 indices become {0, 6} and {6, 3}.
            SubMesh sm{static_cast<GLsizei>(indices_.size()), static_cast<GLsizei>(t.size())};
            for (int i : t)
                indices_.push_back(static_cast<std::uint32_t>(i));
            e.subMeshes.push_back(sm);
        }
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                     scratch_.data(), GL_DYNAMIC_DRAW);
        // The vertex array records this binding, so it must already be bound here.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), indices_.data(),
                     GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glBindVertexArray(0);
    }
    return &e;
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
