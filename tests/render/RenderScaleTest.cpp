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
#include "platform/gl/GlRenderer.h"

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
