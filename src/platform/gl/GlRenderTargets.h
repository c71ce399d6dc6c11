#pragma once

#include <string>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"

namespace engine {
class Texture2D;
}

namespace platform {

// Where a frame is drawn. The world goes into the scene target: the frame itself when nothing stands
// between them; a multisampled target when multisampling is on, and a smaller target that is scaled
// up with linear filtering when the render scale is below one (a software rasterizer at a large size
// cannot shade every pixel of the world 60 times a second; the interface stays sharp). The frame goes
// straight into the window's framebuffer when that has the same size and no multisampling of its own,
// and Capture reads it back from there before the window presents it; otherwise the frame is kept in a
// target of its own and copied to the window.
class GlRenderTargets {
public:
    // Needs a current GL context; `usable` false (the shaders failed) keeps the frame off the window.
    GlRenderTargets(const std::string& prefix, int width, int height, bool usable);
    ~GlRenderTargets();
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    bool ok() const { return ok_; }
    // (Re)makes the targets for a frame of width x height with `samples` multisampling and the world at
    // `scale`; false when they already were. `gles` picks the window buffer's name.
    bool Ensure(int width, int height, int samples, float scale, bool gles);
    void Release();

    // The frame, the world's target and the world target's size.
    GLuint frame() const { return direct_ ? 0 : resolveFbo_; }
    GLuint scene() const { return msaaFbo_ ? msaaFbo_ : sceneFbo_ ? sceneFbo_ : frame(); }
    int width() const { return width_; }
    int height() const { return height_; }
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    int samples() const { return samples_; }
    float scale() const { return scale_; }
    bool made() const { return made_; }
    bool direct() const { return direct_; }
    // A copy of a picture of the world's size into the world's target is exact: 8 bits a channel, no
    // multisampling.
    bool copiesExact() const { return copiesExact_; }

    // How FinishWorld brings the world into the frame.
    enum class Finish {
        Copy,   // copied when of the frame's size, scaled up by a filtered rectangle when smaller
        Leave,  // left in worldPicture() for the caller to lay into the frame
        Draw,   // drawn into the frame as a filtered rectangle whatever its size (a copy into the
                // window's own buffer is converted pixel by pixel on a software rasterizer)
    };
    // Resolves the samples and brings the world into the frame as `how` says. False when the window
    // refused the copy: the frame is then kept off the window from now on and must be drawn again.
    bool FinishWorld(Finish how = Finish::Copy);
    // The world's picture when it is drawn into a target of its own (0 when straight into the frame).
    GLuint worldPicture() const { return sceneFbo_ ? sceneColor_ : 0; }
    // Copies a frame kept off the window onto the window.
    void Present(bool shadersOk);
    // One triangle over the whole viewport (its program bound by the caller).
    void DrawFullScreenTriangle() const;
    // Reads the frame back (rows bottom-up) into an RGB24 texture.
    bool Capture(engine::Texture2D& out);

    // A single-sampled target with a colour texture (filtered as asked) and, when `depth`, a depth buffer.
    static void MakeTarget(int w, int h, GLint filter, bool depth, GLuint& fbo, GLuint& color,
                           GLuint& depthRb);

private:
    bool ok_ = false;
    bool blitPresent_ = true;  // the window's framebuffer takes a plain copy
    bool direct_ = false;      // the frame is drawn into the window's framebuffer
    // A copy into the window that worked once is not checked again: asking GL for its errors waits
    // for the drawing to finish, which in a browser costs a round trip to the GPU process every frame.
    bool worldCopyProven_ = false;
    bool presentProven_ = false;
    bool windowDepth_ = false;  // the window's framebuffer has a depth buffer
    bool made_ = false;
    bool copiesExact_ = false;
    int width_ = 0, height_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    int samples_ = 0;
    float scale_ = 1.0f;
    float askedScale_ = 1.0f;  // what Ensure was asked for
    int askedSamples_ = 0;
    GlProgram blit_;
    GlProgram upscale_;
    GLuint blitVao_ = 0;
    // The scene target: multisampled, and/or smaller than the frame (sceneFbo_, scaled up).
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    // The frame when it is not drawn into the window.
    GLuint resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0;
};

}  // namespace platform
