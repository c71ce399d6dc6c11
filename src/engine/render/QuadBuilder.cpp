/*
 * Turns sprites and free quads into coloured, textured vertices appended to one camera's pass.
 * SpriteQuad works out corners and texture coordinates and hands them to Quad, which drops what
 * lies out of view and extends or opens a batch. Finish then records the batches added since
 * construction as one layer, so drawables must write to a pass one after the other, never
 * interleaved.
 */
#include "engine/render/QuadBuilder.h"

#include <utility>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace engine {

QuadBuilder::QuadBuilder(const RenderQueue::View& view, RenderQueue::Pass& pass, RenderQueue::QuadShade shade)
    : view_(view), pass_(pass), shade_(shade), firstBatch_(static_cast<std::uint32_t>(pass.batches.size())) {}

// Each corner sets a bit for every one of the six sides it lies beyond, and the AND keeps a bit
// only when all four corners share it. With clip x = 3 and w = 2, bit 0 is set. A quad whose
// corners share no such side gives 0 and is kept.
bool QuadBuilder::Outside(const Matrix4x4& viewProj, const Vector3 (&p)[4]) {
    unsigned all = 63;
    for (const Vector3& q : p) {
        float clip[4];
        for (int r = 0; r < 4; ++r)
            clip[r] = viewProj.at(r, 0) * q.x + viewProj.at(r, 1) * q.y + viewProj.at(r, 2) * q.z +
                      viewProj.at(r, 3);
        unsigned out = 0;
        for (int a = 0; a < 3; ++a) {
            out |= clip[a] > clip[3] ? 1u << (2 * a) : 0u;
            out |= clip[a] < -clip[3] ? 2u << (2 * a) : 0u;
        }
        all &= out;
    }
    return all != 0;
}

void QuadBuilder::Quad(const std::shared_ptr<Texture2D>& texture, Vector3 p00, Vector3 p10, Vector3 p11,
                       Vector3 p01, float u0, float v0, float u1, float v1, Color c) {
    if (Outside(view_.viewProj, {p00, p10, p11, p01}))
        return;
    // The first quad opens its own batch even if the pass already ends in this texture: a batch
    // from before firstBatch_ would not count towards this layer.
    if (!open_ || pass_.batches.back().texture != texture) {
        pass_.batches.push_back({texture, shade_, static_cast<std::uint32_t>(pass_.vertices.size()), 0});
        open_ = true;
    }
    auto vert = [&](Vector3 p, float u, float v) {
        pass_.vertices.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    };
    vert(p00, u0, v0);
    vert(p10, u1, v0);
    vert(p11, u1, v1);
    vert(p00, u0, v0);
    vert(p11, u1, v1);
    vert(p01, u0, v1);
    pass_.batches.back().vertexCount += 6;
    ++quads_;
}

void QuadBuilder::SpriteQuad(const Sprite& sp, const Matrix4x4& m, Vector3 at, bool flipX, bool flipY,
                             Color c) {
    const std::shared_ptr<Texture2D>& tex = sp.texture();
    if (tex && tex->fullyClear())
        return;  // nothing to see (an unmarked cell's empty mark)
    Vector2 size = sp.size();
    // A 2 by 4 sprite with pivot (0.5, 0) at (10, 0) spans x 9 to 11 and y 0 to 4.
    float x0 = at.x - sp.pivot().x * size.x, y0 = at.y - sp.pivot().y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    float tw = tex ? static_cast<float>(tex->width()) : 1.0f;
    float th = tex ? static_cast<float>(tex->height()) : 1.0f;
    float u0 = sp.rect().x / tw, v0 = sp.rect().y / th;
    float u1 = sp.rect().xMax() / tw, v1 = sp.rect().yMax() / th;
    // Flipping swaps texture coordinates, not corners, so the quad stays put whatever the pivot.
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    Quad(tex, m.MultiplyPoint3x4({x0, y0, at.z}), m.MultiplyPoint3x4({x1, y0, at.z}),
         m.MultiplyPoint3x4({x1, y1, at.z}), m.MultiplyPoint3x4({x0, y1, at.z}), u0, v0, u1, v1, c);
}

void QuadBuilder::Finish(std::uint64_t drawable, std::uint64_t revision, int order, float distance,
                         bool effect) {
    open_ = false;
    const auto count = static_cast<std::uint32_t>(pass_.batches.size()) - firstBatch_;
    if (count == 0)
        return;
    (effect ? pass_.effects : pass_.layers)
        .push_back({drawable, revision, order, distance, firstBatch_, count, quads_});
}

}  // namespace engine
