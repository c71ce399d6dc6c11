#pragma once

#include <string>
#include <vector>

#include "engine/UIDrawCommand.h"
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
    void Draw(const std::vector<engine::UIDrawCommand>& commands, int width, int height);

private:
    struct UiVertex {
        float x, y, lx, ly, u, v;
    };

    // Three programs: plain shapes, images and text (the only ones that sample a texture), and the
    // flat inside of opaque shapes.
    GlProgram ui_[3];
    GlTextureCache& textures_;
    bool ok_ = false;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace platform
