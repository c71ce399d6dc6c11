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
// with see-through parts after them, farthest first, as the queue has them. On a software rasterizer
// the cheaper lighting takes what changes slowly over a surface from its vertices.
class GlMeshPass {
public:
    GlMeshPass(const std::string& prefix, GlMeshCache& meshes);
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    bool ok() const { return ok_; }
    // `afterOpaque` runs once the opaque meshes are drawn, before those with see-through parts. `cheap`
    // draws with the cheaper lighting. `flags`, when not empty, holds a flag for each mesh of the pass:
    // only the meshes whose flag is `drawFlagged` are drawn (the still ones kept in a picture, or all
    // the others).
    void Draw(const engine::RenderQueue::Pass& pass, const engine::RenderQueue::KeyLight& light,
              GlSceneState& state, bool cheap, const std::function<void()>& afterOpaque,
              std::span<const std::uint8_t> flags = {}, bool drawFlagged = true);

    // Whether the renderer draws with the cheaper lighting: its switch on, on a software rasterizer
    // (a graphics card shades the full lighting in no time).
    static bool CheapLighting(bool switchOn, bool software) { return switchOn && software; }
    // Under the cheaper lighting, whether a surface's highlights and the studio it mirrors are worked
    // out per pixel: a metal or a glossy finish shows them sharp, which vertices would break into facets.
    static bool SharpReflections(engine::ShaderKind kind, float glossiness, float metallic);

private:
    static constexpr int kLitKinds = 5;
    static constexpr int kCheapKinds = 4;  // the lit ones; the unlit kind is the same either way
    GlProgram& Program(int kind, bool cheap, bool sharp);
    // One program per surface kind: a software rasterizer runs every branch of a shader.
    GlProgram lit_[kLitKinds];
    // The cheaper lighting's, [kind][sharp reflections], built the first time they are drawn with.
    GlProgram cheap_[kCheapKinds][2];
    bool cheapTried_[kCheapKinds][2] = {};
    bool cheapBuilt_[kCheapKinds][2] = {};
    std::string prefix_;
    GlMeshCache& meshes_;
    bool ok_ = true;
    std::vector<GlProgram*> programs_;
    std::vector<std::pair<const engine::RenderQueue::MeshItem*, const GlMeshCache::Entry*>> drawn_;
};

}  // namespace platform
