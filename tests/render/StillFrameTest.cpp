// A frame that would look exactly like the last one is left undrawn, and every kind of change is
// drawn: a tile, a sprite's place or colour, the camera, a texture's pixels, the interface, the window.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GlStage.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Tilemap.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"

namespace {

using engine::Color;
using engine::GameObject;

// Each test starts from a small scene that SetUp has already rendered once, so there is a last
// frame to compare against. DrawnAfter applies a change, steps the runtime, renders, and hands
// back the renderer's own answer on whether it drew. Passing an empty function asks the same
// question of an untouched scene. Changes are not undone, so within a test each call builds on the
// state the previous one left.
constexpr int kW = 120;
constexpr int kH = 120;

std::shared_ptr<engine::Texture2D> Solid(engine::Color32 c) {
    auto tex = std::make_shared<engine::Texture2D>(4, 4);
    // One colour per pixel of the 4 x 4 texture; at 4 pixels per unit the sprites made from it are
    // one unit wide.
    tex->SetPixels32(std::vector<engine::Color32>(16, c));
    tex->Apply();
    return tex;
}

class StillFrame : public GlStage {
protected:
    void SetUp() override {
        std::string why;
        if (!OpenStage(kW, kH, why))
            GTEST_SKIP() << "no GL context here: " << why;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->localPosition = {0, 0, -10};
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // The view spans -3..3 over 120 pixels, 20 pixels to a unit, so the later sprite move of
        // 0.5 shifts it by 10 pixels.
        camera->orthographicSize = 3;
        GameObject* s = GameObject::Create("Sprite");
        texture = Solid({200, 30, 30, 255});
        sprite = s->AddComponent<engine::SpriteRenderer>();
        sprite->set_sprite(engine::Sprite::Create(texture, 4.0f));
        map = GameObject::Create("Map")->AddComponent<engine::Tilemap>();
        tile = engine::Tile::Create(engine::Sprite::Create(Solid({30, 200, 30, 255}), 4.0f));
        map->SetTile({1, 1, 0}, tile);
        engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas", {120.0f, 120.0f});
        panel = engine::UIFactory::CreatePanel(canvas->transform(), "Panel", {40.0f, 20.0f});
        runtime_->Frame(1.0 / 60.0);
        renderer_->RenderFrame();
        // Without a drawn first frame, a later "not drawn" would prove nothing.
        ASSERT_TRUE(renderer_->lastFrameDrawn());
    }
    // Whether the next frame is drawn after `change`.
    bool DrawnAfter(const std::function<void()>& change) {
        // An empty std::function throws when called, and `{}` makes one.
        if (change)
            change();
        runtime_->Frame(1.0 / 60.0);
        renderer_->RenderFrame();
        return renderer_->lastFrameDrawn();
    }

    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    std::shared_ptr<engine::Texture2D> texture;
    engine::Tilemap* map = nullptr;
    std::shared_ptr<engine::Tile> tile;
    engine::Image* panel = nullptr;
};

TEST_F(StillFrame, AnUnchangedFrameIsLeftUndrawnAndEveryChangeIsDrawn) {
    EXPECT_FALSE(DrawnAfter({}));
    // The resize entry passes the size the window already has, so the call alone must cause a
    // draw.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a tile set",
         [&] {
             map->SetTile({2, 1, 0}, tile);
         }},
        {"a sprite moved",
         [&] {
             sprite->transform()->localPosition = {0.5f, 0, 0};
         }},
        {"a sprite's colour",
         [&] {
             sprite->set_color(Color{0.5f, 0.5f, 1, 1});
         }},
        {"a texture's pixels",
         [&] {
             texture->SetPixel32(0, 0, {0, 0, 0, 255});
             texture->Apply();
         }},
        {"the zoom", [&] { camera->orthographicSize = 2.5f; }},
        {"the camera's view",
         [&] {
             // Leaves the bottom tenth of the window, 12 of 120 rows, outside the camera's
             // rectangle.
             camera->rect = {0, 0.1f, 1, 0.9f};
         }},
        {"an interface colour",
         [&] {
             panel->color = Color{0, 0, 1, 1};
         }},
        {"the window's size", [&] { renderer_->Resize(kW, kH); }},
        {"a request", [&] { renderer_->Invalidate(); }},
    };
    for (const auto& [what, change] : changes) {
        EXPECT_TRUE(DrawnAfter(change)) << what;
        // A renderer that drew every frame would pass the check above; this one fails it, and
        // leaves a still frame for the next entry to start from.
        EXPECT_FALSE(DrawnAfter({})) << "after " << what;
    }
}

TEST_F(StillFrame, AFrameLeftUndrawnIsStillCapturedWhole) {
    engine::Texture2D drawn(1, 1);
    ASSERT_TRUE(renderer_->CaptureFrame(drawn));
    // If this frame were drawn, the comparison below would only match two drawn frames.
    ASSERT_FALSE(DrawnAfter({}));
    engine::Texture2D kept(1, 1);
    ASSERT_TRUE(renderer_->CaptureFrame(kept));
    EXPECT_EQ(kept.GetPixels32(), drawn.GetPixels32());
}

}  // namespace
