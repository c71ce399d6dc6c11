#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/UIDrawCommand.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlPixelBox.h"
#include "platform/gl/GlProgram.h"

namespace platform {

class GlUiPass;

// The interface kept in a picture of the frame's size (premultiplied colour): redrawn only where a
// command changed since the picture was drawn (a pressed button's tint, a growing bar, a text), and laid
// over the world in one full-resolution pass that also scales a smaller world up. The frame is split
// into tiles by what the interface does there: nothing (the world alone is drawn), covers it with
// opaque colour (the interface alone), or lies over it (both); when the interface covers the whole
// frame the world need not be drawn at all.
class GlUiLayer {
public:
    static constexpr int kTile = 64;  // pixels

    explicit GlUiLayer(const std::string& prefix);
    ~GlUiLayer();
    GlUiLayer(const GlUiLayer&) = delete;
    GlUiLayer& operator=(const GlUiLayer&) = delete;

    bool ok() const { return ok_; }
    // The picture is drawn anew at the next Update (its content was lost, or it was not kept up).
    void Forget() {
        valid_ = false;
        stale_ = true;
    }
    void Release();

    // Brings the picture up to date with this frame's commands (leaving another framebuffer bound).
    // When the interface changed all over two frames in a row (a list scrolling), keeping its picture
    // only costs one more full-screen pass: the frame's interface is then to be drawn straight over the
    // world instead (the picture is drawn anew once the changes settle); Update then returns false.
    bool Update(const std::vector<engine::UIDrawCommand>& commands, int width, int height, GlUiPass& pass);
    // Draws the frame's pixels into `target` (width x height, bound on return): the interface over
    // `world`, a smaller picture of the world scaled up with its own filtering, or, with `world` 0, over
    // the world already drawn there.
    void Composite(GLuint world, GLuint target, int width, int height);

    // Every pixel of the frame is opaque interface.
    bool coversFrame() const { return coversFrame_; }

    // A list scrolled by whole pixels: the picture inside `area` (the list's clip) is to be moved up by
    // `dy` pixels (down when negative), and `redraw` drawn anew after it (the strip the move uncovers,
    // what came into the list or changed in it, what lies over it without moving with it).
    struct Scroll {
        GlPixelBox area;
        int dy = 0;
        std::vector<GlPixelBox> redraw;
    };
    // The scroll that takes `before` to `now`, when most of what changed is one clipped list moved by a
    // whole number of pixels and the rest is cheap to draw again; none otherwise.
    static std::optional<Scroll> Scrolled(const std::vector<engine::UIDrawCommand>& before,
                                          const std::vector<std::uint64_t>& revisions,
                                          const std::vector<engine::UIDrawCommand>& now, int width,
                                          int height);

    // The regions of a frame of width x height to redraw when `now` follows `before`: none when they
    // draw the same, a few boxes around what changed, or the whole frame (one box) when the changes
    // are most of it or the lists differ in length. `revisions` are the textures' revisions `before`
    // was drawn with (one per command, 0 without a texture).
    static std::vector<GlPixelBox> Changes(const std::vector<engine::UIDrawCommand>& before,
                                           const std::vector<std::uint64_t>& revisions,
                                           const std::vector<engine::UIDrawCommand>& now, int width,
                                           int height);

private:
    enum Kind : std::uint8_t { kEmpty = 0, kOver = 1, kOpaque = 2 };
    enum Set { kWorldSet = 0, kOverSet = 1, kOpaqueSet = 2 };
    void Classify(const std::vector<engine::UIDrawCommand>& commands);
    // Moves the scrolled part of the picture.
    void Move(const Scroll& scroll);

    bool ok_ = false;
    bool valid_ = false;      // last_ holds the commands of the frame before
    bool stale_ = true;       // the picture does not show last_
    bool lastWhole_ = false;  // the frame before changed all over
    bool coversFrame_ = false;
    int width_ = 0, height_ = 0;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    GLuint vao_ = 0, vbo_ = 0;
    // Where a scrolled part of the picture is put while it moves.
    GLuint scratchFbo_ = 0, scratchColor_ = 0, scratchDepth_ = 0;
    int scratchW_ = 0, scratchH_ = 0;
    GlProgram world_, ui_;
    std::vector<engine::UIDrawCommand> last_;
    std::vector<std::uint64_t> revisions_;
    std::vector<std::uint8_t> tiles_;
    // Classify's room, kept from frame to frame: runs of tiles still growing down the rows, and the
    // rectangles' vertices.
    struct Run {
        int x0, x1, y0;
    };
    std::vector<Run> open_, next_;
    std::vector<float> vertices_;
    // The rectangles (two triangles each) of each set in vbo_.
    int first_[3] = {0, 0, 0};
    int count_[3] = {0, 0, 0};
};

}  // namespace platform
