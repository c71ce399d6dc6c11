#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Matrix4x4.h"
#include "engine/RenderBackend.h"
#include "engine/UIDrawCommand.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTextureCache.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace platform {

// The game's renderer on OpenGL 3.3 core or OpenGL ES 3.0 (whichever context is current when it is
// made; the shaders are written once for both). Each frame it draws every live camera by depth
// (meshes with the lit wood/metal/plain shaders, then sprites, tile maps and particles), then the
// interface from the canvases' draw commands, into an offscreen multisampled target that is resolved,
// kept for CaptureFrame and shown in the window's framebuffer.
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

    // Needs a current GL context. `samples` is the multisampling asked for (clamped to what the
    // context offers; 0 or 1 turns it off).
    GlRenderer(int width, int height, int samples = kAutoSamples);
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
    void DrawCamera(engine::Camera& cam);
    void DrawBackground(engine::Camera& cam);
    void DrawMeshes(const engine::Matrix4x4& viewProj, engine::Vector3 camPos);
    void DrawTransparent(engine::Camera& cam, const engine::Matrix4x4& viewProj);
    void FlushUnlit(const engine::Matrix4x4& viewProj, int mode, GLuint texture);
    void DrawUi();
    void Present();

    bool ok_ = false;
    bool gles_ = false;
    int width_;
    int height_;
    int requestedSamples_;
    int samples_ = 0;
    bool blitPresent_ = true;  // the window's framebuffer takes a plain copy
    bool software_ = false;    // a CPU rasterizer (Mesa's llvmpipe and the like)

    GlProgram lit_;
    GlProgram unlit_;
    GlProgram ui_;
    GlProgram blit_;
    GlProgram backdrop_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::shared_ptr<engine::Texture2D> white_;

    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
    int targetW_ = 0, targetH_ = 0;
    bool hasFrame_ = false;

    GLuint unlitVao_ = 0, unlitVbo_ = 0;
    GLuint uiVao_ = 0, uiVbo_ = 0;
    GLuint blitVao_ = 0;
    std::vector<UnlitVertex> unlitBatch_;
    std::vector<engine::UIDrawCommand> uiCommands_;
    UiSource uiSource_;
};

}  // namespace platform
