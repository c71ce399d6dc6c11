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

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Tilemap.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "platform/gl/FrameHash.h"
#include "platform/gl/GlShaderSources.h"

namespace platform {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;

namespace {

// The window's colour buffer as desktop OpenGL names it (OpenGL ES and WebGL call it GL_BACK).
#ifdef GL_BACK_LEFT
constexpr GLenum kDesktopBackBuffer = GL_BACK_LEFT;
#else
constexpr GLenum kDesktopBackBuffer = GL_BACK;
#endif

void Gather(GlFrameContents& f) {
    f.cameras.clear();
    f.meshes.clear();
    f.sprites.clear();
    f.particles.clear();
    f.tilemaps.clear();
    f.key = nullptr;
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt)
        return;
    for (engine::Scene* s : rt->scenes()) {
        if (!s)
            continue;
        for (engine::GameObject* g : s->AllObjects()) {
            if (!g->isLive())
                continue;
            for (auto& c : g->components()) {
                engine::Component* comp = c.get();
                if (auto* cam = dynamic_cast<engine::Camera*>(comp)) {
                    if (cam->enabled)
                        f.cameras.push_back(cam);
                } else if (auto* mr = dynamic_cast<engine::MeshRenderer*>(comp)) {
                    if (mr->enabled)
                        f.meshes.push_back(mr);
                } else if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(comp)) {
                    if (sr->enabled && sr->sprite)
                        f.sprites.push_back(sr);
                } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(comp)) {
                    if (ps->isActiveAndEnabled() && ps->particleCount() > 0)
                        f.particles.push_back(ps);
                } else if (auto* tm = dynamic_cast<engine::Tilemap*>(comp)) {
                    if (tm->tileCount() > 0)
                        f.tilemaps.push_back(tm);
                } else if (auto* l = dynamic_cast<engine::Light*>(comp)) {
                    if (l->enabled && !f.key)
                        f.key = l;
                }
            }
        }
    }
    std::stable_sort(f.cameras.begin(), f.cameras.end(),
                     [](engine::Camera* a, engine::Camera* b) { return a->depth < b->depth; });
}

// What the frame will show: the window, every camera, every drawn object with its place, colour and
// the revision of its mesh, sprite texture or tiles, the key light and the interface's draw commands.
// Live particles always count as a change.
std::uint64_t Signature(const GlFrameContents& f, const std::vector<engine::UIDrawCommand>& ui, int w,
                        int h) {
    FrameHash hash;
    hash.Add(w).Add(h);
    auto texture = [&hash](const std::shared_ptr<engine::Texture2D>& t) {
        hash.Add(t);
        if (t)
            hash.Add(t->revision());
    };
    for (const engine::Camera* c : f.cameras)
        hash.Add(c)
            .Add(c->transform()->localToWorldMatrix())
            .Add(c->orthographic)
            .Add(c->fieldOfView)
            .Add(c->orthographicSize)
            .Add(c->nearClipPlane)
            .Add(c->farClipPlane)
            .Add(c->clearFlags)
            .Add(c->backgroundColor)
            .Add(c->backgroundBottomColor)
            .Add(c->rect);
    for (engine::MeshRenderer* m : f.meshes) {
        hash.Add(m).Add(m->transform()->localToWorldMatrix());
        if (auto* filter = m->GetComponent<engine::MeshFilter>(); filter && filter->mesh())
            hash.Add(static_cast<const void*>(filter->mesh())).Add(filter->mesh()->revision());
        for (const auto& mat : m->sharedMaterials()) {
            hash.Add(mat);
            if (!mat)
                continue;
            hash.Add(mat->shader).Add(mat->color);
            texture(mat->mainTexture);
            for (const auto& [name, value] : mat->floats())
                hash.Add(name.size()).Add(value);
        }
    }
    for (const engine::SpriteRenderer* s : f.sprites) {
        hash.Add(s)
            .Add(s->transform()->localToWorldMatrix())
            .Add(s->sprite)
            .Add(s->color)
            .Add(s->sortingOrder)
            .Add(s->flipX)
            .Add(s->flipY);
        texture(s->sprite->texture());
    }
    for (const engine::Tilemap* t : f.tilemaps)
        hash.Add(t)
            .Add(t->transform()->localToWorldMatrix())
            .Add(t->revision())
            .Add(t->color)
            .Add(t->sortingOrder);
    if (!f.particles.empty())
        hash.Add(engine::Time::frameCount());
    if (f.key)
        hash.Add(f.key->transform()->localToWorldMatrix())
            .Add(f.key->color)
            .Add(f.key->intensity)
            .Add(f.key->fillColor)
            .Add(f.key->fillIntensity)
            .Add(f.key->ambientColor);
    for (const engine::UIDrawCommand& c : ui) {
        hash.Add(c.rect)
            .Add(c.color)
            .Add(c.cornerRadius)
            .Add(c.softness)
            .Add(c.outlineWidth)
            .Add(c.outlineColor)
            .Add(c.uv)
            .Add(c.clipped)
            .Add(c.clip)
            .Add(c.rotationDegrees);
        texture(c.texture);
    }
    return hash.value();
}

float ToLinear(float c) {
    return std::pow(std::max(c, 0.0f), 2.2f);
}

Vector3 Linear(const Color& c, float scale) {
    return {ToLinear(c.r) * scale, ToLinear(c.g) * scale, ToLinear(c.b) * scale};
}

// Upper-left 3x3 of the inverse transpose, column-major, for transforming normals.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 it = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out[c * 3 + r] = it.at(r, c);
}

float Determinant3(const Matrix4x4& m) {
    return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
           m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
           m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

int LitKind(engine::ShaderKind k) {
    switch (k) {
        case engine::ShaderKind::WoodOuter:
            return 1;
        case engine::ShaderKind::WoodInner:
            return 2;
        case engine::ShaderKind::Metal:
            return 3;
        case engine::ShaderKind::Unlit:
        case engine::ShaderKind::Sprite:
        case engine::ShaderKind::UI:
            return 4;
        default:
            return 0;
    }
}

const engine::Material& DefaultMaterial() {
    static const engine::Material m(engine::ShaderKind::Standard, Color{0.8f, 0.8f, 0.8f, 1.0f});
    return m;
}

}  // namespace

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
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      requestedSamples_(samples),
      requestedScale_(renderScale),
      uiSource_(&engine::Canvas::CollectDrawCommands) {
    gles_ = GlContextIsEs();
    maxSide_ = FrameSizeLimit::Query();
    Resize(width, height);
    std::string prefix = GlShaderSources::Prefix(gles_);
    ok_ = true;
    for (int k = 0; k < kLitKinds && ok_; ++k)
        ok_ =
            lit_[k].Build("lit " + std::to_string(k), prefix + "#define LIT_KIND " + std::to_string(k) + "\n",
                          GlShaderSources::LitVertex(), GlShaderSources::LitFragment());
    for (int m = 0; m < kUnlitModes && ok_; ++m)
        ok_ = unlit_[m].Build("unlit " + std::to_string(m),
                              prefix + "#define UNLIT_MODE " + std::to_string(m) + "\n",
                              GlShaderSources::UnlitVertex(), GlShaderSources::UnlitFragment());
    ok_ = ok_ && ui_[0].Build("ui", prefix, GlShaderSources::UiVertex(), GlShaderSources::UiFragment()) &&
          ui_[1].Build("ui textured", prefix + "#define UI_TEXTURED 1\n", GlShaderSources::UiVertex(),
                       GlShaderSources::UiFragment()) &&
          ui_[2].Build("ui flat", prefix + "#define UI_FLAT 1\n", GlShaderSources::UiVertex(),
                       GlShaderSources::UiFragment()) &&
          upscale_.Build("upscale", prefix, GlShaderSources::UpscaleVertex(),
                         GlShaderSources::UpscaleFragment()) &&
          blit_.Build("blit", prefix, GlShaderSources::BlitVertex(), GlShaderSources::BlitFragment()) &&
          backdrop_.Build("backdrop", prefix, GlShaderSources::BackdropVertex(),
                          GlShaderSources::BackdropFragment());
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string deviceName = device ? device : "";
    software_ = deviceName.find("llvmpipe") != std::string::npos ||
                deviceName.find("softpipe") != std::string::npos ||
                deviceName.find("SWR") != std::string::npos;
    engine::Debug::Log(std::string("GL renderer on ") + (version ? version : "?") + " (" +
                       (device ? device : "?") + ")" +
                       (ok_ ? "" : ": shaders failed, frames are only cleared"));

    glGenVertexArrays(1, &unlitVao_);
    glGenBuffers(1, &unlitVbo_);
    glBindVertexArray(unlitVao_);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UnlitVertex),
                          reinterpret_cast<const void*>(5 * sizeof(float)));

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(static_cast<std::size_t>(i) * 2 * sizeof(float)));
    }
    glGenVertexArrays(1, &blitVao_);
    glBindVertexArray(0);

    // A multisampled window framebuffer cannot be the target of a copy; draw the frame onto it then.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint windowSamples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &windowSamples);
    blitPresent_ = windowSamples == 0;
    // The frame can go straight into the window when the window is single-sampled and as large as
    // the frame (the viewport starts out as the window's size).
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                          &depthBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    windowDepth_ = depthBits >= 16;
    direct_ = ok_ && windowSamples == 0 && viewport[2] == width_ && viewport[3] == height_;

    white_ = std::make_shared<engine::Texture2D>(1, 1);
    white_->SetPixel32(0, 0, engine::Color32{255, 255, 255, 255});
    white_->Apply();
}

GlRenderer::~GlRenderer() {
    ReleaseTargets();
    glDeleteVertexArrays(1, &unlitVao_);
    glDeleteBuffers(1, &unlitVbo_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVbo_);
    glDeleteVertexArrays(1, &blitVao_);
}

void GlRenderer::Resize(int width, int height) {
    redraw_ = true;
    // Never a target the driver cannot hold (the window is held within the same limit).
    const FrameSizeLimit::Size kept = FrameSizeLimit::Fit(width, height, maxSide_);
    width_ = kept.width;
    height_ = kept.height;
}

void GlRenderer::ReleaseTargets() {
    GLuint fbos[] = {msaaFbo_, sceneFbo_, resolveFbo_};
    GLuint rbs[] = {msaaColor_, msaaDepth_, sceneDepth_, resolveDepth_};
    GLuint texs[] = {sceneColor_, resolveColor_};
    glDeleteFramebuffers(3, fbos);
    glDeleteRenderbuffers(4, rbs);
    glDeleteTextures(2, texs);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    targetW_ = targetH_ = sceneW_ = sceneH_ = 0;
    for (auto& [cam, cache] : layerCaches_)
        cache.Release();
    layerCaches_.clear();
    targetsMade_ = false;
    hasFrame_ = false;
}

namespace {

// A single-sampled target with a colour texture (filtered as asked) and, when `depth`, a depth buffer.
void MakeTarget(int w, int h, GLint filter, bool depth, GLuint& fbo, GLuint& color, GLuint& depthRb) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (depth) {
        glGenRenderbuffers(1, &depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Debug::LogError("GL renderer: a frame target is incomplete");
}

}  // namespace

void GlRenderer::EnsureTargets() {
    if (targetsMade_ && targetW_ == width_ && targetH_ == height_)
        return;
    ReleaseTargets();
    targetsMade_ = true;
    targetW_ = width_;
    targetH_ = height_;

    const unsigned threads =
        software_ ? SoftwareThreads() : std::max(1u, std::thread::hardware_concurrency());
    float scale = requestedScale_ == kAutoRenderScale ? AutoRenderScale(width_, height_, software_, threads)
                                                      : std::clamp(requestedScale_, 0.25f, 1.0f);
    sceneW_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    sceneH_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    if (sceneW_ >= width_ && sceneH_ >= height_) {
        sceneW_ = width_;
        sceneH_ = height_;
        scale = 1.0f;
    }
    renderScale_ = scale;

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Multisampling is chosen by the frame's size: a frame that dense needs none, scaled or not.
    int wanted = requestedSamples_ == kAutoSamples ? AutoSamples(width_, height_, software_, threads)
                                                   : requestedSamples_;
    samples_ = std::min(wanted, static_cast<int>(maxSamples));
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sceneW_, sceneH_);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, sceneW_, sceneH_);
        glGenFramebuffers(1, &msaaFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::Debug::LogWarning("GL renderer: no multisampled target; drawing without multisampling");
            glDeleteFramebuffers(1, &msaaFbo_);
            GLuint rbs[] = {msaaColor_, msaaDepth_};
            glDeleteRenderbuffers(2, rbs);
            msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
            samples_ = 0;
        }
    } else {
        samples_ = 0;
    }

    // The frame of its own (when it cannot be the window's), then the smaller scene target.
    if (!direct_)
        MakeTarget(width_, height_, GL_NEAREST, true, resolveFbo_, resolveColor_, resolveDepth_);
    // Samples are resolved into a target of ours (a window may refuse a resolve into a format of its
    // own), and the world needs a depth buffer the window may not have.
    const bool scaled = sceneW_ != width_ || sceneH_ != height_;
    const bool needScene = scaled || (direct_ && (msaaFbo_ || !windowDepth_));
    if (needScene)
        MakeTarget(sceneW_, sceneH_, GL_LINEAR, !msaaFbo_, sceneFbo_, sceneColor_, sceneDepth_);
    // The world's target in 8 bits a channel (a copy of a picture of ours into it is then exact).
    const GLuint world = sceneFbo_ ? sceneFbo_ : FrameFbo();
    glBindFramebuffer(GL_FRAMEBUFFER, world);
    const GLenum attachment = world ? GL_COLOR_ATTACHMENT0 : gles_ ? GL_BACK : kDesktopBackBuffer;
    GLint bits[3] = {0, 0, 0};
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE,
                                          &bits[0]);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                          &bits[1]);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,
                                          &bits[2]);
    while (glGetError() != GL_NO_ERROR) {
    }
    layerCacheUsable_ = !msaaFbo_ && bits[0] == 8 && bits[1] == 8 && bits[2] == 8;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::RenderFrame() {
    EnsureTargets();
    meshes_.Sweep();
    textures_.Sweep();
    Gather(frame_);
    for (auto it = layerCaches_.begin(); it != layerCaches_.end();) {
        if (std::find(frame_.cameras.begin(), frame_.cameras.end(), it->first) == frame_.cameras.end()) {
            it->second.Release();
            it = layerCaches_.erase(it);
        } else {
            ++it;
        }
    }
    uiCommands_.clear();
    if (uiSource_)
        uiSource_(uiCommands_);
    // A frame that would show exactly what the window shows already is not drawn again.
    const std::uint64_t signature = Signature(frame_, uiCommands_, width_, height_);
    if (hasFrame_ && !redraw_ && signature == lastSignature_) {
        drawn_ = false;
        return;
    }
    lastSignature_ = signature;
    redraw_ = false;
    drawn_ = true;
    const GLuint frame = FrameFbo();
    const GLuint scene = msaaFbo_ ? msaaFbo_ : sceneFbo_ ? sceneFbo_ : frame;
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    glViewport(0, 0, sceneW_, sceneH_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Cleared in the first camera's colour when that camera clears the whole frame to one: its own
    // clear then has nothing left to do.
    Color clear{0.0f, 0.0f, 0.0f, 1.0f};
    if (ok_ && !frame_.cameras.empty()) {
        const engine::Camera& first = *frame_.cameras.front();
        const engine::Rect r = first.pixelRect();
        if (first.clearFlags == engine::Camera::ClearFlags::SolidColor && r.x <= 0.0f && r.y <= 0.0f &&
            r.xMax() >= static_cast<float>(width_) && r.yMax() >= static_cast<float>(height_))
            clear = {first.backgroundColor.r, first.backgroundColor.g, first.backgroundColor.b, 1.0f};
    }
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sceneUniform_ = true;
    sceneFill_ = clear;
    sceneDepthClear_ = true;

    if (ok_)
        for (engine::Camera* cam : frame_.cameras)
            DrawCamera(*cam, scene);

    // Resolve the samples, then scale the world up to the frame.
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_ ? sceneFbo_ : frame);
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (sceneFbo_ && sceneW_ == width_ && sceneH_ == height_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
        while (glGetError() != GL_NO_ERROR) {
        }
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (direct_ && glGetError() != GL_NO_ERROR) {
            // This window takes no copies: keep the frame in a target of our own from now on.
            engine::Debug::LogWarning(
                "GL renderer: the window refuses a framebuffer copy; drawing frames "
                "off the window");
            direct_ = false;
            ReleaseTargets();
            RenderFrame();
            return;
        }
    } else if (sceneFbo_) {
        // Drawn, not copied: a filtered rectangle is what a software rasterizer scales fastest.
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        glViewport(0, 0, width_, height_);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        upscale_.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor_);
        glUniform1i(upscale_.Uniform("uTex"), 0);
        glBindVertexArray(blitVao_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    if (ok_)
        DrawUi();
    hasFrame_ = true;
    if (!direct_)
        Present();
}

void GlRenderer::Present() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (blitPresent_ || !ok_) {
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (glGetError() == GL_NO_ERROR || !ok_)
            return;
        engine::Debug::LogWarning(
            "GL renderer: the window refuses a framebuffer copy; drawing the frame onto it");
        blitPresent_ = false;
    }
    blit_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolveColor_);
    glUniform1i(blit_.Uniform("uTex"), 0);
    glBindVertexArray(blitVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void GlRenderer::DrawCamera(engine::Camera& cam, GLuint scene) {
    cameraDrew_ = false;
    // The camera's pixel rectangle of the frame, in the scene target's pixels.
    engine::Rect r = cam.pixelRect();
    const float sx = static_cast<float>(sceneW_) / static_cast<float>(width_);
    const float sy = static_cast<float>(sceneH_) / static_cast<float>(height_);
    GLint x = static_cast<GLint>(std::lround(r.x * sx)), y = static_cast<GLint>(std::lround(r.y * sy));
    GLsizei w = std::max(1, static_cast<int>(std::lround((r.x + r.width) * sx)) - x);
    GLsizei h = std::max(1, static_cast<int>(std::lround((r.y + r.height) * sy)) - y);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    // A clear of part of the target is a rectangle drawn over it on a software rasterizer, so a clear
    // that would change nothing (the target still all one colour, or its depth untouched since it was
    // cleared) is left out.
    const bool whole = x <= 0 && y <= 0 && x + w >= sceneW_ && y + h >= sceneH_;
    auto clearDepth = [&] {
        if (!sceneDepthClear_)
            glClear(GL_DEPTH_BUFFER_BIT);
        sceneDepthClear_ = sceneDepthClear_ || whole;
    };
    bool backdrop = false;
    switch (cam.clearFlags) {
        case engine::Camera::ClearFlags::SolidColor: {
            const Color bg{cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f};
            if (sceneUniform_ && bg.r == sceneFill_.r && bg.g == sceneFill_.g && bg.b == sceneFill_.b) {
                clearDepth();
            } else {
                glClearColor(bg.r, bg.g, bg.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                sceneUniform_ = whole;
                sceneFill_ = bg;
                sceneDepthClear_ = sceneDepthClear_ || whole;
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

    Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    Vector3 camPos = cam.transform()->position();
    DrawMeshes(viewProj, camPos, [&] {
        if (backdrop)
            DrawBackground(cam, x, y, w, h);
    });
    DrawTransparent(cam, viewProj, scene, !cameraDrew_);
}

void GlRenderer::DrawBackground(engine::Camera& cam, int x, int y, int w, int h) {
    // A soft studio backdrop: the top colour easing into the bottom one, one full-screen triangle on
    // the far plane, clipped to the camera's viewport (x, y, w, h in the target's pixels) and drawn
    // only where the depth buffer is still clear.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sceneUniform_ = false;
    cameraDrew_ = true;
    backdrop_.Use();
    glUniform4f(backdrop_.Uniform("uViewport"), static_cast<float>(x), static_cast<float>(y),
                static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
    Vector3 top = {cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b};
    Vector3 bottom = {cam.backgroundBottomColor.r, cam.backgroundBottomColor.g, cam.backgroundBottomColor.b};
    glUniform3f(backdrop_.Uniform("uTop"), top.x, top.y, top.z);
    glUniform3f(backdrop_.Uniform("uBottom"), bottom.x, bottom.y, bottom.z);
    glBindVertexArray(blitVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawMeshes(const Matrix4x4& viewProj, Vector3 camPos,
                            const std::function<void()>& afterOpaque) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // The key light shines along its forward axis; without one, a warm key from the upper left front.
    Vector3 keyDir{-0.45f, 0.75f, -0.5f};
    Vector3 fillDir{0.75f, 0.15f, -0.45f};
    Color keyC{1.0f, 0.93f, 0.82f, 1.0f}, fillC{0.55f, 0.62f, 0.75f, 1.0f}, amb{0.32f, 0.28f, 0.26f, 1.0f};
    float keyI = 1.0f, fillI = 0.35f;
    if (engine::Light* l = frame_.key) {
        Vector3 f = l->transform()->forward();
        keyDir = -f;
        // The fill comes from the other side, level with the subject.
        fillDir = Vector3{f.x, 0.25f, keyDir.z}.normalized();
        keyC = l->color;
        keyI = l->intensity;
        fillC = l->fillColor;
        fillI = l->fillIntensity;
        amb = l->ambientColor;
    }
    keyDir = keyDir.normalized();
    fillDir = fillDir.normalized();
    Vector3 kc = Linear(keyC, keyI * 3.0f), fc = Linear(fillC, fillI * 3.0f), ac = Linear(amb, 1.0f);
    for (GlProgram& p : lit_) {
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, &viewProj.m[0][0]);
        glUniform3f(p.Uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
        glUniform3f(p.Uniform("uKeyDir"), keyDir.x, keyDir.y, keyDir.z);
        glUniform3f(p.Uniform("uKeyColor"), kc.x, kc.y, kc.z);
        glUniform3f(p.Uniform("uFillDir"), fillDir.x, fillDir.y, fillDir.z);
        glUniform3f(p.Uniform("uFillColor"), fc.x, fc.y, fc.z);
        glUniform3f(p.Uniform("uAmbient"), ac.x, ac.y, ac.z);
    }

    // Opaque pieces nearest first, so the depth test spares the shading of what they hide; pieces
    // with see-through parts after them, farthest first.
    struct Item {
        engine::MeshRenderer* renderer;
        const GlMeshCache::Entry* entry;
        Matrix4x4 model;
        float distance;
        bool blended;
    };
    std::vector<Item> items;
    items.reserve(frame_.meshes.size());
    for (engine::MeshRenderer* mr : frame_.meshes) {
        auto* filter = mr->GetComponent<engine::MeshFilter>();
        if (!filter)
            continue;
        const auto& mesh = filter->sharedMesh();
        const GlMeshCache::Entry* e = meshes_.Get(mesh);
        if (!e)
            continue;
        Item it{mr, e, mr->transform()->localToWorldMatrix(), 0.0f, false};
        it.distance = Vector3::Distance(it.model.MultiplyPoint3x4(mesh->bounds().center), camPos);
        for (const auto& m : mr->sharedMaterials())
            if (m && m->color.a < 0.999f)
                it.blended = true;
        items.push_back(it);
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.blended != b.blended)
            return !a.blended;
        return a.blended ? a.distance > b.distance : a.distance < b.distance;
    });

    GlProgram* current = nullptr;
    bool opaqueDone = false;
    auto finishOpaque = [&] {
        opaqueDone = true;
        afterOpaque();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        current = nullptr;
    };
    if (!items.empty()) {
        cameraDrew_ = true;
        sceneUniform_ = false;
        sceneDepthClear_ = false;
    }
    for (const Item& it : items) {
        if (it.blended && !opaqueDone)
            finishOpaque();
        const GlMeshCache::Entry* e = it.entry;
        float nm[9];
        NormalMatrix(it.model, nm);
        // A mirroring transform turns the winding over.
        glFrontFace(Determinant3(it.model) < 0.0f ? GL_CCW : GL_CW);
        glBindVertexArray(e->vao);
        const auto& mats = it.renderer->sharedMaterials();
        GlProgram* placed = nullptr;  // the program this piece's transform was given to
        for (std::size_t s = 0; s < e->subMeshes.size(); ++s) {
            const auto& sm = e->subMeshes[s];
            if (sm.count == 0)
                continue;
            const engine::Material* m = mats.empty() ? nullptr : mats[std::min(s, mats.size() - 1)].get();
            if (!m)
                m = &DefaultMaterial();
            bool blend = m->color.a < 0.999f;
            if (blend) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            GlProgram& p = lit_[LitKind(m->shader)];
            if (&p != current) {
                p.Use();
                current = &p;
            }
            if (&p != placed) {
                glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, &it.model.m[0][0]);
                glUniformMatrix3fv(p.Uniform("uNormalMat"), 1, GL_FALSE, nm);
                placed = &p;
            }
            glUniform4f(p.Uniform("uColor"), m->color.r, m->color.g, m->color.b, m->color.a);
            Vector3 tint = Linear(m->color, 1.0f);
            glUniform3f(p.Uniform("uTint"), tint.x, tint.y, tint.z);
            glUniform1f(p.Uniform("uGloss"), m->GetFloat("_Glossiness"));
            glUniform1f(p.Uniform("uMetal"), m->GetFloat("_Metallic"));
            glDrawElements(
                GL_TRIANGLES, sm.count, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<std::size_t>(sm.first) * sizeof(std::uint32_t)));
        }
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    if (!opaqueDone)
        finishOpaque();
    glDisable(GL_BLEND);
}

void GlRenderer::FlushUnlit(const Matrix4x4& viewProj, int mode, GLuint texture) {
    if (unlitBatch_.empty())
        return;
    sceneUniform_ = false;
    GlProgram& unlit = unlit_[std::clamp(mode, 0, 2)];
    unlit.Use();
    glUniformMatrix4fv(unlit.Uniform("uViewProj"), 1, GL_FALSE, &viewProj.m[0][0]);
    glUniform1i(unlit.Uniform("uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : textures_.Get(white_));
    glBindVertexArray(unlitVao_);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitBatch_.size() * sizeof(UnlitVertex)),
                 unlitBatch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlitBatch_.size()));
    glBindVertexArray(0);
    unlitBatch_.clear();
}

void GlRenderer::DrawTransparent(engine::Camera& cam, const Matrix4x4& viewProj, GLuint scene, bool fresh) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    Vector3 camPos = cam.transform()->position();
    // Whether all four corners lie beyond one side of the camera's view (the quad would show nothing):
    // a camera that sees only part of the board, or none of it, is not sent the rest.
    auto outside = [&viewProj](const Vector3(&p)[4]) {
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
    };
    bool counting = false;  // only count the quads that would be drawn
    std::size_t counted = 0;
    auto quad = [&](Vector3 p00, Vector3 p10, Vector3 p11, Vector3 p01, float u0, float v0, float u1,
                    float v1, Color c) {
        if (outside({p00, p10, p11, p01}))
            return;
        if (counting) {
            ++counted;
            return;
        }
        auto vert = [&](Vector3 p, float u, float v) {
            unlitBatch_.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        };
        vert(p00, u0, v0);
        vert(p10, u1, v0);
        vert(p11, u1, v1);
        vert(p00, u0, v0);
        vert(p11, u1, v1);
        vert(p01, u0, v1);
    };

    // Sprites and tile maps: lower sorting order first, then farther first.
    struct Item {
        int order;
        float distance;
        engine::SpriteRenderer* sprite;
        engine::Tilemap* map;
    };
    std::vector<Item> items;
    for (engine::SpriteRenderer* sr : frame_.sprites)
        items.push_back(
            {sr->sortingOrder, Vector3::Distance(sr->transform()->position(), camPos), sr, nullptr});
    for (engine::Tilemap* tm : frame_.tilemaps)
        items.push_back(
            {tm->sortingOrder, Vector3::Distance(tm->transform()->position(), camPos), nullptr, tm});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.distance > b.distance;
    });
    GLuint batchTex = 0;
    std::vector<TileQuad>& tileOrder = tileOrder_;
    // One sprite quad: centred on `at` plus the pivot offset, in the x-y plane of `m`.
    auto spriteQuad = [&](const engine::Sprite& sp, const Matrix4x4& m, Vector3 at, bool flipX, bool flipY,
                          Color c) {
        GLuint tex = textures_.Get(sp.texture() ? sp.texture() : white_);
        if (sp.texture() && textures_.IsClear(sp.texture().get()))
            return;  // nothing to see (an unmarked cell's empty mark)
        if (tex != batchTex) {
            FlushUnlit(viewProj, 1, batchTex);
            batchTex = tex;
        }
        engine::Vector2 size = sp.size();
        float x0 = at.x - sp.pivot().x * size.x, y0 = at.y - sp.pivot().y * size.y;
        float x1 = x0 + size.x, y1 = y0 + size.y;
        float tw = sp.texture() ? static_cast<float>(sp.texture()->width()) : 1.0f;
        float th = sp.texture() ? static_cast<float>(sp.texture()->height()) : 1.0f;
        float u0 = sp.rect().x / tw, v0 = sp.rect().y / th;
        float u1 = sp.rect().xMax() / tw, v1 = sp.rect().yMax() / th;
        if (flipX)
            std::swap(u0, u1);
        if (flipY)
            std::swap(v0, v1);
        quad(m.MultiplyPoint3x4({x0, y0, at.z}), m.MultiplyPoint3x4({x1, y0, at.z}),
             m.MultiplyPoint3x4({x1, y1, at.z}), m.MultiplyPoint3x4({x0, y1, at.z}), u0, v0, u1, v1, c);
    };
    auto draw = [&](const Item& it) {
        if (it.sprite) {
            engine::SpriteRenderer* sr = it.sprite;
            spriteQuad(*sr->sprite, sr->transform()->localToWorldMatrix(), Vector3::zero(), sr->flipX,
                       sr->flipY, sr->color);
        } else {
            // Each set cell shows its tile's sprite centred on the cell, tinted by tile and map colour.
            // The cells of one map do not overlap, so they are drawn texture by texture: a board of a
            // few kinds of tile is a few draws, not one per change of tile.
            engine::Tilemap* tm = it.map;
            Matrix4x4 m = tm->transform()->localToWorldMatrix();
            tileOrder.clear();
            for (const auto& [cell, tile] : tm->tiles())
                if (tile && tile->sprite && tile->sprite->size().x > 0.0f)
                    tileOrder.push_back({tile->sprite->texture().get(), &cell, tile.get()});
            std::stable_sort(tileOrder.begin(), tileOrder.end(),
                             [](const TileQuad& a, const TileQuad& b) { return a.texture < b.texture; });
            for (const TileQuad& q : tileOrder) {
                engine::Vector2 size = q.tile->sprite->size();
                engine::Vector2 pv = q.tile->sprite->pivot();
                // The pivot is applied inside spriteQuad; shift so the sprite's centre sits on the cell's.
                Vector3 centre = engine::Tilemap::GetCellCenterLocal(*q.cell);
                Vector3 at{centre.x + (pv.x - 0.5f) * size.x, centre.y + (pv.y - 0.5f) * size.y, 0.0f};
                spriteQuad(*q.tile->sprite, m, at, false, false, q.tile->color * tm->color);
            }
        }
    };

    // The layers at the bottom that look as they did last frame (the board's frame while the player
    // paints) are kept in a picture of their own: once they have stayed the same for a frame, they are
    // drawn there once and copied in from then on, until one of them or the camera changes. Only for a
    // camera that starts from its own clear colour, so the picture holds all that is under them.
    std::size_t first = 0;
    if (layerCacheUsable_ && fresh && cam.clearFlags == engine::Camera::ClearFlags::SolidColor) {
        LayerCache& cache = layerCaches_[&cam];
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        FrameHash view;
        view.Add(&cam).Add(viewProj).Add(vp).Add(cam.backgroundColor).Add(sceneW_).Add(sceneH_).Add(scene);
        std::vector<std::uint64_t>& hashes = cache.items;  // this frame's, in last frame's spare buffer
        hashes.clear();
        for (const Item& it : items) {
            // Everything that decides the item's pixels, down to each cell's tile.
            FrameHash h;
            auto sprite = [&h](const engine::Sprite& sp) {
                h.Add(&sp).Add(sp.rect()).Add(sp.pivot()).Add(sp.size()).Add(sp.texture());
                if (sp.texture())
                    h.Add(sp.texture()->revision());
            };
            if (it.sprite) {
                const engine::SpriteRenderer* sr = it.sprite;
                h.Add(sr).Add(sr->transform()->localToWorldMatrix()).Add(sr->color);
                h.Add(sr->sortingOrder).Add(sr->flipX).Add(sr->flipY);
                sprite(*sr->sprite);
            } else {
                const engine::Tilemap* tm = it.map;
                h.Add(tm).Add(tm->transform()->localToWorldMatrix()).Add(tm->color).Add(tm->sortingOrder);
                for (const auto& [cell, tile] : tm->tiles()) {
                    h.Add(cell).Add(tile);
                    if (tile && tile->sprite) {
                        h.Add(tile->color);
                        sprite(*tile->sprite);
                    }
                }
            }
            hashes.push_back(h.value());
        }
        std::size_t same = 0;
        if (view.value() == cache.lastView)
            while (same < hashes.size() && same < cache.lastItems.size() &&
                   hashes[same] == cache.lastItems[same])
                ++same;
        cache.lastView = view.value();
        std::swap(cache.items, cache.lastItems);  // both keep their room: no allocation a frame
        if (same > 0) {
            FrameHash key;
            key.Add(view.value()).Add(same);
            for (std::size_t i = 0; i < same; ++i)
                key.Add(cache.lastItems[i]);  // this frame's, since the swap
            if (cache.key != key.value()) {
                // How much of them this camera sees: a camera that sees none of them needs no picture.
                counting = true;
                counted = 0;
                for (std::size_t i = 0; i < same; ++i)
                    draw(items[i]);
                counting = false;
                cache.quads = counted;
                cache.drawn = false;
                cache.key = key.value();
            }
            if (cache.quads == 0) {
                first = same;
            } else {
                if (!cache.drawn) {
                    if (!cache.fbo || cache.w != sceneW_ || cache.h != sceneH_) {
                        cache.Release();
                        MakeTarget(sceneW_, sceneH_, GL_NEAREST, true, cache.fbo, cache.color, cache.depth);
                        cache.w = sceneW_;
                        cache.h = sceneH_;
                    }
                    glBindFramebuffer(GL_FRAMEBUFFER, cache.fbo);
                    glDepthMask(GL_TRUE);
                    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    glDepthMask(GL_FALSE);
                    for (std::size_t i = 0; i < same; ++i)
                        draw(items[i]);
                    FlushUnlit(viewProj, 1, batchTex);
                    cache.drawn = true;
                }
                while (glGetError() != GL_NO_ERROR) {
                }
                glBindFramebuffer(GL_READ_FRAMEBUFFER, cache.fbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene);
                glBlitFramebuffer(vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3], vp[0], vp[1], vp[0] + vp[2],
                                  vp[1] + vp[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
                glBindFramebuffer(GL_FRAMEBUFFER, scene);
                if (glGetError() == GL_NO_ERROR) {
                    first = same;
                    sceneUniform_ = false;
                } else {
                    engine::Debug::LogWarning(
                        "GL renderer: a frame target takes no copies; every layer is drawn anew");
                    layerCacheUsable_ = false;
                    cache.Release();
                    cache.key = 0;
                }
            }
        }
    }
    for (std::size_t i = first; i < items.size(); ++i)
        draw(items[i]);
    FlushUnlit(viewProj, 1, batchTex);

    // Particles: camera-facing soft discs, fading and shrinking with age.
    Vector3 right = cam.transform()->right(), up = cam.transform()->up();
    for (engine::ParticleSystem* ps : frame_.particles) {
        Color tint = ps->material ? ps->material->color : Color::white();
        for (const auto& p : ps->particles()) {
            float t = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
            float s = p.size * (1.0f - 0.5f * t) * 0.5f;
            Color c = p.color * tint;
            c.a *= 1.0f - t * t;
            Vector3 rx = right * s, uy = up * s;
            quad(p.position - rx - uy, p.position + rx - uy, p.position + rx + uy, p.position - rx + uy, 0, 0,
                 1, 1, c);
        }
    }
    FlushUnlit(viewProj, 2, 0);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawUi() {
    if (uiCommands_.empty())
        return;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Three programs: plain shapes, images and text (the only ones that sample a texture), and the
    // flat inside of opaque shapes.
    for (GlProgram& p : ui_) {
        p.Use();
        glUniform2f(p.Uniform("uScreen"), static_cast<float>(width_), static_cast<float>(height_));
        glUniform1i(p.Uniform("uTex"), 0);
    }
    GlProgram* current = nullptr;
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glActiveTexture(GL_TEXTURE0);
    for (const engine::UIDrawCommand& c : uiCommands_) {
        if (c.rect.width <= 0.0f || c.rect.height <= 0.0f)
            continue;
        if (c.clipped) {
            if (c.clip.width <= 0.0f || c.clip.height <= 0.0f)
                continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(c.clip.x)), static_cast<GLint>(std::floor(c.clip.y)),
                      static_cast<GLsizei>(std::ceil(c.clip.width)),
                      static_cast<GLsizei>(std::ceil(c.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Half a pixel of margin around the rectangle so the soft edge is not cut.
        float pad = std::max(1.0f, c.softness);
        float hw = c.rect.width * 0.5f, hh = c.rect.height * 0.5f;
        engine::Vector2 ctr = c.rect.center();
        float a = -c.rotationDegrees * 3.14159265f / 180.0f;  // clockwise on screen
        float ca = std::cos(a), sa = std::sin(a);
        float ex = hw + pad, ey = hh + pad;
        float du = c.uv.width / c.rect.width, dv = c.uv.height / c.rect.height;
        auto corner = [&](float lx, float ly) {
            return UiVertex{ctr.x + lx * ca - ly * sa, ctr.y + lx * sa + ly * ca, lx, ly,
                            c.uv.x + (lx + hw) * du,   c.uv.y + (ly + hh) * dv};
        };
        // Quads (x0, y0)-(x1, y1) in the rectangle's own pixels, two triangles each.
        UiVertex v[48];
        int count = 0;
        auto quadAt = [&](float x0, float y0, float x1, float y1) {
            v[count++] = corner(x0, y0);
            v[count++] = corner(x1, y0);
            v[count++] = corner(x1, y1);
            v[count++] = corner(x0, y0);
            v[count++] = corner(x1, y1);
            v[count++] = corner(x0, y1);
        };
        bool textured = static_cast<bool>(c.texture);
        // A plain shape: its inside, clear of the rounded corners, the soft edge and the outline, is
        // one flat colour (drawn without blending when it is opaque, like a see-through panel or a
        // shadow's middle when not); only the rim around it needs the distance function. The flat part
        // is a cross: a band the full width between the corners' rows and one the full height between
        // their columns, each stopping short of the edge by the soft edge and the outline (a pixel to
        // spare everywhere). Unrotated, the pieces share their edges exactly, so every pixel is drawn
        // once.
        const float soft = std::max(std::max(0.0f, c.softness), 0.001f);
        const float radius = std::min(std::max(0.0f, c.cornerRadius), std::min(hw, hh));
        const float edge = std::max(0.0f, c.outlineWidth) + soft * 0.5f + 1.0f;
        const float inset = std::max(radius + 1.0f, edge);
        const float ix = hw - inset, iy = hh - inset;  // the corners' columns and rows begin here
        const float fx = hw - edge, fy = hh - edge;    // the flat bands end here
        const bool opaque = c.color.a >= 0.999f;
        // (Nearly invisible shapes stay whole: the distance shader leaves out what it would not show.)
        const bool split =
            !textured && c.color.a > 0.002f && c.rotationDegrees == 0.0f && ix > 4.0f && iy > 4.0f;
        if (split) {
            quadAt(-fx, -iy, fx, iy);
            quadAt(-ix, -fy, ix, -iy);
            quadAt(-ix, iy, ix, fy);
            GlProgram& flat = ui_[2];
            flat.Use();
            current = &flat;
            glUniform4f(flat.Uniform("uColor"), c.color.r, c.color.g, c.color.b, c.color.a);
            if (opaque)
                glDisable(GL_BLEND);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(UiVertex)), v,
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, count);
            if (opaque)
                glEnable(GL_BLEND);
            count = 0;
            quadAt(-ex, -ey, ex, -fy);
            quadAt(-ex, fy, ex, ey);
            quadAt(-ex, -iy, -fx, iy);
            quadAt(fx, -iy, ex, iy);
            quadAt(-ex, -fy, -ix, -iy);
            quadAt(ix, -fy, ex, -iy);
            quadAt(-ex, iy, -ix, fy);
            quadAt(ix, iy, ex, fy);
        } else {
            quadAt(-ex, -ey, ex, ey);
        }
        GlProgram& p = ui_[textured ? 1 : 0];
        if (&p != current) {
            p.Use();
            current = &p;
        }
        if (textured)
            glBindTexture(GL_TEXTURE_2D, textures_.Get(c.texture));
        glUniform2f(p.Uniform("uHalfSize"), hw, hh);
        glUniform1f(p.Uniform("uRadius"), std::max(0.0f, c.cornerRadius));
        glUniform1f(p.Uniform("uSoftness"), std::max(0.0f, c.softness));
        glUniform1f(p.Uniform("uOutline"), std::max(0.0f, c.outlineWidth));
        glUniform4f(p.Uniform("uColor"), c.color.r, c.color.g, c.color.b, c.color.a);
        glUniform4f(p.Uniform("uOutlineColor"), c.outlineColor.r, c.outlineColor.g, c.outlineColor.b,
                    c.outlineColor.a);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(UiVertex)), v, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, count);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

bool GlRenderer::CaptureFrame(engine::Texture2D& out) {
    if (!hasFrame_ || (!direct_ && !resolveFbo_))
        return false;
    // A frame left undrawn in the window's own buffer: that buffer no longer holds it after the last
    // present, so draw it now.
    if (!drawn_ && direct_) {
        redraw_ = true;
        RenderFrame();
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(targetW_) *
                                        static_cast<std::size_t>(targetH_));
    // From the window's back buffer when the frame is drawn there (it holds the frame until the
    // window presents it).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FrameFbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetW_, targetH_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        engine::Debug::LogError("GL renderer: reading the frame back failed");
        return false;
    }
    // GL reads rows bottom-up, the texture's own order: row 0 is the bottom.
    for (auto& p : pixels)
        p.a = 255;
    if (out.format() == engine::TextureFormat::RGB24)
        out.Reinitialize(targetW_, targetH_);
    else
        out = engine::Texture2D(targetW_, targetH_, engine::TextureFormat::RGB24);
    if (!out.SetPixels32(pixels))
        return false;
    out.Apply();
    return true;
}

}  // namespace platform
