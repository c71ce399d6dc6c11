// The window's stand-in renderer with a real GL context: clears, and captures the whole drawable.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Texture2D.h"
#include "platform/sdl/SdlClearRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

TEST(SdlClearRenderer, ClearsAndCapturesTheWholeDrawable) {
    // Without an X display, SDL's offscreen driver gives a real GL context.
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = SdlWindow::Open("capture", 64, 48, error);
    ASSERT_TRUE(window) << error;
    const int w = window->drawableWidth(), h = window->drawableHeight();
    ASSERT_GT(w, 0);
    SdlClearRenderer renderer(w, h);
    renderer.RenderFrame();

    engine::Texture2D shot(1, 1, engine::TextureFormat::RGB24);
    ASSERT_TRUE(renderer.CaptureFrame(shot));
    ASSERT_EQ(shot.width(), w);
    ASSERT_EQ(shot.height(), h);
    const auto channel = [](float c) { return static_cast<unsigned char>(c * 255.0f + 0.5f); };
    const engine::Color32 bg{channel(SdlClearRenderer::kBackground.r),
                             channel(SdlClearRenderer::kBackground.g),
                             channel(SdlClearRenderer::kBackground.b), 255};
    EXPECT_EQ(shot.GetPixel32(0, 0), bg);
    EXPECT_EQ(shot.GetPixel32(w - 1, h - 1), bg);

    // After a resize the capture follows the new size.
    renderer.Resize(32, 16);
    renderer.RenderFrame();
    ASSERT_TRUE(renderer.CaptureFrame(shot));
    EXPECT_EQ(shot.width(), 32);
    EXPECT_EQ(shot.height(), 16);
    window->Present();
}

}  // namespace
}  // namespace platform
