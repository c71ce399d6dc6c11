#pragma once

#include <string>
#include <vector>

#include "engine/UIDrawCommand.h"
#include "platform/gl/GlPixelBox.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTextureCache.h"

namespace platform {

// The interface over the world at the frame's full resolution: the canvases' draw commands back to
// front, rounded shapes from a signed distance, images and text from their textures.
class GlUiPass {
public:
    GlUiPass(const std::string& prefix, GlTextureCache& textures);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool ok() const { return ok_; }
    // Draws the commands over what the bound target holds; with `region`, only what falls inside it.
    void Draw(const std::vector<engine::UIDrawCommand>& commands, int width, int height,
              const GlPixelBox* region = nullptr);

    // The pixels a command may change (its soft edge, turn and clip counted).
    static GlPixelBox Bounds(const engine::UIDrawCommand& c);
    // The pixels an untextured command covers with opaque colour (empty when none is sure to).
    static GlPixelBox OpaqueInside(const engine::UIDrawCommand& c);
    // The pixels an opaque command paints all in its one colour (empty when there are none to be sure
    // of, or it is see-through or textured).
    static GlPixelBox UniformInside(const engine::UIDrawCommand& c);
    // A clip rectangle as the whole pixels the scissor keeps.
    static GlPixelBox ClipBox(const engine::Rect& clip);

private:
    struct UiVertex {
        float x, y, lx, ly, u, v;
    };

    // Four programs: plain shapes, images and text (the only ones that sample a texture), the flat
    // inside of opaque shapes, and images and text in a plain rectangle (no rounding, outline or turn:
    // the texture as it is, without the distance function).
    GlProgram ui_[4];
    GlTextureCache& textures_;
    bool ok_ = false;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace platform
