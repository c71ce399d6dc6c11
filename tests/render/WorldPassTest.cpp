// The 3D pass on small hand-made scenes: which faces show, how cameras stack, how sprites sort.

#include <gtest/gtest.h>

#include <memory>

#include "GlStage.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "platform/gl/GlRenderer.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

constexpr int kW = 200;
constexpr int kH = 200;
constexpr Color32 kBlack{0, 0, 0, 255};

class WorldPass : public GlStage {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenStage(kW, kH, why))
            GTEST_SKIP() << "no GL context here: " << why;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 2;  // the view spans -2..2 both ways
        camera_->backgroundColor = Color::black();
    }
    engine::Texture2D Frame() { return RenderAndCapture(); }
    // A unit square in the x-y plane wound (a, b, c) with (b - a) x (c - a) toward -z: it faces a camera
    // looking along +z.
    GameObject* Square(const char* name, Vector3 at, Color c) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        auto* mesh = g->AddComponent<engine::MeshFilter>()->mesh();
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        mesh->RecalculateNormals();
        g->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(
            std::make_shared<engine::Material>(engine::ShaderKind::Unlit, c));
        return g;
    }

    engine::Camera* camera_ = nullptr;
};

TEST_F(WorldPass, FrontFacesShowBackFacesAreCulledMirrorsStayVisible) {
    EXPECT_NEAR(Vector3::Cross(Vector3{0, 1, 0}, Vector3{1, 1, 0}).z, -1.0f, 1e-6f);  // toward the camera
    Square("Front", {-1, 1, 0}, Color::red());
    GameObject* back = Square("Back", {1, 1, 0}, Color::green());
    back->transform()->set_localEulerAngles({0, 180, 0});  // now faces away
    GameObject* mirrored = Square("Mirrored", {-1, -1, 0}, Color::blue());
    mirrored->transform()->localScale = {-1, 1,
                                         1};  // mirrored: the winding turns, the face still looks at us
    auto f = Frame();
    // Square centres: (-1, 1) -> pixel (50, 150), (1, 1) -> (150, 150), (-1, -1) -> (50, 50).
    EXPECT_EQ(f.GetPixel32(50, 150), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(f.GetPixel32(150, 150), kBlack) << "back face culled";
    EXPECT_EQ(f.GetPixel32(50, 50), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(f.GetPixel32(150, 50), kBlack);
}

TEST_F(WorldPass, NearerMeshesHideFartherOnesAndCamerasStackByDepth) {
    Square("Far", {0, 0, 2}, Color::red());
    Square("Near", {0.4f, 0, 1}, Color::green());
    // An overlay camera drawn after the main one, in the lower-left quarter, clearing to white.
    GameObject* o = GameObject::Create("Overlay");
    o->transform()->localPosition = {100, 0, -10};
    auto* overlay = o->AddComponent<engine::Camera>();
    overlay->depth = 1;
    overlay->rect = {0, 0, 0.25f, 0.25f};
    overlay->backgroundColor = Color::white();
    auto f = Frame();
    EXPECT_EQ(f.GetPixel32(80, 100), (Color32{255, 0, 0, 255}));   // only the far square there
    EXPECT_EQ(f.GetPixel32(115, 100), (Color32{0, 255, 0, 255}));  // the near one covers the far one
    EXPECT_EQ(f.GetPixel32(20, 20), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(f.GetPixel32(60, 60), kBlack);
    // Depth order, not creation order: the overlay drawn first would be painted over.
    overlay->depth = -1;
    camera_->depth = 0;
    auto g = Frame();
    EXPECT_NE(g.GetPixel32(20, 20), (Color32{255, 255, 255, 255}));
}

TEST_F(WorldPass, SpritesShowTheirPictureAndSortByOrder) {
    auto tex = std::make_shared<engine::Texture2D>(2, 2);
    tex->filterMode = engine::FilterMode::Point;
    tex->SetPixel32(0, 0, Color32{255, 0, 0, 255});
    tex->SetPixel32(1, 0, Color32{0, 255, 0, 255});
    tex->SetPixel32(0, 1, Color32{0, 0, 255, 255});
    tex->SetPixel32(1, 1, Color32{255, 255, 255, 255});
    tex->Apply();
    auto picture = engine::Sprite::Create(tex, 1.0f);  // 2 x 2 units, pivot in the middle
    auto* a = GameObject::Create("Picture")->AddComponent<engine::SpriteRenderer>();
    a->set_sprite(picture);
    a->set_sortingOrder(1);
    auto plain = std::make_shared<engine::Texture2D>(1, 1);
    plain->SetPixel32(0, 0, Color32{255, 255, 255, 255});
    plain->Apply();
    auto* b = GameObject::Create("Cover")->AddComponent<engine::SpriteRenderer>();
    b->set_sprite(engine::Sprite::Create(plain, 1.0f));
    b->set_color({1, 1, 0, 1});
    b->transform()->localPosition = {
        1.2f, 1.2f, -1};  // over the picture's top-right corner  // nearer, but a lower sorting order
    auto f = Frame();
    EXPECT_EQ(f.GetPixel32(70, 70), (Color32{255, 0, 0, 255}));  // bottom-left of the picture
    EXPECT_EQ(f.GetPixel32(70, 130), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(f.GetPixel32(130, 70), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(f.GetPixel32(140, 140), (Color32{255, 255, 255, 255}))
        << "nearer, but sorted under the picture";
    EXPECT_EQ(f.GetPixel32(170, 170), (Color32{255, 255, 0, 255})) << "the cover outside the picture";
    a->set_sortingOrder(-1);
    auto g = Frame();
    EXPECT_EQ(g.GetPixel32(140, 140), (Color32{255, 255, 0, 255}));
}

}  // namespace
