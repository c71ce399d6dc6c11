/*
 * Clears the drawing buffer to one fixed colour and can copy the back buffer into a texture. Both
 * work at the stored size, which a resize only records, so the viewport follows at the next frame.
 */
#include "platform/sdl/SdlClearRenderer.h"

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <vector>

#include "engine/Texture2D.h"

namespace platform {

void SdlClearRenderer::RenderFrame() {
    glViewport(0, 0, width_, height_);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool SdlClearRenderer::CaptureFrame(engine::Texture2D& out) {
    if (width_ <= 0 || height_ <= 0)
        return false;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    // Errors left by earlier GL calls are drained so that the check after the read sees only this
    // capture's.
    while (glGetError() != GL_NO_ERROR) {
    }
    // At GL's default alignment of 4, a row 5 pixels wide would take 16 bytes, not the 15 that rgb
    // allows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    // GL hands the rows bottom-up, which is the texture's own row order: row 0 is the bottom.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = engine::Color32{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255};
    out.Reinitialize(width_, height_);
    return out.SetPixels32(pixels);
}

void SdlClearRenderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace platform
