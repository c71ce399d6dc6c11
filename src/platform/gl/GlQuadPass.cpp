/*
 * Draws a camera's quads by gathering their vertices on the CPU and sending them to GL whenever
 * the texture or the shade changes. Draw sets the blending state, lets CopyKept replace the bottom
 * layers with a stored picture when it can, then passes the remaining layers and the effects
 * through DrawLayers. DrawLayers only fills batch_ and flushes what came before a change, so its
 * caller must end with Flush. Forget must run while the GL context is current, since it deletes
 * the pictures' GL objects.
 */
#include "platform/gl/GlQuadPass.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlShaderSources.h"

namespace platform {

using engine::RenderQueue;

// Frees the GL objects and clears `drawn`, but leaves the keys alone. CopyKept can therefore still
// recognise the layers, and it makes a new target and draws them again.
void GlQuadPass::LayerCache::Release() {
    if (fbo)
        glDeleteFramebuffers(1, &fbo);
    if (color)
        glDeleteTextures(1, &color);
    if (depth)
        glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    w = h = 0;
    drawn = false;
}

GlQuadPass::GlQuadPass(const std::string& prefix, GlTextureCache& textures) : textures_(textures) {
    // Each mode gets its own program through the UNLIT_MODE define, 0 to 2. The loop stops at the
    // first failed build and ok_ stays false.
    for (int m = 0; m < kUnlitModes && ok_; ++m)
        ok_ = unlit_[m].Build("unlit " + std::to_string(m),
                              prefix + "#define UNLIT_MODE " + std::to_string(m) + "\n",
                              GlShaderSources::UnlitVertex(), GlShaderSources::UnlitFragment());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    using Vertex = RenderQueue::QuadVertex;
    // The offsets count floats: three from byte 0, two from byte 12 (3 * 4) and four from byte 20
    // (5 * 4). A change to the order or types of QuadVertex's fields must be repeated here.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    // Bound for batches that have no texture, so that they go through the same programs as
    // textured ones.
    white_ = std::make_shared<engine::Texture2D>(1, 1);
    white_->SetPixel32(0, 0, engine::Color32{255, 255, 255, 255});
    white_->Apply();
}

GlQuadPass::~GlQuadPass() {
    for (auto& [camera, cache] : caches_)
        cache.Release();
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void GlQuadPass::Forget(const RenderQueue& queue, bool all) {
    for (auto it = caches_.begin(); it != caches_.end();) {
        const bool seen = !all && std::any_of(queue.begin(), queue.end(), [&](const RenderQueue::Pass& p) {
            return p.view.camera == it->first;
        });
        if (seen) {
            ++it;
        } else {
            // LayerCache has no destructor that frees its GL objects, so they must be released
            // before the entry is erased.
            it->second.Release();
            it = caches_.erase(it);
        }
    }
}

// Draws the gathered vertices with the current batch texture and mode into whatever framebuffer is
// bound, then empties the batch. An empty batch returns early and leaves `state` untouched.
void GlQuadPass::Flush(const engine::Matrix4x4& viewProj, GlSceneState& state) {
    if (batch_.empty())
        return;
    // The target is no longer one colour, so the renderer may not skip a later camera's colour
    // clear.
    state.uniform = false;
    // A shade outside 0 to 2 is drawn with the nearest program instead of indexing past the array.
    GlProgram& unlit = unlit_[std::clamp(batchMode_, 0, kUnlitModes - 1)];
    unlit.Use();
    glUniformMatrix4fv(unlit.Uniform("uViewProj"), 1, GL_FALSE, &viewProj.m[0][0]);
    glUniform1i(unlit.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_ : textures_.Get(white_));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole store is replaced on each flush, so the driver need not wait for an earlier draw
    // that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(RenderQueue::QuadVertex)),
                 batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    glBindVertexArray(0);
    batch_.clear();
}

void GlQuadPass::DrawLayers(const RenderQueue::Pass& pass, const std::vector<RenderQueue::QuadLayer>& layers,
                            std::size_t from, std::size_t to, GlSceneState& state) {
    for (std::size_t i = from; i < to; ++i) {
        const RenderQueue::QuadLayer& layer = layers[i];
        for (std::uint32_t b = layer.firstBatch; b < layer.firstBatch + layer.batchCount; ++b) {
            const RenderQueue::QuadBatch& batch = pass.batches[b];
            const GLuint tex = textures_.Get(batch.texture ? batch.texture : white_);
            const int mode = static_cast<int>(batch.shade);
            // What is gathered belongs to the old texture and mode, so it goes out before they
            // change. With textures A, A, B the first two batches share one draw call, and B stays
            // in batch_ for a later Flush.
            if (tex != batchTexture_ || mode != batchMode_) {
                Flush(pass.view.viewProj, state);
                batchTexture_ = tex;
                batchMode_ = mode;
            }
            const auto first = pass.vertices.begin() + batch.firstVertex;
            batch_.insert(batch_.end(), first, first + batch.vertexCount);
        }
    }
}

// Returns how many bottom layers need no drawing, and Draw starts at that index. If last frame had
// layers A, B, C and this one has A, B, D, the result is 2: A and B come from the picture and D is
// drawn over them.
std::size_t GlQuadPass::CopyKept(const RenderQueue::Pass& pass, GLuint scene, int sceneW, int sceneH,
                                 GlSceneState& state) {
    LayerCache& cache = caches_[pass.view.camera];
    CacheView view;
    view.view = pass.view;
    // Read back from GL, so the caller must have set the camera's viewport before Draw.
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    view.sceneW = sceneW;
    view.sceneH = sceneH;
    view.scene = scene;
    const auto& layers = pass.layers;
    std::size_t same = 0;
    // Only an unbroken run from the bottom counts, because a layer above a changed one must be
    // blended over the new content. A changed view or target makes the run zero.
    if (cache.hasLast && view == cache.lastView)
        while (same < layers.size() && same < cache.lastLayers.size() &&
               LayerKey{layers[same].drawable, layers[same].revision} == cache.lastLayers[same])
            ++same;
    cache.hasLast = true;
    cache.lastView = view;
    cache.lastLayers.clear();  // keeps its room: no allocation a frame
    for (const RenderQueue::QuadLayer& l : layers)
        cache.lastLayers.push_back({l.drawable, l.revision});
    if (same == 0)
        return 0;
    // lastLayers already holds this frame's keys, and its first `same` entries equal last frame's.
    // The size is compared first, so a longer or shorter run makes a new picture.
    const bool samePicture = cache.keyed && cache.pictureView == view && cache.picture.size() == same &&
                             std::equal(cache.picture.begin(), cache.picture.end(), cache.lastLayers.begin());
    if (!samePicture) {
        cache.picture.assign(cache.lastLayers.begin(),
                             cache.lastLayers.begin() + static_cast<std::ptrdiff_t>(same));
        cache.pictureView = view;
        cache.keyed = true;
        cache.drawn = false;
        // How much of them this camera sees: a camera that sees none of them needs no picture.
        cache.quads = 0;
        for (std::size_t i = 0; i < same; ++i)
            cache.quads += layers[i].quads;
    }
    // The camera sees no quad of these layers, so they are skipped without making a target or
    // copying.
    if (cache.quads == 0)
        return same;
    const GLint* vp = view.viewport;
    if (!cache.drawn) {
        if (!cache.fbo || cache.w != sceneW || cache.h != sceneH) {
            cache.Release();
            GlRenderTargets::MakeTarget(sceneW, sceneH, GL_NEAREST, true, cache.fbo, cache.color,
                                        cache.depth);
            cache.w = sceneW;
            cache.h = sceneH;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, cache.fbo);
        // Draw has turned depth writes off, and glClear would then leave the depth buffer as it
        // was.
        glDepthMask(GL_TRUE);
        const engine::Color& bg = pass.view.background;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(GL_FALSE);
        DrawLayers(pass, layers, 0, same, state);
        // The last batch must go out while the picture's framebuffer is bound, or it would land in
        // the scene.
        Flush(pass.view.viewProj, state);
        cache.drawn = true;
    }
    // Old errors are emptied first, so that the check below speaks only of this copy.
    if (!keepProven_) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cache.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene);
    // Same rectangle on both sides: the picture is as large as the scene target, so pixels keep
    // their places.
    glBlitFramebuffer(vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3], vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3],
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    if (keepProven_ || glGetError() == GL_NO_ERROR) {
        keepProven_ = true;
        state.uniform = false;
        return same;
    }
    engine::Debug::LogWarning("GL renderer: a frame target takes no copies; every layer is drawn anew");
    // Turns the pictures off for every camera. Returning 0 makes Draw draw all layers itself in
    // this same frame.
    keepUsable_ = false;
    cache.Release();
    cache.keyed = false;
    return 0;
}

void GlQuadPass::Draw(const RenderQueue::Pass& pass, GLuint scene, int sceneW, int sceneH, bool fresh,
                      bool keep, GlSceneState& state) {
    glEnable(GL_DEPTH_TEST);
    // Quads are tested against the depth of the meshes but write none, so they do not hide each
    // other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source 0.5 over 1 gives 0.5
    // + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    batchTexture_ = 0;
    batchMode_ = static_cast<int>(RenderQueue::QuadShade::Sprite);

    // Only for a camera that starts from its own clear colour, so the picture holds all that is under
    // the layers.
    std::size_t first = 0;
    if (keep && keepUsable_ && fresh && pass.view.clearFlags == engine::Camera::ClearFlags::SolidColor)
        first = CopyKept(pass, scene, sceneW, sceneH, state);
    DrawLayers(pass, pass.layers, first, pass.layers.size(), state);
    DrawLayers(pass, pass.effects, 0, pass.effects.size(), state);
    Flush(pass.view.viewProj, state);

    // Depth writes are turned on again, since a later depth clear depends on them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace platform
