// The demo scene drawn by the GL renderer into a hidden window, then read back and inspected by
// regions: each part of the scene must show up where the camera puts it and look like what it is.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "OffscreenGl.h"
#include "demo/DemoScene.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontRasterizer.h"
#include "engine/ui/RectTransform.h"
#include "platform/gl/GlRenderer.h"
#include "platform/ttf/TtfFontRasterizer.h"
#include "support/FreshProcess.h"

// Mesa's driver keeps a few allocations until the process ends, out of reach of our code.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

using engine::Color;
using engine::Vector3;

constexpr int kW = 540;
constexpr int kH = 960;

struct Mean {
    float r = 0, g = 0, b = 0;
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

Mean Region(const engine::Texture2D& t, int cx, int cy, int half = 3) {
    Mean m;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            engine::Color32 c = t.GetPixel32(x, y);
            m.r += c.r;
            m.g += c.g;
            m.b += c.b;
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

float Distance(const Mean& a, const Mean& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

engine::GameObject* Find(const char* name) {
    for (engine::GameObject* g : engine::Runtime::Current()->activeScene()->AllObjects())
        if (g->name() == name)
            return g;
    return nullptr;
}

class DemoRender : public ::testing::TestWithParam<OffscreenGl::Api> {
protected:
    void SetUp() override {
        engine::Screen::Set(kW, kH);
        gl_ = std::make_unique<OffscreenGl>(kW, kH, GetParam());
        if (!gl_->ok())
            GTEST_SKIP() << "no GL context here: " << gl_->error();
        ASSERT_TRUE(platform::TtfFontRasterizer::InstallDefault());
        renderer_ = std::make_unique<platform::GlRenderer>(kW, kH);
        ASSERT_TRUE(renderer_->ok());
        runtime_ = std::make_unique<engine::Runtime>();
        renderer_->SetWorld(&runtime_->renderWorld());
        runtime_->SetRenderCallback([this] { renderer_->RenderFrame(); });
        engine::Application::SetContentRoots({TURNERY_SOURCE_DIR "/assets"});
        demo::DemoScene::Register();
        ASSERT_TRUE(runtime_->LoadSceneNow(demo::DemoScene::kName));
        // Half a second of play: the burst is in the air.
        for (int i = 0; i < 30; ++i)
            runtime_->Frame(1.0 / 60.0);
        ASSERT_TRUE(renderer_->CaptureFrame(frame_));
    }
    void TearDown() override {
        runtime_.reset();
        renderer_.reset();
        gl_.reset();
    }

    // The pixel the main camera shows a world point at.
    std::pair<int, int> Pixel(Vector3 world) const {
        Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y))};
    }

    test_support::FreshProcess fresh_;  // first: made before the runtime, gone after it
    std::unique_ptr<OffscreenGl> gl_;
    std::unique_ptr<platform::GlRenderer> renderer_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::Texture2D frame_{1, 1};
};

TEST_P(DemoRender, CapturesTheWholeWindowAsRgbRowsFromTheBottom) {
    EXPECT_EQ(frame_.width(), kW);
    EXPECT_EQ(frame_.height(), kH);
    EXPECT_EQ(frame_.format(), engine::TextureFormat::RGB24);
    // The backdrop is lighter at the top than near the bottom (above the parquet strip).
    EXPECT_GT(Region(frame_, 20, kH - 40).luma(), Region(frame_, 20, 200).luma() + 15.0f);
    std::filesystem::create_directories(TURNERY_BINARY_DIR "/render");
    // Kept for people to look at.
    auto png = frame_.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::string name = GetParam() == OffscreenGl::Api::Core33 ? "demo-gl33.png" : "demo-gles30.png";
    std::ofstream(std::string(TURNERY_BINARY_DIR "/render/") + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST_P(DemoRender, TheTwoWoodLooksDifferAndStandOutFromTheBackdrop) {
    engine::GameObject* piece = Find("Wood");
    ASSERT_NE(piece, nullptr);
    Vector3 at = piece->transform()->position();
    // The front of the untouched surface (radius 0.75 at x = -1.2) and of the cove (radius ~0.33 at x =
    // 0.42).
    auto [ox, oy] = Pixel({at.x - 1.2f, at.y, at.z - 0.75f});
    auto [ix, iy] = Pixel({at.x + 0.42f, at.y, at.z - 0.33f});
    Mean outer = Region(frame_, ox, oy), inner = Region(frame_, ix, iy);
    Mean backdrop = Region(frame_, 30, iy);
    EXPECT_GT(inner.luma(), outer.luma() + 25.0f) << "cut wood is lighter than the weathered surface";
    EXPECT_GT(Distance(inner, backdrop), 20.0f);
    EXPECT_GT(Distance(outer, backdrop), 20.0f);
    // Both are wood: warm, red above blue.
    EXPECT_GT(inner.r, inner.b + 20.0f);
    EXPECT_GT(outer.r, outer.b + 10.0f);
}

TEST_P(DemoRender, PaintingTheCutWoodChangesOnlyItsOwnPixels) {
    engine::GameObject* piece = Find("Wood");
    ASSERT_NE(piece, nullptr);
    Vector3 at = piece->transform()->position();
    auto [ix, iy] = Pixel({at.x + 0.42f, at.y, at.z - 0.33f});
    auto [ox, oy] = Pixel({at.x - 1.2f, at.y, at.z - 0.75f});
    Mean innerBefore = Region(frame_, ix, iy), outerBefore = Region(frame_, ox, oy);
    auto* mr = piece->GetComponent<engine::MeshRenderer>();
    mr->materials()[0]->set_color({0.2f, 0.45f, 0.95f, 1.0f});
    renderer_->RenderFrame();
    engine::Texture2D after(1, 1);
    ASSERT_TRUE(renderer_->CaptureFrame(after));
    Mean innerAfter = Region(after, ix, iy), outerAfter = Region(after, ox, oy);
    EXPECT_GT(innerAfter.b, innerAfter.r) << "the blue paint shows on the cut wood";
    EXPECT_GT(Distance(innerBefore, innerAfter), 40.0f);
    EXPECT_LT(Distance(outerBefore, outerAfter), 3.0f);
}

TEST_P(DemoRender, GlossAndMetalSlidersVisiblyChangeTheFinish) {
    engine::GameObject* piece = Find("Wood");
    auto* mr = piece->GetComponent<engine::MeshRenderer>();
    Vector3 at = piece->transform()->position();
    // Sum of per-pixel changes over the cove's front strip.
    auto strip = [&](const engine::Texture2D& t) {
        std::vector<Mean> out;
        for (float x = 0.1f; x < 0.8f; x += 0.1f) {
            auto [px, py] = Pixel({at.x + x, at.y + 0.15f, at.z - 0.3f});
            out.push_back(Region(t, px, py, 2));
        }
        return out;
    };
    auto before = strip(frame_);
    mr->materials()[0]->SetFloat("_Glossiness", 0.95f);
    mr->materials()[0]->SetFloat("_Metallic", 1.0f);
    renderer_->RenderFrame();
    engine::Texture2D after(1, 1);
    ASSERT_TRUE(renderer_->CaptureFrame(after));
    auto now = strip(after);
    float change = 0.0f;
    for (std::size_t i = 0; i < before.size(); ++i)
        change += Distance(before[i], now[i]);
    EXPECT_GT(change / static_cast<float>(before.size()), 20.0f);
}

TEST_P(DemoRender, ParticlesAndTilesAreDrawn) {
    // Hiding the shavings changes the picture where they fly.
    engine::Texture2D withParticles = frame_;
    Find("Shavings")->SetActive(false);
    renderer_->RenderFrame();
    engine::Texture2D without(1, 1);
    ASSERT_TRUE(renderer_->CaptureFrame(without));
    int changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            engine::Color32 a = withParticles.GetPixel32(x, y), b = without.GetPixel32(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30)
                ++changed;
        }
    EXPECT_GT(changed, 400) << "pixels covered by shavings";

    // The parquet strip fills the bottom rows (row 0 is the bottom of the capture) in two wood tones.
    Mean a = Region(frame_, 30, 30), b = Region(frame_, 90, 30);
    EXPECT_GT(a.r, a.b + 40.0f);
    EXPECT_GT(b.r, b.b + 40.0f);
    EXPECT_GT(Distance(a, b), 15.0f);
}

TEST_P(DemoRender, TheButtonShowsItsLabelAndThePanelItsSlider) {
    engine::GameObject* button = Find("Button");
    ASSERT_NE(button, nullptr);
    engine::Rect r = engine::RectTransform::Of(button)->ScreenRect();
    ASSERT_GT(r.width, 50.0f);
    // The button's face: its fill colour just inside the left edge, halfway up.
    Mean face = Region(frame_, static_cast<int>(r.x + 12), static_cast<int>(r.center().y), 2);
    EXPECT_GT(face.r, 200.0f);
    EXPECT_GT(face.r, face.b + 80.0f) << "the orange button face";
    // The label: white glyph pixels in the middle third of the button, on the orange face.
    int white = 0, orange = 0;
    for (int y = static_cast<int>(r.y + r.height * 0.3f); y < static_cast<int>(r.y + r.height * 0.7f); ++y)
        for (int x = static_cast<int>(r.x + r.width * 0.2f); x < static_cast<int>(r.x + r.width * 0.8f);
             ++x) {
            engine::Color32 c = frame_.GetPixel32(x, y);
            if (c.r > 235 && c.g > 235 && c.b > 235)
                ++white;
            else if (c.r > 200 && c.b < 120)
                ++orange;
        }
    EXPECT_GT(white, 150) << "the text is drawn";
    EXPECT_GT(orange, 300);

    // The slider's handle is a white disc inside the light panel at the top, ringed in orange.
    engine::GameObject* handle = Find("Handle");
    ASSERT_NE(handle, nullptr);
    engine::Rect h = engine::RectTransform::Of(handle)->ScreenRect();
    Mean knob = Region(frame_, static_cast<int>(h.center().x), static_cast<int>(h.center().y), 2);
    EXPECT_GT(knob.luma(), 220.0f);
    engine::GameObject* panel = Find("Panel");
    engine::Rect p = engine::RectTransform::Of(panel)->ScreenRect();
    EXPECT_GT(Region(frame_, static_cast<int>(p.x + 10), static_cast<int>(p.center().y), 2).luma(), 200.0f);
    Mean ring = Region(frame_, static_cast<int>(h.x + 2), static_cast<int>(h.center().y), 0);
    EXPECT_GT(ring.r, ring.b + 80.0f) << "the handle's orange outline";
}

INSTANTIATE_TEST_SUITE_P(Contexts, DemoRender,
                         ::testing::Values(OffscreenGl::Api::Core33, OffscreenGl::Api::Es30),
                         [](const auto& info) {
                             return info.param == OffscreenGl::Api::Core33 ? "GL33" : "GLES30";
                         });

}  // namespace
