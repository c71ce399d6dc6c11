#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSceneState.h"

namespace platform {

// A camera's meshes with the lit wood, metal and plain shaders under the key light, its fill and
// ambient: opaque ones nearest first (the depth test then spares the shading of what they hide), those
// with see-through parts after them, farthest first, as the queue has them.
class GlMeshPass {
public:
    GlMeshPass(const std::string& prefix, GlMeshCache& meshes);
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool ok() const { return ok_; }
    // `afterOpaque` runs once the opaque meshes are drawn, before those with see-through parts.
    // `flags`, when not empty, holds a flag for each mesh of the pass: only the meshes whose flag is
    // `drawFlagged` are drawn (the still ones kept in a picture, or all the others).
    void Draw(const engine::RenderQueue::Pass& pass, const engine::RenderQueue::KeyLight& light,
              GlSceneState& state, const std::function<void()>& afterOpaque,
              std::span<const std::uint8_t> flags = {}, bool drawFlagged = true);

private:
    static constexpr int kLitKinds = 5;
    // One program per surface kind: a software rasterizer runs every branch of a shader.
    GlProgram lit_[kLitKinds];
    GlMeshCache& meshes_;
    bool ok_ = true;
    std::vector<std::pair<const engine::RenderQueue::MeshItem*, const GlMeshCache::Entry*>> drawn_;
};

}  // namespace platform
