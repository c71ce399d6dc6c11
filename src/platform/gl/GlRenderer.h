#pragma once

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Matrix4x4.h"
#include "engine/RenderBackend.h"
#include "engine/UIDrawCommand.h"
#include "engine/Vector3Int.h"
#include "platform/gl/GlFrameContents.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTextureCache.h"

namespace engine {
class Camera;
class Material;
class Texture2D;
class Tile;
}  // namespace engine

namespace platform {

// The game's renderer on OpenGL 3.3 core or OpenGL ES 3.0 (whichever context is current when it is
// made; the shaders are written once for both). Each frame it draws every live camera by depth
// (meshes with the lit wood/metal/plain shaders, then sprites, tile maps and particles) into the
// scene target, then the interface from the canvases' draw commands at full resolution.
//
// The scene target is the frame itself when nothing stands between them; it is a multisampled target
// when multisampling is on, and a smaller target that is scaled up with linear filtering when the
// render scale is below one (a software rasterizer at a large size cannot shade every pixel of the
// world 60 times a second; the interface stays sharp). The frame goes straight into the window's
// framebuffer when that has the same size and no multisampling of its own, and CaptureFrame reads
// it back from there before the window presents it; otherwise the frame is kept in a target of its
// own and copied to the window.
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

    void RenderFrame() override;
    bool CaptureFrame(engine::Texture2D& out) override;
    void Resize(int width, int height) override;

    // False when the shaders could not be built (the frame is then only cleared).
    bool ok() const { return ok_; }
    bool gles() const { return gles_; }
    int samples() const { return samples_; }
    // The scale of the current frame size (known once a frame was drawn).
    float renderScale() const { return renderScale_; }
    bool software() const { return software_; }
    bool lastFrameDrawn() const override { return drawn_; }
    void Invalidate() override { redraw_ = true; }
    // True when frames are drawn straight into the window's framebuffer.
    bool drawsToWindow() const { return direct_; }

    // Where the interface's draw commands come from (back to front). By default every live canvas.
    using UiSource = std::function<void(std::vector<engine::UIDrawCommand>&)>;
    void SetUiSource(UiSource source) { uiSource_ = std::move(source); }

private:
    struct UnlitVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct UiVertex {
        float x, y, lx, ly, u, v;
    };

    void EnsureTargets();
    void ReleaseTargets();
    GLuint FrameFbo() const { return direct_ ? 0 : resolveFbo_; }
    // `scene` is the target the world is drawn into.
    void DrawCamera(engine::Camera& cam, GLuint scene);
    void DrawBackground(engine::Camera& cam, int x, int y, int w, int h);
    // `afterOpaque` runs once the opaque meshes are drawn, before those with see-through parts.
    void DrawMeshes(const engine::Matrix4x4& viewProj, engine::Vector3 camPos,
                    const std::function<void()>& afterOpaque);
    // `fresh`: the camera cleared to its colour and drew nothing yet.
    void DrawTransparent(engine::Camera& cam, const engine::Matrix4x4& viewProj, GLuint scene, bool fresh);
    void FlushUnlit(const engine::Matrix4x4& viewProj, int mode, GLuint texture);
    void DrawUi();
    void Present();

    bool ok_ = false;
    bool gles_ = false;
    int maxSide_ = 16384;  // the driver's limit (FrameSizeLimit)
    int width_;
    int height_;
    int requestedSamples_;
    int samples_ = 0;
    float requestedScale_;
    float renderScale_ = 1.0f;
    bool blitPresent_ = true;   // the window's framebuffer takes a plain copy
    bool software_ = false;     // a CPU rasterizer (Mesa's llvmpipe and the like)
    bool direct_ = false;       // the frame is drawn into the window's framebuffer
    bool windowDepth_ = false;  // the window's framebuffer has a depth buffer

    // One program per surface kind, per unlit mode and for plain and textured interface shapes: a
    // software rasterizer runs every branch of a shader, so each variant has only its own code.
    static constexpr int kLitKinds = 5;
    static constexpr int kUnlitModes = 3;
    GlProgram lit_[kLitKinds];
    GlProgram unlit_[kUnlitModes];
    GlProgram ui_[3];  // plain, textured, flat inside
    GlProgram blit_;
    GlProgram upscale_;
    GlProgram backdrop_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::shared_ptr<engine::Texture2D> white_;

    // The scene target: multisampled, and/or smaller than the frame (sceneFbo_, scaled up).
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    // The frame when it is not drawn into the window.
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    int targetW_ = 0, targetH_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    bool targetsMade_ = false;
    bool hasFrame_ = false;
    bool drawn_ = false;   // the last RenderFrame drew (else the frame would have been the same)
    bool redraw_ = false;  // draw the next frame even if it looks the same
    // What the scene target holds while a frame is drawn: all one colour (sceneFill_) when
    // sceneUniform_, and a depth buffer untouched since it was cleared when sceneDepthClear_.
    bool sceneUniform_ = false;
    engine::Color sceneFill_;
    bool sceneDepthClear_ = false;
    bool cameraDrew_ = false;  // the camera being drawn has drawn meshes or its backdrop

    // A camera's bottom sprite and tile layers that stayed the same, kept as a picture of the scene
    // target's size (see DrawTransparent).
    struct LayerCache {
        GLuint fbo = 0, color = 0, depth = 0;
        int w = 0, h = 0;
        std::uint64_t key = 0;       // the view and the layers the picture is of
        std::size_t quads = 0;       // how many quads of them the camera sees
        bool drawn = false;          // the picture holds them
        std::uint64_t lastView = 0;  // the view and every layer of the last frame
        std::vector<std::uint64_t> lastItems;
        std::vector<std::uint64_t> items;  // the frame's own, swapped into lastItems when compared
        void Release() {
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
    };
    // A tile map's cells in drawing order (texture by texture), kept between frames for its room.
    struct TileQuad {
        const engine::Texture2D* texture;
        const engine::Vector3Int* cell;
        const engine::Tile* tile;
    };
    std::vector<TileQuad> tileOrder_;
    // Only with the frame in 8 bits a channel and no multisampling: the copy itself then loses nothing.
    bool layerCacheUsable_ = false;
    std::unordered_map<const engine::Camera*, LayerCache> layerCaches_;
    std::uint64_t lastSignature_ = 0;

    GLuint unlitVao_ = 0, unlitVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    GLuint blitVao_ = 0;
    GlFrameContents frame_;  // what the frame being drawn holds
    std::vector<UnlitVertex> unlitBatch_;
    std::vector<engine::UIDrawCommand> uiCommands_;
    UiSource uiSource_;
};

}  // namespace platform
