#pragma once

#include <cstdint>
#include <memory>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Sprite;
class Texture2D;

// Builds one drawable's layer of world-space quads for one camera: quads that lie wholly beyond one
// side of the view are left out, consecutive quads of one texture share a batch. Finish() adds the
// layer to the pass (when any quad is seen).
class QuadBuilder {
public:
    QuadBuilder(const RenderQueue::View& view, RenderQueue::Pass& pass, RenderQueue::QuadShade shade);

    // The corners counter-clockwise from (u0, v0) at p00; `texture` null: plain white.
    void Quad(const std::shared_ptr<Texture2D>& texture, Vector3 p00, Vector3 p10, Vector3 p11, Vector3 p01,
              float u0, float v0, float u1, float v1, Color c);
    // A sprite in the x-y plane of `m`, its pivot at `at`, tinted by `c` (nothing for a texture that is
    // clear all over).
    void SpriteQuad(const Sprite& sp, const Matrix4x4& m, Vector3 at, bool flipX, bool flipY, Color c);

    // Into the pass's layers (or effects, drawn over them) with what decides its place.
    void Finish(std::uint64_t drawable, std::uint64_t revision, int order, float distance,
                bool effect = false);

    // Whether all four corners lie beyond one side of the view of `viewProj`.
    static bool Outside(const Matrix4x4& viewProj, const Vector3 (&p)[4]);

private:
    const RenderQueue::View& view_;
    RenderQueue::Pass& pass_;
    RenderQueue::QuadShade shade_;
    std::uint32_t firstBatch_;
    std::uint32_t quads_ = 0;
    bool open_ = false;  // the last batch is this layer's and takes more quads
};

}  // namespace engine
