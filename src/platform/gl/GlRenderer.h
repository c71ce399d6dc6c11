#pragma once

#include "platform/gl/GlApi.h"

#include <memory>
#include <string>

#include "engine/RenderBackend.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlMeshPass.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlQuadPass.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlRendererFeatures.h"
#include "platform/gl/GlSceneState.h"
#include "platform/gl/GlStaticLayer.h"
#include "platform/gl/GlTextureCache.h"
#include "platform/gl/GlUiLayer.h"
#include "platform/gl/GlUiPass.h"

namespace platform {

// The game's renderer on OpenGL 3.3 core or OpenGL ES 3.0 (whichever context is current when it is
// made; the shaders are written once for both). It draws the render queue and knows no component:
// every camera's pass by depth (its clear or backdrop, the meshes, then the quads of sprites, tile maps
// and particles) into the world's target (see GlRenderTargets), then the interface at full resolution.
//
// World convention: left-handed, cameras look along +z, triangles that run clockwise on screen are
// front faces, back faces are culled.
class GlRenderer final : public engine::RenderBackend {
public:
    // Multisampling chosen by frame size: 4 samples up to kAutoSamplesMaxPixels, none above (a
    // phone screen of that many pixels is dense enough not to need it). A software rasterizer on a
    // machine with fewer than kSoftwareMsaaMinThreads threads gets none either: it cannot afford it.
    static constexpr int kAutoSamples = -1;
    static constexpr long kAutoSamplesMaxPixels = 1'300'000;
    static constexpr unsigned kSoftwareMsaaMinThreads = 4;

    // Render scale of the world chosen by frame size: 1 on a graphics card, and on a software
    // rasterizer whenever the frame has at most kSoftwareScenePixels (kSoftwareScenePixelsFewThreads
    // with fewer than kSoftwareMsaaMinThreads threads); above that, the largest of 3/4, 2/3 and 1/2
    // that fits the budget, and never below 1/2.
    static constexpr float kAutoRenderScale = -1.0f;
    static constexpr long kSoftwareScenePixels = 2'100'000;
    static constexpr long kSoftwareScenePixelsFewThreads = 600'000;

    // The automatic choices, for a frame of width x height on a rasterizer with `threads` threads.
    static int AutoSamples(int width, int height, bool software, unsigned threads);
    static float AutoRenderScale(int width, int height, bool software, unsigned threads);
    // The threads a software rasterizer draws with here: LP_NUM_THREADS when set, else the processors
    // this process may run on.
    static unsigned SoftwareThreads();

    // Needs a current GL context. `samples` is the multisampling asked for (clamped to what the
    // context offers; 0 or 1 turns it off); `renderScale` the world's resolution relative to the
    // frame (clamped to 1/4..1).
    GlRenderer(int width, int height, int samples = kAutoSamples, float renderScale = kAutoRenderScale);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool CaptureFrame(engine::Texture2D& out) override;
    void Resize(int width, int height) override;

    // False when the shaders could not be built (the frame is then only cleared).
    bool ok() const { return ok_; }
    bool gles() const { return gles_; }
    int samples() const { return targets_->samples(); }
    // The scale of the current frame size (known once a frame was drawn).
    float renderScale() const { return targets_->scale(); }
    bool software() const { return software_; }
    // True when frames are drawn straight into the window's framebuffer.
    bool drawsToWindow() const { return targets_->direct(); }
    // What the renderer may do to save work (all on unless turned off); the next frame is drawn anew.
    void SetFeatures(const GlRendererFeatures& features);
    const GlRendererFeatures& features() const { return features_; }
    // How often the still world was drawn into its picture, and how many frames started
    // from that picture.
    const GlStaticLayer::Stats& staticWorldStats() const { return staticLayer_.stats(); }

protected:
    void Draw(const engine::RenderQueue& queue) override;

private:
    void EnsureTargets();
    // The meshes are drawn with the cheaper lighting.
    bool cheapLighting() const { return GlMeshPass::CheapLighting(features_.cheapLighting, software_); }
    // One camera's pass into the world's target; `first`: the first camera of the frame.
    void DrawCamera(const engine::RenderQueue::Pass& pass, const engine::RenderQueue::KeyLight& light,
                    bool first);
    // The camera's meshes over the picture of its still ones (drawing that picture first when it is
    // due), over (x, y, w, h) of the target. False when the camera must be drawn the plain way.
    bool DrawOverStillWorld(const engine::RenderQueue::Pass& pass, const engine::RenderQueue::KeyLight& light,
                            bool first, int x, int y, int w, int h);
    // A soft studio backdrop over (x, y, w, h) of the target, where the meshes left the far plane.
    void DrawBackground(const engine::RenderQueue::View& view, int x, int y, int w, int h);

    bool ok_ = false;
    bool gles_ = false;
    bool software_ = false;  // a CPU rasterizer (Mesa's llvmpipe and the like)
    int maxSide_ = 16384;    // the driver's limit (FrameSizeLimit)
    int width_;
    int height_;
    int requestedSamples_;
    float requestedScale_;
    bool hasFrame_ = false;  // the targets hold a drawn frame
    GlRendererFeatures features_;

    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::string prefix_;
    GlMeshPass meshPass_;
    GlQuadPass quadPass_;
    GlUiPass uiPass_;
    GlUiLayer uiLayer_;
    GlProgram backdrop_;
    std::unique_ptr<GlRenderTargets> targets_;
    GlSceneState scene_;  // what the world's target holds while a frame is drawn
    GlStaticLayer staticLayer_;
};

}  // namespace platform
