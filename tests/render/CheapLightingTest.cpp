// The cheaper lighting of a software rasterizer: when the renderer takes it, and that the surfaces it
// draws look like those of the full lighting (the same small scene drawn both ways on the same GL).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GlStage.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ShaderKind.h"
#include "platform/gl/GlMeshPass.h"
#include "platform/gl/GlRenderer.h"
#include "scenes/Turned.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using platform::GlMeshPass;

TEST(CheapLighting, TakenOnlyOnASoftwareRasterizerWithItsSwitchOnAndSharpWhereFinishesShine) {
    EXPECT_TRUE(GlMeshPass::CheapLighting(true, true));
    EXPECT_FALSE(GlMeshPass::CheapLighting(false, true));
    EXPECT_FALSE(GlMeshPass::CheapLighting(true, false));
    EXPECT_FALSE(GlMeshPass::CheapLighting(false, false));

    struct Case {
        ShaderKind kind;
        float gloss, metal;
        bool sharp;
    };
    const Case cases[] = {
        {ShaderKind::WoodOuter, 0.12f, 0.0f, false},  // the blank's skin
        {ShaderKind::WoodInner, 0.3f, 0.0f, false},   // freshly cut wood
        {ShaderKind::Standard, 0.45f, 0.0f, false},   // the showcase's stand
        {ShaderKind::Metal, 0.35f, 0.6f, true},       // a blade or the lathe, however dull
        {ShaderKind::WoodInner, 0.8f, 0.0f, true},    // a glossy finish
        {ShaderKind::WoodInner, 0.3f, 0.5f, true},    // a lacquer or a metal paint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::ShaderKindName(c.kind)) + " gloss " + std::to_string(c.gloss) +
                     " metal " + std::to_string(c.metal));
        EXPECT_EQ(GlMeshPass::SharpReflections(c.kind, c.gloss, c.metal), c.sharp);
    }
}

constexpr int kW = 200;
constexpr int kH = 200;

// In both languages the renderer writes its shaders for, GL 3.3 core and GLES 3.0 (the cheaper lighting's
// are compiled the first time they are drawn with).
class CheapLightingRender : public GlStage, public ::testing::WithParamInterface<OffscreenGl::Api> {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenStage(kW, kH, why, GetParam()))
            GTEST_SKIP() << "no GL context here: " << why;
        if (!renderer_->software())
            GTEST_SKIP() << "the cheaper lighting is drawn on a software rasterizer only";
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 2;
        camera->backgroundColor = Color::black();
    }
    // A short cylinder turned at the lathe's own coarse 18 sides, tilted to show an end face: sub-mesh
    // 0 the ends, 1 the round surface.
    void Piece(const char* name, engine::Vector3 at, std::shared_ptr<Material> ends,
               std::shared_ptr<Material> round) {
        GameObject* g =
            scenes::Turned(name, nullptr, at, {{-0.6f, 0.0f}, {-0.6f, -0.45f}, {0.6f, -0.45f}, {0.6f, 0.0f}},
                           0.45f, {std::move(ends), std::move(round)}, 18);
        g->transform()->set_localEulerAngles({25.0f, 35.0f, 10.0f});
    }
    engine::Texture2D Drawn(bool cheap) {
        platform::GlRendererFeatures features;
        features.cheapLighting = cheap;
        renderer_->SetFeatures(features);
        return RenderAndCapture();
    }
};

TEST_P(CheapLightingRender, DrawsWoodPaintAndMetalCloseToTheFullLighting) {
    Piece("Wood", {-1, 1, 0}, Material::Lit(ShaderKind::WoodInner, "Cut", Color::white(), 0.3f, 0.0f),
          Material::Lit(ShaderKind::WoodOuter, "Skin", Color::white(), 0.12f, 0.0f));
    auto paint = Material::Lit(ShaderKind::Standard, "Paint", {0.3f, 0.5f, 0.7f, 1}, 0.4f, 0.0f);
    Piece("Paint", {1, 1, 0}, paint, paint);
    auto steel = Material::Lit(ShaderKind::Metal, "Steel", {0.86f, 0.87f, 0.9f, 1}, 0.82f, 1.0f);
    Piece("Steel", {-1, -1, 0}, steel, steel);
    auto gloss = Material::Lit(ShaderKind::WoodInner, "Gloss", {0.8f, 0.15f, 0.1f, 1}, 0.9f, 0.0f);
    Piece("Gloss", {1, -1, 0}, gloss, gloss);

    const engine::Texture2D full = Drawn(false);
    const engine::Texture2D cheap = Drawn(true);
    // Over the pieces (the black around them is the same either way): the mean difference per
    // channel, and how far the worst hundredth of the pixels is off.
    double sum = 0;
    int changed = 0;
    std::vector<int> worst;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const engine::Color32 a = full.GetPixel32(x, y), b = cheap.GetPixel32(x, y);
            if (a.r + a.g + a.b == 0 && b.r + b.g + b.b == 0)
                continue;
            const int dr = std::abs(a.r - b.r), dg = std::abs(a.g - b.g), db = std::abs(a.b - b.b);
            sum += dr + dg + db;
            changed += dr + dg + db > 0 ? 1 : 0;
            worst.push_back(std::max({dr, dg, db}));
        }
    ASSERT_GT(worst.size(), static_cast<std::size_t>(kW * kH / 8))
        << "the pieces fill a good part of the frame";
    EXPECT_GT(changed, 0) << "the cheaper lighting was drawn";
    const double mean = sum / (3.0 * static_cast<double>(worst.size()));
    std::sort(worst.begin(), worst.end());
    const int p99 = worst[worst.size() * 99 / 100];
    EXPECT_LT(mean, 2.0) << "mean difference per channel, in 255ths";
    EXPECT_LE(p99, 12) << "the 99th percentile of the largest channel difference";
}

INSTANTIATE_TEST_SUITE_P(Contexts, CheapLightingRender,
                         ::testing::Values(OffscreenGl::Api::Core33, OffscreenGl::Api::Es30),
                         [](const auto& info) {
                             return info.param == OffscreenGl::Api::Core33 ? "GL33" : "GLES30";
                         });

}  // namespace
