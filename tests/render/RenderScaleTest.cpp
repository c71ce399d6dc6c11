// The world's render scale: how it is chosen, and that a scaled world still fills its camera's
// viewport under a full-resolution interface.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "OffscreenGl.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "platform/gl/FrameSizeLimit.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

// Last: the X11 headers it brings define names the others use.
#include <SDL_syswm.h>

namespace {

using engine::Color;
using engine::Color32;
using platform::GlRenderer;

TEST(RenderScale, ChosenBySizeThreadsAndRasterizer) {
    struct Case {
        int w, h;
        bool software;
        unsigned threads;
        float scale;
        int samples;
    };
    const Case cases[] = {
        {540, 960, true, 2, 1.0f, 0},      // a phone at half size fits two threads
        {1080, 1920, true, 2, 0.5f, 0},    // full HD on two threads: half the rows and columns
        {720, 1280, true, 2, 0.75f, 0},    // the largest step that fits
        {1080, 1920, true, 16, 1.0f, 0},   // many threads afford full HD
        {1440, 2560, true, 16, 0.75f, 0},  // above full HD even they scale
        {2160, 3840, true, 16, 0.5f, 0},   // never below a half
        {540, 960, true, 16, 1.0f, 4},     // small frames keep multisampling with threads to spare
        {1080, 1920, false, 2, 1.0f, 0},   // a graphics card draws everything at full size
        {540, 960, false, 2, 1.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) +
                     (c.software ? " software " : " card ") + std::to_string(c.threads));
        EXPECT_FLOAT_EQ(GlRenderer::AutoRenderScale(c.w, c.h, c.software, c.threads), c.scale);
        EXPECT_EQ(GlRenderer::AutoSamples(c.w, c.h, c.software, c.threads), c.samples);
    }
}

TEST(RenderScale, SoftwareThreadsFollowLpNumThreads) {
    const char* old = std::getenv("LP_NUM_THREADS");
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("LP_NUM_THREADS", "3", 1);
    EXPECT_EQ(GlRenderer::SoftwareThreads(), 3u);
    setenv("LP_NUM_THREADS", "0", 1);  // the rasterizer then draws on the calling thread
    EXPECT_EQ(GlRenderer::SoftwareThreads(), 1u);
    unsetenv("LP_NUM_THREADS");
    EXPECT_GE(GlRenderer::SoftwareThreads(), 1u);
    if (saved)
        setenv("LP_NUM_THREADS", saved->c_str(), 1);
}

TEST(RenderScale, AScaledWorldFillsItsViewportAndTheInterfaceStaysSharp) {
    constexpr int kW = 400, kH = 600;
    engine::Screen::Set(kW, kH);
    OffscreenGl gl(kW, kH);
    if (!gl.ok())
        GTEST_SKIP() << "no GL context here: " << gl.error();
    GlRenderer renderer(kW, kH, 0, 0.5f);
    ASSERT_TRUE(renderer.ok());
    engine::Runtime runtime;
    renderer.SetWorld(&runtime.renderWorld());
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color::red();
    cam->rect = {0.0f, 0.0f, 0.5f, 1.0f};  // the left half of the window
    engine::UIDrawCommand square;
    square.rect = {301, 101, 37, 23};  // odd pixel edges, finer than the world's pixels
    square.color = Color::green();
    square.softness = 0.0f;
    renderer.SetUiSource([square](std::vector<engine::UIDrawCommand>& out) { out = {square}; });
    renderer.RenderFrame();
    EXPECT_FLOAT_EQ(renderer.renderScale(), 0.5f);
    engine::Texture2D frame(1, 1);
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    ASSERT_EQ(frame.width(), kW);
    ASSERT_EQ(frame.height(), kH);

    const Color32 red{255, 0, 0, 255}, black{0, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(frame.GetPixel32(1, 1), red);
    EXPECT_EQ(frame.GetPixel32(190, 590), red);
    EXPECT_EQ(frame.GetPixel32(210, 300), black);
    EXPECT_EQ(frame.GetPixel32(398, 598), black);
    EXPECT_EQ(frame.GetPixel32(301, 101), green);
    EXPECT_EQ(frame.GetPixel32(337, 123), green);
    EXPECT_EQ(frame.GetPixel32(300, 110), black);
    EXPECT_EQ(frame.GetPixel32(338, 110), black);
    EXPECT_EQ(frame.GetPixel32(320, 124), black);

    // Scale 1 draws the world straight at the frame's size.
    GlRenderer full(kW, kH, 0, 1.0f);
    full.SetWorld(&runtime.renderWorld());
    full.RenderFrame();
    EXPECT_FLOAT_EQ(full.renderScale(), 1.0f);
    engine::Texture2D f2(1, 1);
    ASSERT_TRUE(full.CaptureFrame(f2));
    EXPECT_EQ(f2.GetPixel32(199, 300), red);
    EXPECT_EQ(f2.GetPixel32(200, 300), black);
}

}  // namespace

namespace {

TEST(FrameSizeLimit, EachSideIsHeldWithinTheLeastOfTheDriversLimits) {
    using platform::FrameSizeLimit;
    struct Case {
        int w, h, max;
        FrameSizeLimit::Size kept;
    } cases[] = {
        {540, 960, 16384, {540, 960}}, {32767, 32767, 16384, {16384, 16384}}, {32767, 600, 8192, {8192, 600}},
        {0, -5, 16384, {1, 1}},        {16384, 16385, 16384, {16384, 16384}}, {100, 100, 0, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameSizeLimit::Fit(c.w, c.h, c.max), c.kept) << c.w << "x" << c.h << " within " << c.max;
    EXPECT_EQ(FrameSizeLimit::LeastOf(16384, 16384, 16384, 16384), 16384);
    EXPECT_EQ(FrameSizeLimit::LeastOf(8192, 16384, 32768, 32768), 8192);
    EXPECT_EQ(FrameSizeLimit::LeastOf(0, 4096, -1, 0), 4096);  // an unreported limit is none
    EXPECT_EQ(FrameSizeLimit::LeastOf(0, 0, 0, 0), FrameSizeLimit::kFallback);
}

// A window the window system makes far larger than any driver draws (32767 a side once ended both
// games in the software rasterizer): the window is held at what the driver reports, and frames go on.
TEST(RenderScale, AWindowGrownPastTheDriversLimitIsHeldThereAndDrawn) {
    std::string error;
    auto window = platform::SdlWindow::Open("huge", 200, 100, error);
    if (!window)
        GTEST_SKIP() << "no window here: " << error;
    GlRenderer renderer(window->drawableWidth(), window->drawableHeight(), 0);
    ASSERT_TRUE(renderer.ok());
    int resizedW = 0, resizedH = 0;
    window->SetResizeHandler([&](int w, int h) {
        resizedW = w;
        resizedH = h;
        engine::Screen::Set(w, h);
        renderer.Resize(w, h);
    });
    engine::Runtime runtime;
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = Color::red();
    // As the window system does it, past SDL's own bound: through the X server, with xdotool.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!std::getenv("DISPLAY") || !SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        GTEST_SKIP() << "no X window to resize here";
    const std::string resize = "xdotool windowsize " +
                               std::to_string(static_cast<unsigned long>(info.info.x11.window)) +
                               " 32767 32767";
    ASSERT_EQ(std::system(resize.c_str()), 0) << resize;
    SDL_Delay(200);  // the X server's answer reaches the event queue
    for (int i = 0; i < 3; ++i) {
        window->PumpEvents();
        renderer.RenderFrame();
        window->Present();
    }
    const int limit = window->maximumSide();
    EXPECT_GE(limit, 1024);
    EXPECT_LE(limit, 16384);
    EXPECT_LE(window->drawableWidth(), limit);
    EXPECT_LE(window->drawableHeight(), limit);
    EXPECT_EQ(resizedW, window->drawableWidth());
    EXPECT_EQ(resizedH, window->drawableHeight());
    // The renderer's own targets never pass the driver's limit either, whatever size it is given.
    renderer.Resize(32767, 100);
    renderer.RenderFrame();
    engine::Texture2D frame(1, 1);
    ASSERT_TRUE(renderer.CaptureFrame(frame));
    EXPECT_LE(frame.width(), limit);
    EXPECT_EQ(frame.height(), 100);
}

}  // namespace
