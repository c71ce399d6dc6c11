#include "platform/gl/GlRenderer.h"

#include "platform/gl/FrameSizeLimit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlShaderSources.h"

namespace platform {

using engine::Color;
using engine::RenderQueue;

int GlRenderer::AutoSamples(int width, int height, bool software, unsigned threads) {
    if (static_cast<long>(width) * height > kAutoSamplesMaxPixels)
        return 0;
    return software && threads < kSoftwareMsaaMinThreads ? 0 : 4;
}

float GlRenderer::AutoRenderScale(int width, int height, bool software, unsigned threads) {
    if (!software)
        return 1.0f;
    const long budget =
        threads < kSoftwareMsaaMinThreads ? kSoftwareScenePixelsFewThreads : kSoftwareScenePixels;
    const double pixels = static_cast<double>(width) * height;
    for (float s : {1.0f, 0.75f, 2.0f / 3.0f})
        if (pixels * s * s <= static_cast<double>(budget))
            return s;
    return 0.5f;
}

unsigned GlRenderer::SoftwareThreads() {
    if (const char* lp = std::getenv("LP_NUM_THREADS")) {
        char* end = nullptr;
        long n = std::strtol(lp, &end, 10);
        if (end != lp && n >= 0)
            return static_cast<unsigned>(std::max(1L, n));
    }
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

GlRenderer::GlRenderer(int width, int height, int samples, float renderScale)
    : gles_(GlContextIsEs()),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      requestedSamples_(samples),
      requestedScale_(renderScale),
      prefix_(GlShaderSources::Prefix(gles_)),
      meshPass_(prefix_, meshes_),
      quadPass_(prefix_, textures_),
      uiPass_(prefix_, textures_),
      uiLayer_(prefix_) {
    // Never a target the driver cannot hold (the window is held within the same limit).
    maxSide_ = FrameSizeLimit::Query();
    const FrameSizeLimit::Size kept = FrameSizeLimit::Fit(width_, height_, maxSide_);
    width_ = kept.width;
    height_ = kept.height;
    ok_ = meshPass_.ok() && quadPass_.ok() && uiPass_.ok() &&
          backdrop_.Build("backdrop", prefix_, GlShaderSources::BackdropVertex(),
                          GlShaderSources::BackdropFragment());
    targets_ = std::make_unique<GlRenderTargets>(prefix_, width_, height_, ok_);
    ok_ = ok_ && targets_->ok();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string deviceName = device ? device : "";
    software_ = deviceName.find("llvmpipe") != std::string::npos ||
                deviceName.find("softpipe") != std::string::npos ||
                deviceName.find("SWR") != std::string::npos;
    engine::Debug::Log(std::string("GL renderer on ") + (version ? version : "?") + " (" +
                       (device ? device : "?") + ")" +
                       (ok_ ? "" : ": shaders failed, frames are only cleared"));
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Resize(int width, int height) {
    Invalidate();
    // Never a target the driver cannot hold (the window is held within the same limit).
    const FrameSizeLimit::Size kept = FrameSizeLimit::Fit(width, height, maxSide_);
    width_ = kept.width;
    height_ = kept.height;
}

void GlRenderer::SetFeatures(const GlRendererFeatures& features) {
    if (features == features_)
        return;
    features_ = features;
    Invalidate();
}

void GlRenderer::EnsureTargets() {
    const unsigned threads =
        software_ ? SoftwareThreads() : std::max(1u, std::thread::hardware_concurrency());
    const float scale = requestedScale_ == kAutoRenderScale
                            ? AutoRenderScale(width_, height_, software_, threads)
                            : std::clamp(requestedScale_, 0.25f, 1.0f);
    // Multisampling is chosen by the frame's size: a frame that dense needs none, scaled or not.
    const int samples = requestedSamples_ == kAutoSamples ? AutoSamples(width_, height_, software_, threads)
                                                          : requestedSamples_;
    if (targets_->Ensure(width_, height_, samples, scale, gles_)) {
        quadPass_.Forget({}, true);
        uiLayer_.Forget();
        hasFrame_ = false;
    }
}

void GlRenderer::Draw(const RenderQueue& queue) {
    EnsureTargets();
    meshes_.Sweep();
    textures_.Sweep();
    quadPass_.Forget(queue, false);
    // The interface's own picture first: where it covers the whole frame, the world is not drawn.
    const bool retained = ok_ && features_.retainedInterface && uiLayer_.ok();
    if (!retained)
        uiLayer_.Release();
    // Laid over the world from its picture, or (changing all over) drawn straight over it.
    const bool layered = retained && uiLayer_.Update(queue.ui, width_, height_, uiPass_);
    const bool worldHidden = retained && uiLayer_.coversFrame();
    const GLuint scene = targets_->scene();
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    glViewport(0, 0, targets_->sceneWidth(), targets_->sceneHeight());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Cleared in the first camera's colour when that camera clears the whole frame to one: its own
    // clear then has nothing left to do.
    Color clear{0.0f, 0.0f, 0.0f, 1.0f};
    if (ok_ && queue.passCount > 0) {
        const RenderQueue::View& first = queue.passes.front().view;
        const engine::Rect r = first.pixelRect;
        if (first.clearFlags == engine::Camera::ClearFlags::SolidColor && r.x <= 0.0f && r.y <= 0.0f &&
            r.xMax() >= static_cast<float>(width_) && r.yMax() >= static_cast<float>(height_))
            clear = {first.background.r, first.background.g, first.background.b, 1.0f};
    }
    if (!worldHidden) {
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    scene_.uniform = true;
    scene_.fill = clear;
    scene_.depthClear = true;

    if (ok_ && !worldHidden)
        for (const RenderQueue::Pass& pass : queue)
            DrawCamera(pass, queue.light, &pass == queue.begin());

    if (worldHidden) {
        glBindFramebuffer(GL_FRAMEBUFFER, targets_->frame());
    } else if (!targets_->FinishWorld(!retained ? GlRenderTargets::Finish::Copy
                                      : layered ? GlRenderTargets::Finish::Leave
                                                : GlRenderTargets::Finish::Draw)) {
        // The frame is kept off the window from now on: draw it again there.
        quadPass_.Forget(queue, true);
        hasFrame_ = false;
        Draw(queue);
        return;
    }
    if (layered)
        uiLayer_.Composite(worldHidden ? 0 : targets_->worldPicture(), targets_->frame(), width_, height_);
    else if (ok_)
        uiPass_.Draw(queue.ui, width_, height_);
    hasFrame_ = true;
    if (!targets_->direct())
        targets_->Present(ok_);
}

void GlRenderer::DrawCamera(const RenderQueue::Pass& pass, const RenderQueue::KeyLight& light, bool first) {
    const RenderQueue::View& view = pass.view;
    scene_.cameraDrew = false;
    const int sceneW = targets_->sceneWidth(), sceneH = targets_->sceneHeight();
    // The camera's pixel rectangle of the frame, in the scene target's pixels.
    engine::Rect r = view.pixelRect;
    const float sx = static_cast<float>(sceneW) / static_cast<float>(width_);
    const float sy = static_cast<float>(sceneH) / static_cast<float>(height_);
    GLint x = static_cast<GLint>(std::lround(r.x * sx)), y = static_cast<GLint>(std::lround(r.y * sy));
    GLsizei w = std::max(1, static_cast<int>(std::lround((r.x + r.width) * sx)) - x);
    GLsizei h = std::max(1, static_cast<int>(std::lround((r.y + r.height) * sy)) - y);
    if (DrawOverStillWorld(pass, light, first, x, y, w, h)) {
        quadPass_.Draw(pass, targets_->scene(), sceneW, sceneH, false, targets_->copiesExact(), scene_);
        return;
    }
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // A clear of part of the target is a rectangle drawn over it on a software rasterizer, so a clear
    // that would change nothing (the target still all one colour, or its depth untouched since it was
    // cleared) is left out.
    const bool whole = x <= 0 && y <= 0 && x + w >= sceneW && y + h >= sceneH;
    auto clearDepth = [&] {
        if (!scene_.depthClear)
            glClear(GL_DEPTH_BUFFER_BIT);
        scene_.depthClear = scene_.depthClear || whole;
    };
    bool backdrop = false;
    switch (view.clearFlags) {
        case engine::Camera::ClearFlags::SolidColor: {
            const Color bg{view.background.r, view.background.g, view.background.b, 1.0f};
            if (scene_.uniform && bg.r == scene_.fill.r && bg.g == scene_.fill.g && bg.b == scene_.fill.b) {
                clearDepth();
            } else {
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                scene_.uniform = whole;
                scene_.fill = bg;
                scene_.depthClear = scene_.depthClear || whole;
            }
            break;
        }
        case engine::Camera::ClearFlags::Gradient:
            // The backdrop comes after the opaque meshes, only where they left the far plane.
            clearDepth();
            backdrop = true;
            break;
        case engine::Camera::ClearFlags::Depth:
            clearDepth();
            break;
        case engine::Camera::ClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    meshPass_.Draw(pass, light, scene_, cheapLighting(), [&] {
        if (backdrop)
            DrawBackground(view, x, y, w, h);
    });
    quadPass_.Draw(pass, targets_->scene(), sceneW, sceneH, !scene_.cameraDrew, targets_->copiesExact(),
                   scene_);
}

bool GlRenderer::DrawOverStillWorld(const RenderQueue::Pass& pass, const RenderQueue::KeyLight& light,
                                    bool first, int x, int y, int w, int h) {
    // The copy is exact only into a single-sampled target of 8 bits a channel, and cheap into the
    // window's own buffers only on a small frame.
    const bool intoWindow = targets_->scene() == 0;
    const long pixels = static_cast<long>(targets_->sceneWidth()) * targets_->sceneHeight();
    if (!features_.staticWorld || !targets_->copiesExact() ||
        (intoWindow && pixels > GlStaticLayer::kWindowMaxPixels)) {
        staticLayer_.Drop();
        return false;
    }
    if (first)
        staticLayer_.StartFrame();
    const RenderQueue::View& view = pass.view;
    using Clear = engine::Camera::ClearFlags;
    // Only a camera whose rectangle of the target is its own: the first of the frame (beneath it, the frame's
    // clear), or one that covers its rectangle with its clear colour or backdrop.
    const bool own = first || view.clearFlags == Clear::SolidColor || view.clearFlags == Clear::Gradient;
    if (!own || !staticLayer_.usable())
        return false;
    GlStaticLayer::Context context;
    context.view = view;
    context.light = light;
    context.scene = targets_->scene();
    context.sceneW = targets_->sceneWidth();
    context.sceneH = targets_->sceneHeight();
    context.rect[0] = x;
    context.rect[1] = y;
    context.rect[2] = w;
    context.rect[3] = h;
    if (view.clearFlags == Clear::SolidColor)
        context.base = {view.background.r, view.background.g, view.background.b, 1.0f};
    else if (scene_.uniform)
        context.base = {scene_.fill.r, scene_.fill.g, scene_.fill.b, 1.0f};
    else
        context.base = {0.0f, 0.0f, 0.0f, 1.0f};  // all covered by the meshes and the backdrop
    context.features = features_;

    const GlStaticLayer::Use use = staticLayer_.Plan(pass, context);
    if (use == GlStaticLayer::Use::None)
        return false;
    if (use == GlStaticLayer::Use::Redraw) {
        if (!staticLayer_.BeginRedraw()) {
            glBindFramebuffer(GL_FRAMEBUFFER, targets_->scene());
            return false;
        }
        // The camera's clear or backdrop beneath the still meshes, as the plain way draws them.
        GlSceneState picture;
        const bool backdrop = view.clearFlags == Clear::Gradient;
        meshPass_.Draw(
            pass, light, picture, cheapLighting(),
            [&] {
                if (backdrop)
                    DrawBackground(view, x, y, w, h);
            },
            staticLayer_.kept(), true);
    }
    if (!staticLayer_.CopyIn()) {
        scene_.cameraDrew = false;
        return false;
    }
    scene_.uniform = false;
    scene_.depthClear = false;
    scene_.cameraDrew = true;
    meshPass_.Draw(
        pass, light, scene_, cheapLighting(), [] {}, staticLayer_.kept(), false);
    return true;
}

void GlRenderer::DrawBackground(const RenderQueue::View& view, int x, int y, int w, int h) {
    // The top colour easing into the bottom one, one full-screen triangle on the far plane, clipped to
    // the camera's viewport and drawn only where the depth buffer is still clear.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    scene_.uniform = false;
    scene_.cameraDrew = true;
    backdrop_.Use();
    glUniform4f(backdrop_.Uniform("uViewport"), static_cast<float>(x), static_cast<float>(y),
                static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
    const Color& top = view.background;
    const Color& bottom = view.backgroundBottom;
    glUniform3f(backdrop_.Uniform("uTop"), top.r, top.g, top.b);
    glUniform3f(backdrop_.Uniform("uBottom"), bottom.r, bottom.g, bottom.b);
    targets_->DrawFullScreenTriangle();
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

bool GlRenderer::CaptureFrame(engine::Texture2D& out) {
    if (!hasFrame_)
        return false;
    // A frame left undrawn in the window's own buffer: that buffer no longer holds it after the last
    // present, so draw it now.
    if (!lastFrameDrawn() && targets_->direct())
        Redraw();
    return targets_->Capture(out);
}

}  // namespace platform
