// The render world without a GPU: which frames are drawn, what each camera is sent (culled to its
// view), in which order, and what a new kind of drawable takes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Tilemap.h"
#include "engine/render/QuadBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "platform/headless/HeadlessRenderer.h"
#include "support/FreshProcess.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderQueue;
using engine::Vector3;

// A 4 by 4 texture of one colour; the 16 pixels are 4 * 4, and Apply() follows the write as it
// does wherever these tests change pixels.
std::shared_ptr<engine::Texture2D> Solid(engine::Color32 c) {
    auto tex = std::make_shared<engine::Texture2D>(4, 4);
    tex->SetPixels32(std::vector<engine::Color32>(16, c));
    tex->Apply();
    return tex;
}

// An orthographic camera at z = -10 looking along +z that sees x and y in -2..2, drawn headless.
class RenderWorldTest : public ::testing::Test {
protected:
    RenderWorldTest() {
        // A square screen gives an aspect of 1, so an orthographic size of 2 covers 2 units each
        // way in x as well as in y.
        engine::Screen::Set(100, 100);
        // No interface is collected unless a test sets a source itself, so the passes hold only
        // what the test puts in the scene.
        renderer_.SetUiSource({});
        rt_.SetRenderBackend(&renderer_);
        camera_ = Camera("Main Camera", {0, 0, -10});
    }
    engine::Camera* Camera(const char* name, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        auto* cam = g->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 2;
        return cam;
    }
    engine::SpriteRenderer* Sprite(const char* name, Vector3 at, int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        auto* sr = g->AddComponent<engine::SpriteRenderer>();
        sr->set_sprite(engine::Sprite::Create(texture_, 4.0f));  // one unit square
        sr->set_sortingOrder(order);
        return sr;
    }
    engine::MeshRenderer* Square(const char* name, Vector3 at, Color c) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        auto* mesh = g->AddComponent<engine::MeshFilter>()->mesh();
        // The corners run clockwise as seen from the camera, which makes the winding normal point
        // to -z, towards it. The two triangles share the diagonal from corner 0 to corner 2.
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
        auto* mr = g->AddComponent<engine::MeshRenderer>();
        mr->set_sharedMaterial(std::make_shared<engine::Material>(engine::ShaderKind::Unlit, c));
        return mr;
    }
    // One frame; whether it was drawn.
    bool Frame() {
        rt_.Frame(1.0 / 60.0);
        // The runtime steps on every call, but the renderer may leave the picture as it was; this
        // flag tells the two apart.
        return renderer_.lastFrameDrawn();
    }
    const RenderQueue& Queue() const { return renderer_.lastQueue(); }
    const RenderQueue::Pass& Pass(std::size_t i = 0) const { return Queue().passes.at(i); }
    // The drawables of a pass's layers, bottom first.
    static std::vector<std::uint64_t> LayerOrder(const RenderQueue::Pass& p) {
        std::vector<std::uint64_t> out;
        // A layer names its drawable by member id, so tests compare these values with memberId()
        // and need no pointers.
        for (const auto& l : p.layers)
            out.push_back(l.drawable);
        return out;
    }

    // Members are built in this order and destroyed in reverse. The runtime holds a pointer to the
    // renderer, so the renderer has to be made before it and go after it.
    test_support::FreshProcess fresh_;
    platform::HeadlessRenderer renderer_;
    engine::Runtime rt_;
    std::shared_ptr<engine::Texture2D> texture_ = Solid({200, 30, 30, 255});
    engine::Camera* camera_ = nullptr;
};

// One scene holds every kind of thing that can change. Each change is made alone and must give one
// drawn frame and then an undrawn one, which shows both that it was noticed and that it does not
// keep the renderer busy.
TEST_F(RenderWorldTest, AnUnchangedFrameIsLeftUndrawnAndEveryChangeIsDrawn) {
    engine::SpriteRenderer* sprite = Sprite("Sprite", {0, 0, 0});
    GameObject* holder = GameObject::Create("Holder");
    // The parent lets a later step move the sprite without touching the sprite's own transform.
    sprite->transform()->SetParent(holder->transform());
    auto* map = GameObject::Create("Map")->AddComponent<engine::Tilemap>();
    // The tile has its own texture, apart from texture_, so changing the tile's pixels cannot pass
    // merely because the sprite's texture changed.
    auto tile = engine::Tile::Create(engine::Sprite::Create(Solid({30, 200, 30, 255}), 4.0f));
    map->SetTile({1, 1, 0}, tile);
    engine::MeshRenderer* mesh = Square("Square", {-1, -1, 0}, Color::blue());
    auto* light = GameObject::Create("Light")->AddComponent<engine::Light>();
    auto* particles = GameObject::Create("Burst")->AddComponent<engine::ParticleSystem>();
    // Live particles would change every frame, and the still frame asserted below would never
    // come.
    particles->Clear();  // it played on waking
    GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas", {100.0f, 100.0f});
    engine::Image* panel = engine::UIFactory::CreatePanel(canvas->transform(), "Panel", {40.0f, 20.0f});
    renderer_.SetUiSource(&engine::Canvas::CollectDrawCommands);
    // The first frame has to be drawn and the second must not be. Without that still starting
    // point, a drawn frame in the loop would prove nothing about the change before it.
    ASSERT_TRUE(Frame());
    ASSERT_FALSE(Frame());

    GameObject* extra = nullptr;
    // The steps build on each other, so their order matters: the sprite and the map are changed
    // before they are switched off, and the extra sprite is made before it is destroyed. Some
    // steps go through no setter of the renderer, such as the new material written straight into
    // the list that materials() returns.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a tile set",
         [&] {
             map->SetTile({2, 1, 0}, tile);
         }},
        {"a sprite moved",
         [&] {
             sprite->transform()->localPosition = {0.5f, 0, 0};
         }},
        {"its parent moved",
         [&] {
             // The sprite's local position stays at (0.5, 0, 0); only its place in the world
             // moves, to (0.5, 0.5, 0).
             holder->transform()->localPosition = {0, 0.5f, 0};
         }},
        {"a sprite's colour",
         [&] {
             sprite->set_color({0.5f, 0.5f, 1, 1});
         }},
        {"a sprite's order", [&] { sprite->set_sortingOrder(3); }},
        {"a texture's pixels",
         [&] {
             texture_->SetPixel32(0, 0, {0, 0, 0, 255});
             texture_->Apply();
         }},
        {"a tile's texture",
         [&] {
             tile->sprite->texture()->SetPixel32(0, 0, {0, 0, 0, 255});
             tile->sprite->texture()->Apply();
         }},
        {"a material's colour", [&] { mesh->materials()[0]->set_color(Color::green()); }},
        {"a material's gloss", [&] { mesh->materials()[0]->SetFloat("_Glossiness", 0.9f); }},
        {"a material swapped", [&] { mesh->materials()[0] = std::make_shared<engine::Material>(); }},
        {"a mesh's vertices",
         [&] { mesh->GetComponent<engine::MeshFilter>()->mesh()->RecalculateNormals(); }},
        {"the zoom", [&] { camera_->orthographicSize = 2.5f; }},
        {"the camera's view",
         [&] {
             camera_->rect = {0, 0.1f, 1, 0.9f};
         }},
        {"the camera's colour", [&] { camera_->backgroundColor = Color::black(); }},
        {"the key light", [&] { light->intensity = 0.5f; }},
        {"a drawable switched off", [&] { sprite->set_enabled(false); }},
        {"an object hidden", [&] { map->gameObject()->SetActive(false); }},
        {"a drawable made",
         [&] {
             // Kept in the outer variable because the next step destroys this same object.
             extra = Sprite("Extra", {1, 1, 0})->gameObject();
         }},
        {"a drawable destroyed", [&] { engine::Object::DestroyImmediate(extra); }},
        {"an interface colour",
         [&] {
             panel->color = Color{0, 0, 1, 1};
         }},
        {"the window's size", [&] { renderer_.Resize(100, 100); }},
        {"a request", [&] { renderer_.Invalidate(); }},
    };
    // The last two steps alter nothing in the scene: Resize gets the same 100 by 100 the screen
    // was set to, and Invalidate only asks. Both must still lead to a drawn frame.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(Frame()) << what;
        EXPECT_FALSE(Frame()) << "after " << what;
    }

    // Particles in flight change every frame; the frame after the last one is gone is the last drawn.
    particles->startLifetime = 0.05f;
    // A lifetime of 0.05 s is three frames of 1/60 s. Of the 30 frames below, at least three are
    // therefore drawn, and the count must stay under 30 because the scene comes to rest once the
    // burst is over.
    particles->count = 3;
    particles->Play();
    int drawn = 0;
    for (int i = 0; i < 30; ++i)
        drawn += Frame() ? 1 : 0;
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_GE(drawn, 3);
    EXPECT_LT(drawn, 30);
    EXPECT_FALSE(Frame());
}

TEST_F(RenderWorldTest, ASetterThatChangesNothingDrawsNothing) {
    engine::SpriteRenderer* sprite = Sprite("Sprite", {0, 0, 0}, 2);
    auto* map = GameObject::Create("Map")->AddComponent<engine::Tilemap>();
    auto tile = engine::Tile::Create(engine::Sprite::Create(texture_, 4.0f));
    map->SetTile({1, 1, 0}, tile);
    engine::MeshRenderer* mesh = Square("Square", {-1, -1, 0}, Color::blue());
    ASSERT_TRUE(Frame());
    // Each step writes back the value already in place. The material is reached through
    // sharedMaterial(), since materials() would give the renderer its own copies, and that is a
    // change in itself.
    const std::pair<const char*, std::function<void()>> sameAgain[] = {
        {"the sprite's colour", [&] { sprite->set_color(sprite->color()); }},
        {"the sprite", [&] { sprite->set_sprite(sprite->sprite()); }},
        {"the order", [&] { sprite->set_sortingOrder(2); }},
        {"the tile",
         [&] {
             map->SetTile({1, 1, 0}, tile);
         }},
        {"the map's colour", [&] { map->set_color(Color::white()); }},
        {"the material's colour", [&] { mesh->sharedMaterial()->set_color(Color::blue()); }},
        {"the material's gloss",
         [&] {
             mesh->sharedMaterial()->SetFloat("_Glossiness", mesh->sharedMaterial()->GetFloat("_Glossiness"));
         }},
        {"the materials", [&] { mesh->set_sharedMaterials(mesh->sharedMaterials()); }},
        {"the place", [&] { sprite->transform()->localPosition = sprite->transform()->localPosition; }},
    };
    // One frame per step is enough: as none is drawn, the next step starts from the same still
    // picture.
    for (const auto& [what, change] : sameAgain) {
        change();
        EXPECT_FALSE(Frame()) << what;
    }
}

TEST_F(RenderWorldTest, EachCameraIsSentOnlyTheQuadsItCanSee) {
    Sprite("Inside", {0, 0, 0});
    // It spans x 8.5 to 9.5, outside the main camera's -2..2 but inside the 7..11 that the second
    // camera sees.
    engine::SpriteRenderer* farRight = Sprite("Far right", {9, 0, 0});
    Sprite("On the edge", {2.2f, 0, 0});  // its left third shows
    auto* map = GameObject::Create("Board")->AddComponent<engine::Tilemap>();
    auto tile = engine::Tile::Create(engine::Sprite::Create(Solid({30, 200, 30, 255}), 4.0f));
    for (int x = -4; x < 4; ++x)
        map->SetTile({x, 0, 0}, tile);  // a cell is x..x+1: -3..2 reach into the view (edges count)
    auto clearTile = engine::Tile::Create(engine::Sprite::Create(Solid({0, 0, 0, 0}), 4.0f));
    // Its pixels are fully transparent, so it must add no quad even though its cell lies in view.
    map->SetTile({0, 1, 0}, clearTile);  // seen, but would change nothing
    engine::Camera* right = Camera("Right", {9, 0, -10});
    // The greater depth makes this camera the second pass; the main camera stays at index 0.
    right->depth = 1;
    ASSERT_TRUE(Frame());

    ASSERT_EQ(Queue().passCount, 2u);
    const RenderQueue::Pass& main = Pass(0);
    // The three are the inside sprite, the one on the edge and the board, whose tiles all share
    // one layer.
    ASSERT_EQ(main.layers.size(), 3u);  // "Far right" sends nothing
    std::uint32_t quads = 0;
    for (const auto& l : main.layers)
        quads += l.quads;
    // One quad for each of the two sprites and six for the board: cells -3 and 2 only touch the
    // view at -2 and 2 but count, while -4 and 3 are dropped.
    EXPECT_EQ(quads, 1u + 1u + 6u);
    // A quad is sent as two triangles with no shared vertices, hence six each.
    EXPECT_EQ(main.vertices.size(), 6u * quads);
    const RenderQueue::Pass& far = Pass(1);
    ASSERT_EQ(far.layers.size(), 1u);
    EXPECT_EQ(far.layers[0].drawable, farRight->memberId());

    // A camera that turns away from everything is sent nothing.
    right->transform()->localPosition = {50, 50, -10};
    // Moving the camera is a change, so the frame is drawn. The pass is still there for the
    // camera; only its list of layers is empty.
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Pass(1).layers.empty());
}

TEST_F(RenderWorldTest, LayersMeshesAndCamerasComeInDrawingOrder) {
    // It lies farther from the camera than "Near", so only its order of 5 can put it on top.
    engine::SpriteRenderer* top = Sprite("Top", {0, 0, 0}, 5);
    engine::SpriteRenderer* near = Sprite("Near", {0, 0, -1});
    engine::SpriteRenderer* far = Sprite("Far", {0, 0, 1});
    // The two ties have the same order and the same distance, which leaves the order they were
    // made in to decide.
    engine::SpriteRenderer* tieA = Sprite("Tie A", {0.5f, 0, 0});
    engine::SpriteRenderer* tieB = Sprite("Tie B", {0.5f, 0, 0});
    engine::MeshRenderer* glassFar = Square("Glass far", {0, 0, 3}, {1, 1, 1, 0.5f});
    engine::MeshRenderer* glassNear = Square("Glass near", {0, 0, 2}, {1, 1, 1, 0.5f});
    engine::MeshRenderer* solidFar = Square("Solid far", {0, 0, 4}, Color::red());
    engine::MeshRenderer* solidNear = Square("Solid near", {0, 0, 1}, Color::red());
    engine::Camera* under = Camera("Under", {0, 0, -10});
    // Made last but drawn first: depth decides the order of the passes, not creation.
    under->depth = -1;
    ASSERT_TRUE(Frame());

    ASSERT_EQ(Queue().passCount, 2u);
    EXPECT_EQ(Pass(0).view.camera, under->memberId());
    EXPECT_EQ(Pass(1).view.camera, camera_->memberId());
    // Lower order first, then farther first, equal ones in scene order.
    const std::vector<std::uint64_t> layers{far->memberId(), tieA->memberId(), tieB->memberId(),
                                            near->memberId(), top->memberId()};
    EXPECT_EQ(LayerOrder(Pass(1)), layers);
    // Opaque nearest first, then the see-through ones farthest first.
    std::vector<float> distances;
    for (const auto& m : Pass(1).meshes)
        distances.push_back(m.distance);
    // With the camera at z = -10 the distances are z + 10: solids at 1 and 4 give 11 and 14, glass
    // at 3 and 2 gives 13 and 12. Glass comes after all solids and from back to front because it
    // blends with what is already drawn behind it.
    EXPECT_EQ(distances, (std::vector<float>{11, 14, 13, 12}));
    (void)glassFar, (void)glassNear, (void)solidFar, (void)solidNear;

    // Re-enabling an object keeps its place in the scene's order.
    tieA->set_enabled(false);
    // This frame must run while the sprite is off, so that it really leaves the picture before it
    // comes back. It then has to return ahead of its twin, not at the end.
    ASSERT_TRUE(Frame());
    tieA->set_enabled(true);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(LayerOrder(Pass(1)), layers);
}

// A kind of drawable the engine does not have: a marker, a small square of its colour at the
// object's place. It is this one class and nothing else.
class Marker : public engine::Drawable {
    ENGINE_COMPONENT(Marker)

public:
    void set_color(Color c) {
        color_ = c;
        // The colour is this class's own field, so the engine learns of a new one only through
        // Touch(); without it the next frame could be left undrawn. Moving the object needs no
        // such call.
        Touch();
    }
    // Fills one pass for one camera's view. The builder is given both, the quad's corners are in
    // world space, and Finish files the result under this drawable's id, which is what the tests
    // find in the layer.
    void Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const override {
        engine::QuadBuilder quads(view, pass, RenderQueue::QuadShade::Sprite);
        Vector3 p = transform()->position();
        // Corners go round from the lower left, 0.1 to each side of the object's place, so the
        // square is 0.2 units wide.
        quads.Quad(nullptr, p + Vector3{-0.1f, -0.1f, 0}, p + Vector3{0.1f, -0.1f, 0},
                   p + Vector3{0.1f, 0.1f, 0}, p + Vector3{-0.1f, 0.1f, 0}, 0, 0, 1, 1, color_);
        quads.Finish(memberId(), revision(), 0, 0.0f);
    }

private:
    Color color_ = Color::white();
};

TEST_F(RenderWorldTest, ANewKindOfDrawableIsOneClass) {
    auto* marker = GameObject::Create("Marker")->AddComponent<Marker>();
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Pass().layers.size(), 1u);
    EXPECT_EQ(Pass().layers[0].drawable, marker->memberId());
    ASSERT_EQ(Pass().vertices.size(), 6u);
    // The marker stands at the origin, so its first corner has x = 0 - 0.1.
    EXPECT_FLOAT_EQ(Pass().vertices[0].x, -0.1f);
    EXPECT_FALSE(Frame());
    marker->set_color(Color::green());
    EXPECT_TRUE(Frame());
    EXPECT_FLOAT_EQ(Pass().vertices[0].g, 1.0f);
    // The marker began white, with red at 1, so a red of 0 shows that the old colour is gone.
    EXPECT_FLOAT_EQ(Pass().vertices[0].r, 0.0f);
    marker->transform()->localPosition = {9, 9, 0};
    // Leaving the view is itself a change: a frame must be drawn to take the marker off the
    // screen, though it sends no layer any more.
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(Pass().layers.empty());
}

}  // namespace
