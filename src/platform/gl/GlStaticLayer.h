#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/render/RenderQueue.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRendererFeatures.h"

namespace engine {
class Mesh;
}

namespace platform {

// What stands still in a camera's 3D world (the workshop, the lathe's bed, headstock and
// tailstock) kept in a picture with its depth. Once a camera's opaque meshes have looked the same for
// kSteadyFrames frames (the same mesh and revision, model matrix and surfaces, under the same view,
// light and target), those meshes are drawn once, over the camera's clear or backdrop, into a target
// of the world target's size; from then on the camera's pass starts by copying that picture and its
// depth into the world target, and only the other meshes are drawn over it. The picture is drawn again
// when one of its meshes changes or goes, when anything it is drawn under changes, or when meshes
// left out of it have stood still for kJoinFrames; a mesh that changes every frame never gets in.
//
// One camera is served at a time: the first camera of a frame that asks.
class GlStaticLayer {
public:
    static constexpr int kSteadyFrames = 3;
    static constexpr int kJoinFrames = 30;
    // A copy into the window's own buffers costs about as much as a full-screen pass on a software
    // rasterizer (it converts as it copies: 1.5 ms at 540 x 960 on two threads, 10 ms at 1080 x 1920,
    // against 0.1 and 0.7 ms between two targets of ours): the picture goes into a world drawn
    // straight into the window only up to this many pixels.
    static constexpr long kWindowMaxPixels = 1'000'000;

    // Everything the picture is drawn under besides its meshes.
    struct Context {
        engine::RenderQueue::View view;
        engine::RenderQueue::KeyLight light;
        GLuint scene = 0;  // the world target and its size
        int sceneW = 0, sceneH = 0;
        GLint rect[4] = {0, 0, 0, 0};  // the camera's rectangle of it
        engine::Color base;            // what the camera's rectangle holds before the camera draws
        GlRendererFeatures features;
        bool operator==(const Context&) const = default;
    };
    enum class Use {
        None,    // draw the camera as usual
        Redraw,  // draw the picture (BeginRedraw), then copy it in
        Copy,    // the picture holds: copy it in
    };
    struct Stats {
        std::uint64_t drawn = 0;   // pictures drawn
        std::uint64_t copied = 0;  // frames that started from the picture
    };

    GlStaticLayer() = default;
    ~GlStaticLayer();
    GlStaticLayer(const GlStaticLayer&) = delete;
    GlStaticLayer& operator=(const GlStaticLayer&) = delete;

    // False once the world target refused a copy: the camera is then always drawn as usual.
    bool usable() const { return usable_; }
    const Stats& stats() const { return stats_; }

    // A new frame: the first camera that asks is the one served.
    void StartFrame() { asked_ = false; }
    // Looks at the camera's opaque meshes this frame and says what to do; kept() then flags, for each
    // mesh of the pass, those the picture holds.
    Use Plan(const engine::RenderQueue::Pass& pass, const Context& context);
    const std::vector<std::uint8_t>& kept() const { return kept_; }
    // Binds the picture's target (made to the world target's size and depth format), its viewport the
    // camera's, cleared to the context's base colour and the far plane. False when it cannot be made.
    bool BeginRedraw();
    // Copies the picture and its depth into the camera's rectangle of the world target and binds that target.
    // False when the target refuses the copy: the picture is then given up for good.
    bool CopyIn();
    // Forgets what was seen and frees the picture.
    void Drop();

private:
    // One opaque mesh as the camera saw it.
    struct Seen {
        std::weak_ptr<engine::Mesh> mesh;
        const engine::Mesh* ptr = nullptr;
        std::uint64_t revision = 0;
        engine::Matrix4x4 model;
        std::uint32_t firstSurface = 0;  // its surfaces in the list of the frame it was seen in
        std::uint32_t surfaceCount = 0;
        std::uint32_t item = 0;  // its index among the pass's meshes
        int frames = 0;          // frames running it looked like this
        bool inPicture = false;
    };

    bool SameAsSeen(const engine::RenderQueue::Pass& pass, const engine::RenderQueue::MeshItem& item,
                    const Seen& old) const;
    void Release();

    bool usable_ = true;
    bool proven_ = false;  // a copy into the world target worked once
    bool asked_ = false;
    bool hasContext_ = false;
    Context context_;
    std::vector<Seen> seen_, next_;
    std::vector<engine::RenderQueue::Surface> seenSurfaces_, nextSurfaces_;
    std::vector<std::uint8_t> matched_;
    std::vector<std::uint8_t> kept_;
    bool pictureValid_ = false;  // the target holds the picture of the meshes marked inPicture
    std::size_t pictureCount_ = 0;
    Stats stats_;

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int w_ = 0, h_ = 0;
    GLenum depthFormat_ = 0;
    // The world target's depth format, as last asked.
    bool formatKnown_ = false;
    GLuint formatScene_ = 0;
    int formatW_ = 0, formatH_ = 0;
    GLenum worldDepthFormat_ = 0;
};

}  // namespace platform
