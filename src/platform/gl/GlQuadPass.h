#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSceneState.h"
#include "platform/gl/GlTextureCache.h"

namespace engine {
class Texture2D;
}

namespace platform {

// A camera's sprites, tile maps and particles: the queue's quads, blended over the meshes, texture by
// texture. The layers at the bottom that look as they did last frame (the board's frame while the
// player paints) are kept in a picture of their own: once they have stayed the same for a frame, they
// are drawn there once and copied in from then on, until one of them or the camera changes.
class GlQuadPass {
public:
    GlQuadPass(const std::string& prefix, GlTextureCache& textures);
    ~GlQuadPass();
    GlQuadPass(const GlQuadPass&) = delete;
    GlQuadPass& operator=(const GlQuadPass&) = delete;

    bool ok() const { return ok_; }
    // Into `scene` (of sceneW x sceneH) through the current viewport. `fresh`: the camera cleared to its
    // colour and drew nothing yet; `keep`: a picture of the bottom layers may be kept and copied in.
    void Draw(const engine::RenderQueue::Pass& pass, GLuint scene, int sceneW, int sceneH, bool fresh,
              bool keep, GlSceneState& state);
    // Drops the pictures of cameras that are gone (all of them when `all`).
    void Forget(const engine::RenderQueue& queue, bool all);

private:
    struct LayerKey {
        std::uint64_t drawable = 0;
        std::uint64_t revision = 0;
        bool operator==(const LayerKey&) const = default;
    };
    // The view a picture is of: the camera's, the viewport, the target.
    struct CacheView {
        engine::RenderQueue::View view;
        GLint viewport[4] = {0, 0, 0, 0};
        int sceneW = 0, sceneH = 0;
        GLuint scene = 0;
        bool operator==(const CacheView&) const = default;
    };
    struct LayerCache {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
        bool drawn = false;     // the picture holds `picture`
        bool keyed = false;     // `picture` and `pictureView` are set
        CacheView pictureView;  // what the picture is of
        std::vector<LayerKey> picture;
        std::size_t quads = 0;  // how many quads of them the camera sees
        bool hasLast = false;
        CacheView lastView;  // the view and every layer of the last frame
        std::vector<LayerKey> lastLayers;
        void Release();
    };

    void DrawLayers(const engine::RenderQueue::Pass& pass,
                    const std::vector<engine::RenderQueue::QuadLayer>& layers, std::size_t from,
                    std::size_t to, GlSceneState& state);
    void Flush(const engine::Matrix4x4& viewProj, GlSceneState& state);
    // The bottom layers of `pass` copied in from the camera's picture; how many of them.
    std::size_t CopyKept(const engine::RenderQueue::Pass& pass, GLuint scene, int sceneW, int sceneH,
                         GlSceneState& state);

    static constexpr int kUnlitModes = 3;
    GlProgram unlit_[kUnlitModes];  // one per shade: a software rasterizer runs every branch
    GlTextureCache& textures_;
    std::shared_ptr<engine::Texture2D> white_;
    bool ok_ = true;
    bool keepUsable_ = true;   // the targets take copies
    bool keepProven_ = false;  // a copy worked once: not checked again (a check waits for the drawing)
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<engine::RenderQueue::QuadVertex> batch_;
    GLuint batchTexture_ = 0;
    int batchMode_ = 1;
    std::unordered_map<std::uint64_t, LayerCache> caches_;  // by camera
};

}  // namespace platform
