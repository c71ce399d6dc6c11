/*
 * Owns the framebuffers a frame passes through on its way to the window. The constructor probes
 * the window's framebuffer to decide whether frames can be drawn straight into it, and Ensure then
 * builds just the targets that the size, samples and scale call for. After the world is drawn into
 * scene(), FinishWorld resolves and moves it into frame(), and Present brings a frame kept off the
 * window onto it. Copies into the window are checked for GL errors until one succeeds; a refusal
 * switches to another way for good. When FinishWorld returns false the targets are gone, so Ensure
 * must run before the frame is drawn again.
 */
#include "platform/gl/GlRenderTargets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlShaderSources.h"

namespace platform {

namespace {
// The window's colour buffer as desktop OpenGL names it (OpenGL ES and WebGL call it GL_BACK).
#ifdef GL_BACK_LEFT
constexpr GLenum kDesktopBackBuffer = GL_BACK_LEFT;
#else
constexpr GLenum kDesktopBackBuffer = GL_BACK;
#endif
}  // namespace

GlRenderTargets::GlRenderTargets(const std::string& prefix, int width, int height, bool usable) {
    ok_ = upscale_.Build("upscale", prefix, GlShaderSources::UpscaleVertex(),
                         GlShaderSources::UpscaleFragment()) &&
          blit_.Build("blit", prefix, GlShaderSources::BlitVertex(), GlShaderSources::BlitFragment());
    // No attributes are set on this vertex array; it is there because a core profile context draws
    // nothing without one bound.
    glGenVertexArrays(1, &blitVao_);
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
    // The depth query may raise an error, for instance when the window has no depth buffer.
    // depthBits then stays 0, and the error must not be blamed on a later call.
    while (glGetError() != GL_NO_ERROR) {
    }
    windowDepth_ = depthBits >= 16;
    // After this, direct_ can only go from true to false, when FinishWorld finds that the window
    // refuses a copy.
    direct_ = usable && ok_ && windowSamples == 0 && viewport[2] == width && viewport[3] == height;
}

GlRenderTargets::~GlRenderTargets() {
    Release();
    glDeleteVertexArrays(1, &blitVao_);
}

// GL ignores the name 0 in these deletes, so targets that were not made need no test. Clearing
// made_ forces the next Ensure to build again; direct_ and the proven flags are kept.
void GlRenderTargets::Release() {
    GLuint fbos[] = {msaaFbo_, sceneFbo_, resolveFbo_};
    GLuint rbs[] = {msaaColor_, msaaDepth_, sceneDepth_, resolveDepth_};
    GLuint texs[] = {sceneColor_, resolveColor_};
    glDeleteFramebuffers(3, fbos);
    glDeleteRenderbuffers(4, rbs);
    glDeleteTextures(2, texs);
    msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
    sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
    width_ = height_ = sceneW_ = sceneH_ = 0;
    made_ = false;
}

// Overwrites the names it is given without deleting them, so the caller must release old ones
// first. `depthRb` is left alone when `depth` is false, and the new framebuffer stays bound on
// return. An incomplete target is only logged.
void GlRenderTargets::MakeTarget(int w, int h, GLint filter, bool depth, GLuint& fbo, GLuint& color,
                                 GLuint& depthRb) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps, so the
    // filter must be set for it to be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Keeps linear filtering at the border from mixing in the opposite edge.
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

// A true result means that the framebuffers were replaced, so a caller must drop whatever it kept
// for the old ones.
bool GlRenderTargets::Ensure(int width, int height, int samples, float scale, bool gles) {
    // Compares what was asked for, not what came of it. If 8 samples are asked and the driver
    // allows 4, samples_ is 4, and comparing that with 8 would rebuild the targets each frame.
    if (made_ && width_ == width && height_ == height && askedScale_ == scale && askedSamples_ == samples)
        return false;
    Release();
    made_ = true;
    askedScale_ = scale;
    askedSamples_ = samples;
    width_ = width;
    height_ = height;
    // Rounded to the nearest pixel and at least 1: a width of 1001 at 0.75 is 750.75 and becomes
    // 751.
    sceneW_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    sceneH_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    // A scale of one or more, or a frame so small that rounding gives its full size back, counts
    // as unscaled. The world is not drawn larger than the frame.
    if (sceneW_ >= width && sceneH_ >= height) {
        sceneW_ = width;
        sceneH_ = height;
        scale = 1.0f;
    }
    scale_ = scale;

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(samples, static_cast<int>(maxSamples));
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
        // On failure the names go back to 0, so scene() falls through to the single-sampled target
        // or the frame, and samples_ reports 0.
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
        MakeTarget(width, height, GL_NEAREST, true, resolveFbo_, resolveColor_, resolveDepth_);
    // Samples are resolved into a target of ours (a window may refuse a resolve into a format of its
    // own), and the world needs a depth buffer the window may not have.
    const bool scaled = sceneW_ != width || sceneH_ != height;
    // A 1280x720 frame at 0.75 needs a 960x540 target. At full scale one is needed only when
    // drawing straight into a window, if there are samples to resolve or the window's depth buffer
    // is missing or too shallow; off the window, samples resolve directly into the frame's own
    // target.
    const bool needScene = scaled || (direct_ && (msaaFbo_ || !windowDepth_));
    // With multisampling the depth test happens in the multisampled target, and this one only
    // receives resolved colour, so it needs no depth buffer.
    if (needScene)
        MakeTarget(sceneW_, sceneH_, GL_LINEAR, !msaaFbo_, sceneFbo_, sceneColor_, sceneDepth_);
    // The world's target in 8 bits a channel (a copy of a picture of ours into it is then exact).
    const GLuint world = sceneFbo_ ? sceneFbo_ : frame();
    glBindFramebuffer(GL_FRAMEBUFFER, world);
    // Framebuffer 0 has no GL_COLOR_ATTACHMENT0; its colour buffer must be asked for by another
    // name.
    const GLenum attachment = world ? GL_COLOR_ATTACHMENT0 : gles ? GL_BACK : kDesktopBackBuffer;
    GLint bits[3] = {0, 0, 0};
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE,
                                          &bits[0]);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                          &bits[1]);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,
                                          &bits[2]);
    // A failed query leaves its bits at 0, which makes copiesExact_ false.
    while (glGetError() != GL_NO_ERROR) {
    }
    copiesExact_ = !msaaFbo_ && bits[0] == 8 && bits[1] == 8 && bits[2] == 8;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Works in two steps: samples are resolved first, at the world's own size, then the world goes
// into the frame. Without a scene target the world is already in the frame after the first step,
// and both branches below are passed over. On success the frame is left bound.
bool GlRenderTargets::FinishWorld(Finish how) {
    const GLuint out = frame();
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_ ? sceneFbo_ : out);
        // Both rectangles have the same size because GL does not scale while resolving samples;
        // any scaling happens later, from sceneColor_.
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (how == Finish::Leave) {
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        return true;
    }
    if (sceneFbo_ && sceneW_ == width_ && sceneH_ == height_ && how == Finish::Copy) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out);
        // Only a copy into the window that has not yet worked is checked. Copies into a target
        // made here go unchecked.
        const bool check = direct_ && !worldCopyProven_;
        if (check) {
            while (glGetError() != GL_NO_ERROR) {
            }
        }
        glBlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (check && glGetError() == GL_NO_ERROR) {
            worldCopyProven_ = true;
        } else if (check) {
            // This window takes no copies: keep the frame in a target of our own from now on.
            engine::Debug::LogWarning(
                "GL renderer: the window refuses a framebuffer copy; drawing frames "
                "off the window");
            // direct_ must be false before Ensure runs again, so that it makes the frame its own
            // target. On the second try `check` is then false, so the caller's redraw cannot fail
            // here again and repeat without end.
            direct_ = false;
            Release();
            return false;
        }
    } else if (sceneFbo_) {
        // Drawn, not copied: a filtered rectangle is what a software rasterizer scales fastest.
        glBindFramebuffer(GL_FRAMEBUFFER, out);
        // The viewport may still be that of the smaller scene target, or of a single camera.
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
        // Later depth clears need depth writes turned on.
        glDepthMask(GL_TRUE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, out);
    return true;
}

// Copies when the window allows it and otherwise draws the frame as a textured triangle. The first
// copy is checked, and if it fails the same call goes on to draw, so that frame still reaches the
// window.
void GlRenderTargets::Present(bool shadersOk) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (blitPresent_ || !shadersOk) {
        // Without working shaders there is nothing to fall back on, so the copy is made without
        // looking at its result.
        if (presentProven_ || !shadersOk) {
            // Only the read side is rebound; the window stays bound as the target of the copy.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
            glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (glGetError() == GL_NO_ERROR) {
            presentProven_ = true;
            return;
        }
        engine::Debug::LogWarning(
            "GL renderer: the window refuses a framebuffer copy; drawing the frame onto it");
        // Later frames skip the copy and go straight to drawing, as long as the shaders work.
        blitPresent_ = false;
    }
    blit_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resolveColor_);
    glUniform1i(blit_.Uniform("uTex"), 0);
    DrawFullScreenTriangle();
}

// Sets neither viewport nor depth, blend or scissor state, so the triangle is drawn under whatever
// the caller has set; DrawBackground uses this to clip it to one camera.
void GlRenderTargets::DrawFullScreenTriangle() const {
    glBindVertexArray(blitVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// `out` is left unchanged when the read fails, since it is touched only after the error check.
bool GlRenderTargets::Capture(engine::Texture2D& out) {
    while (glGetError() != GL_NO_ERROR) {
    }
    // Multiplied as size_t, so that a large frame does not overflow int.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // From the window's back buffer when the frame is drawn there (it holds the frame until the
    // window presents it).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame());
    // Rows are written without padding, to match the tightly packed vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        engine::Debug::LogError("GL renderer: reading the frame back failed");
        return false;
    }
    // GL reads rows bottom-up, the texture's own order: row 0 is the bottom.
    for (auto& p : pixels)
        p.a = 255;
    // Either way the texture ends up with the frame's size and format, matching the number of
    // pixels handed to SetPixels32. A texture that is already RGB24 is resized in place.
    if (out.format() == engine::TextureFormat::RGB24)
        out.Reinitialize(width_, height_);
    else
        out = engine::Texture2D(width_, height_, engine::TextureFormat::RGB24);
    if (!out.SetPixels32(pixels))
        return false;
    out.Apply();
    return true;
}

}  // namespace platform
