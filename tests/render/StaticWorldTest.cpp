// The still world kept in a picture: frames drawn over the picture look like frames drawn
// whole, while a box moves through a still pillar, and any change of a kept mesh, of the view or of
// the light shows in the very frame it is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameDifference.h"
#include "GlStage.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/GlStaticLayer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kW = 160;
constexpr int kH = 200;

// The largest difference of a channel between two frames, over every pixel.
// The kept picture is drawn into a target of ours, the frame drawn whole into the window: a software
// rasterizer may round the last bit of a colour differently for the two formats.
constexpr int kRounding = 1;

int LargestDifference(const engine::Texture2D& a, const engine::Texture2D& b) {
    return FrameDifference::Of(a, b).largest;
}

// A box of unit size around its origin, one quad a side (hard edges); `squash` pulls its top in.
void BoxMesh(engine::Mesh& mesh, float squash = 0.0f) {
    std::vector<Vector3> v;
    std::vector<int> t;
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // (b - a) x (c - a) along n: the face looks out.
        const Vector3 side = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        const Vector3 other = Vector3::Cross(n, side);
        const int first = static_cast<int>(v.size());
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const auto& [a, b] : corners) {
            Vector3 p = (n + other * a + side * b) * 0.5f;
            if (p.y > 0.0f)
                p = {p.x * (1.0f - squash), p.y, p.z * (1.0f - squash)};
            v.push_back(p);
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            t.push_back(first + i);
    }
    mesh.SetVertices(v);
    mesh.SetTriangles(t, 0);
    mesh.RecalculateNormals();
}

// On OpenGL 3.3 with the world drawn straight into the window, and on OpenGL ES 3.0 with the world
// drawn at half size into a target of its own and scaled up.
struct Stage {
    OffscreenGl::Api api;
    float renderScale;
};

class StaticWorld : public GlStage, public ::testing::WithParamInterface<Stage> {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenStage(kW, kH, why, GetParam().api, GetParam().renderScale))
            GTEST_SKIP() << "no GL context here: " << why;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0.5f, -9};
        cam->transform()->set_localEulerAngles({4, 0, 0});
        camera = cam->AddComponent<engine::Camera>();
        camera->clearFlags = engine::Camera::ClearFlags::Gradient;
        camera->backgroundColor = {0.44f, 0.38f, 0.33f, 1};
        camera->backgroundBottomColor = {0.13f, 0.11f, 0.1f, 1};
        // A second camera over the lower-left corner that keeps the colour beneath it: drawn as usual,
        // over the first camera's frame.
        GameObject* inset = GameObject::Create("Inset Camera");
        inset->transform()->localPosition = {4, 1, -8};
        inset->transform()->set_localEulerAngles({0, -25, 0});
        auto* insetCam = inset->AddComponent<engine::Camera>();
        insetCam->depth = 1;
        insetCam->rect = {0.0f, 0.0f, 0.4f, 0.35f};
        insetCam->clearFlags = engine::Camera::ClearFlags::Depth;
        GameObject* key = GameObject::Create("Key Light");
        key->transform()->set_localEulerAngles({40, 35, 0});
        light = key->AddComponent<engine::Light>();

        wall = Box("Wall", {0, 0, 6}, {7, 6, 1}, engine::ShaderKind::WoodOuter, {0.7f, 0.5f, 0.3f, 1});
        pillar = Box("Pillar", {0, -1, 1}, {1, 3, 1}, engine::ShaderKind::Metal, {0.3f, 0.35f, 0.4f, 1});
        mover = Box("Mover", {-3, -1, 1}, {1.3f, 1.3f, 1.3f}, engine::ShaderKind::Standard,
                    {0.8f, 0.2f, 0.2f, 1});
        Box("Glass", {1.5f, 1.5f, -1}, {1.5f, 1.5f, 0.2f}, engine::ShaderKind::Standard,
            {0.2f, 0.6f, 0.9f, 0.5f});
    }
    GameObject* Box(const char* name, Vector3 at, Vector3 size, engine::ShaderKind kind, Color c) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        g->transform()->localScale = size;
        BoxMesh(*g->AddComponent<engine::MeshFilter>()->mesh());
        auto material =
            engine::Material::Lit(kind, name, c, 0.5f, kind == engine::ShaderKind::Metal ? 1.0f : 0.0f);
        g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
        materials.push_back(material);
        return g;
    }
    // The mover at step k of its way through the pillar, and the frame drawn then.
    engine::Texture2D Step(int k) {
        mover->transform()->localPosition = {-3.0f + 0.4f * static_cast<float>(k), -1.0f + 0.05f * k, 1.0f};
        return RenderAndCapture();
    }
    void StaticWorldOn(bool on) {
        platform::GlRendererFeatures f = renderer_->features();
        f.staticWorld = on;
        renderer_->SetFeatures(f);
    }
    const platform::GlStaticLayer::Stats& stats() const { return renderer_->staticWorldStats(); }

    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    GameObject* wall = nullptr;
    GameObject* pillar = nullptr;
    GameObject* mover = nullptr;
    std::vector<std::shared_ptr<engine::Material>> materials;  // wall, pillar, mover, glass
};

TEST_P(StaticWorld, FramesOverTheKeptPictureLookLikeFramesDrawnWhole) {
    constexpr int kFrames = 16;
    std::vector<engine::Texture2D> kept;
    for (int k = 0; k < kFrames; ++k)
        kept.push_back(Step(k));
    // The picture is drawn once: the mover, new every frame, never gets into it.
    EXPECT_EQ(stats().drawn, 1u);
    EXPECT_EQ(stats().copied,
              static_cast<std::uint64_t>(kFrames - platform::GlStaticLayer::kSteadyFrames + 1));

    StaticWorldOn(false);
    for (int k = 0; k < kFrames; ++k)
        EXPECT_LE(LargestDifference(kept[k], Step(k)), kRounding) << "frame " << k;
    EXPECT_EQ(stats().drawn, 1u) << "no picture with the feature off";
}

TEST_P(StaticWorld, AChangeOfAKeptMeshTheViewOrTheLightShowsAtOnce) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the pillar's mesh", [&] { BoxMesh(*pillar->GetComponent<engine::MeshFilter>()->mesh(), 0.4f); }},
        {"the pillar's place",
         [&] {
             pillar->transform()->localPosition = {0.6f, -1, 1};
         }},
        {"the wall's colour",
         [&] {
             materials[0]->set_color({0.4f, 0.6f, 0.3f, 1});
         }},
        {"the view",
         [&] {
             camera->transform()->localPosition = {0.3f, 0.5f, -9};
         }},
        {"the light", [&] { light->intensity = 0.6f; }},
        {"the backdrop",
         [&] {
             camera->backgroundColor = {0.3f, 0.4f, 0.5f, 1};
         }},
        {"the pillar gone", [&] { pillar->SetActive(false); }},
    };
    int k = 0;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        StaticWorldOn(true);
        const std::uint64_t copied = stats().copied;
        for (int i = 0; i < platform::GlStaticLayer::kSteadyFrames + 2; ++i)
            Step(k++);
        ASSERT_GT(stats().copied, copied) << "the still world was kept";
        const engine::Texture2D before = RenderAndCapture();
        change();
        const engine::Texture2D kept = RenderAndCapture();
        StaticWorldOn(false);
        const engine::Texture2D whole = RenderAndCapture();
        EXPECT_GT(LargestDifference(before, whole), 8) << "the change shows";
        EXPECT_LE(LargestDifference(kept, whole), kRounding);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StaticWorld,
                         ::testing::Values(Stage{OffscreenGl::Api::Core33, 1.0f},
                                           Stage{OffscreenGl::Api::Es30, 0.5f}),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                             return info.param.api == OffscreenGl::Api::Core33 ? "GL33Window"
                                                                               : "GLES30Scaled";
                         });

}  // namespace
