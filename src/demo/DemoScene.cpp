/*
 * Builds the demo scene in code: cameras and light first, then the turned spindle, the chisel, the
 * shavings and the parquet strip, and last the interface, which needs the spindle's material and
 * the particle system made before it. The round parts are profiles of (position along the axis,
 * minus the radius) handed to RevolvedSolid, while the blade goes through BladeMesh. The parquet
 * stands far to the side of the rest, so that each of the two cameras sees its own part.
 */
#include "demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "demo/BladeMesh.h"
#include "demo/BurstRepeater.h"
#include "demo/DemoUi.h"
#include "demo/Spin.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Tile.h"
#include "engine/Tilemap.h"
#include "lathe/RevolvedSolid.h"

namespace demo {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

// Half a bead: an arc bulging away from the axis from x0 to x1 on the base radius.
void Bead(std::vector<Vector2>& out, float x0, float x1, float baseR, float height, int samples) {
    // The angle runs from 0 to pi, so the arc starts at x0 and ends at x1, both on the base
    // radius, and peaks halfway. From -0.72 to -0.36 on 0.6 with height 0.12, the top is at x =
    // -0.54 with radius 0.72, still below the blank's 0.75.
    float cx = (x0 + x1) * 0.5f, rx = (x1 - x0) * 0.5f;
    for (int k = 0; k <= samples; ++k) {
        float a = kPi * static_cast<float>(k) / static_cast<float>(samples);
        out.push_back({cx - rx * std::cos(a), -(baseR + height * std::sin(a))});
    }
}

// Makes an object with an empty mesh for the caller to fill. The order of `mats` must follow the
// sub-meshes: for a revolved solid, cut wood first and blank surface second.
GameObject* MeshObject(const char* name, Vector3 pos, std::vector<std::shared_ptr<Material>> mats) {
    GameObject* g = GameObject::Create(name);
    g->transform()->localPosition = pos;
    g->AddComponent<engine::MeshFilter>();
    g->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(std::move(mats));
    return g;
}

// A small parquet tile: a plank with a darker rim and a few grain lines.
std::shared_ptr<engine::Sprite> ParquetSprite(Color light, Color dark, bool across) {
    constexpr int kSize = 16;
    auto tex = std::make_shared<engine::Texture2D>(kSize, kSize);
    tex->filterMode = engine::FilterMode::Point;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // `a` counts pixels across the grain and `b` along it, so swapping x and y turns the
            // plank by a quarter.
            int a = across ? y : x, b = across ? x : y;
            bool rim = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
            // A grain line keeps its place for four pixels of `b` and then jumps. For b = 0 to 3
            // the lines fall at a = 0 and 11, for b = 4 to 7 at a = 4 and 15; those on the border
            // are covered by the rim.
            float grain = ((a * 7 + (b / 4) * 5) % 11 == 0) ? 0.55f : 0.0f;
            float t = rim ? 1.0f : grain;
            Color c = Color::Lerp(light, dark, t);
            tex->SetPixel(x, y, c);
        }
    }
    tex->Apply();
    auto sprite = engine::Sprite::Create(tex, static_cast<float>(kSize));
    sprite->name = across ? "parquet_across" : "parquet_along";
    return sprite;
}

}  // namespace

std::vector<Vector2> DemoScene::SpindleProfile(float detail) {
    // The clamp bounds the vertex count, and the minimum of three segments keeps a curve from
    // degenerating. At detail 0.1 a base of 20 would give 2 and is raised to 3, while 46 gives 5.
    detail = std::clamp(detail, 0.1f, 20.0f);
    auto n = [detail](int base) { return std::max(3, static_cast<int>(std::lround(base * detail))); };
    const float R = kBlankRadius;
    std::vector<Vector2> p;
    // The profile starts and ends at radius 0, which closes both ends of the solid.
    p.push_back({-1.7f, 0.0f});
    p.push_back({-1.7f, -(R - 0.06f)});
    p.push_back({-1.64f, -R});  // chamfer, then the untouched surface
    // This stretch lies at exactly the blank radius that Build also hands to RevolvedSolid; change
    // one and the other must follow.
    p.push_back({-0.72f, -R});
    // The bead starts at the same x as the last point but at radius 0.6, which leaves a square
    // shoulder down from 0.75.
    Bead(p, -0.72f, -0.36f, 0.6f, 0.12f, n(20));
    p.push_back({-0.3f, -0.46f});  // a small V
    // A cove: a smooth hollow down to a thin neck and back up.
    int cove = n(46);
    for (int k = 0; k <= cove; ++k) {
        float x = -0.22f + 1.24f * static_cast<float>(k) / static_cast<float>(cove);
        // u is 0 at the neck (x = 0.42, radius 0.31) and close to -1 and 1 at the ends. The cubic
        // term makes the hollow lopsided: the left end rises to a radius of about 0.67, the right
        // end to about 0.56.
        float u = (x - 0.42f) / 0.62f;
        float r = 0.31f + 0.3f * u * u * (1.0f - 0.12f * u);
        p.push_back({x, -r});
    }
    Bead(p, 1.06f, 1.36f, 0.6f, 0.13f, n(18));
    p.push_back({1.36f, -0.56f});
    p.push_back({1.62f, -0.5f});
    p.push_back({1.7f, -0.42f});
    p.push_back({1.7f, 0.0f});
    return p;
}

void DemoScene::Register() {
    // The lambda takes no detail, so the registered scene is built with the default of 1.
    engine::SceneManager::Register(kName, [] { Build(); });
}

void DemoScene::Build(float detail) {
    // Camera and light: a warm studio.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = {0.0f, 0.3f, -11.0f};
    camObj->transform()->set_localEulerAngles({2.0f, 0.0f, 0.0f});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->fieldOfView = 40.0f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 50.0f;
    cam->clearFlags = engine::Camera::ClearFlags::Gradient;
    cam->backgroundColor = {0.46f, 0.40f, 0.35f, 1.0f};
    cam->backgroundBottomColor = {0.14f, 0.115f, 0.10f, 1.0f};

    GameObject* lightObj = GameObject::Create("Key Light");
    lightObj->transform()->set_localEulerAngles({42.0f, 38.0f, 0.0f});
    lightObj->AddComponent<engine::Light>();

    // The spindle: cut wood in sub-mesh 0, the untouched blank surface in sub-mesh 1.
    auto inner = Material::Lit(ShaderKind::WoodInner, "WoodIn", Color::white(), 0.35f, 0.0f);
    auto outer = Material::Lit(ShaderKind::WoodOuter, "WoodOut", Color::white(), 0.12f, 0.0f);
    GameObject* piece = MeshObject("Wood", {0.0f, 1.15f, 0.0f}, {inner, outer});
    piece->transform()->set_localEulerAngles({25.0f, 0.0f, 0.0f});
    lathe::RevolvedSolid::Build(*piece->GetComponent<engine::MeshFilter>()->mesh(), SpindleProfile(detail),
                                kBlankRadius);
    // With Spin's default x axis, which is the axis of the profile, one turn takes six seconds.
    piece->AddComponent<Spin>()->degreesPerSecond = 60.0f;

    // The chisel: a bevelled skew blade, a brass ferrule and a varnished handle.
    GameObject* chisel = GameObject::Create("Chisel");
    chisel->transform()->localPosition = {0.1f, -1.65f, -0.2f};
    chisel->transform()->set_localEulerAngles({18.0f, -32.0f, 6.0f});
    auto steel = Material::Lit(ShaderKind::Metal, "Steel", {0.86f, 0.87f, 0.9f, 1.0f}, 0.82f, 1.0f);
    GameObject* blade = MeshObject("Blade", {}, {steel});
    blade->transform()->SetParent(chisel->transform(), false);
    // The five points form a convex outline with a slanted tip, as BladeMesh requires. Its base
    // lies at y = 0, where the ferrule ends.
    BladeMesh::Build(*blade->GetComponent<engine::MeshFilter>()->mesh(),
                     {{-0.22f, 0.0f}, {0.22f, 0.0f}, {0.22f, 1.72f}, {-0.05f, 1.95f}, {-0.22f, 1.86f}}, 0.09f,
                     0.07f);
    auto brass = Material::Lit(ShaderKind::Metal, "Brass", {0.93f, 0.74f, 0.42f, 1.0f}, 0.7f, 1.0f);
    // A revolved solid has two sub-meshes, so brass is given twice to cover both.
    GameObject* ferrule = MeshObject("Ferrule", {0.0f, -0.02f, 0.0f}, {brass, brass});
    ferrule->transform()->SetParent(chisel->transform(), false);
    // The quarter turn about z lays the profile's x axis along the chisel's y axis. With the
    // offset of -0.02 the ferrule spans y = -0.3 to 0, and the handle, turned the same way and
    // offset by -0.3, begins where the ferrule stops.
    ferrule->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});
    lathe::RevolvedSolid::Build(*ferrule->GetComponent<engine::MeshFilter>()->mesh(),
                                {{-0.28f, 0.0f}, {-0.28f, -0.2f}, {0.02f, -0.2f}, {0.02f, 0.0f}}, 0.2f, 24);
    auto handleOut = Material::Lit(ShaderKind::WoodOuter, "Handle", {0.78f, 0.42f, 0.26f, 1.0f}, 0.55f, 0.0f);
    auto handleIn = Material::Lit(ShaderKind::WoodInner, "HandleEnd", {0.7f, 0.45f, 0.3f, 1.0f}, 0.3f, 0.0f);
    GameObject* handle = MeshObject("Chisel Handle", {0.0f, -0.3f, 0.0f}, {handleIn, handleOut});
    handle->transform()->SetParent(chisel->transform(), false);
    handle->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});
    std::vector<Vector2> hp{{-1.4f, 0.0f}, {-1.4f, -0.17f}, {-1.3f, -0.25f}};
    for (int k = 0; k <= 12; ++k) {
        float x = -1.2f + 1.2f * static_cast<float>(k) / 12.0f;
        // A shallow waist: the radius is 0.25 at x = -1.2, narrows to 0.2 at x = -0.5 and widens
        // to about 0.226 at x = 0. It does not exceed the 0.25 passed below as the blank radius.
        float u = (x + 0.5f) / 0.7f;
        hp.push_back({x, -(0.25f - 0.05f * (1.0f - u * u))});
    }
    hp.push_back({0.0f, -0.17f});
    hp.push_back({0.0f, 0.0f});
    lathe::RevolvedSolid::Build(*handle->GetComponent<engine::MeshFilter>()->mesh(), hp, 0.25f, 24);

    // Shavings thrown up where the blade meets the wood.
    GameObject* burst = GameObject::Create("Shavings");
    burst->transform()->localPosition = {0.0f, 0.42f, -0.45f};
    auto* ps = burst->AddComponent<engine::ParticleSystem>();
    ps->count = 70;
    ps->startLifetime = 1.3f;
    ps->startSpeed = 3.6f;
    ps->spreadAngle = 38.0f;
    ps->direction = Vector3{-0.55f, 1.0f, -0.35f};
    ps->startSize = 0.16f;
    ps->startColor = {0.98f, 0.86f, 0.62f, 1.0f};
    ps->gravityModifier = 0.9f;
    ps->seed = 20240611u;
    burst->AddComponent<BurstRepeater>()->interval = 1.5f;

    // A parquet strip along the bottom, drawn by a second, orthographic camera over the first.
    GameObject* tileCamObj = GameObject::Create("Tile Camera");
    // The offset of 100 units keeps the strip out of the main camera's view and the spindle out of
    // this one; the floor below must use the same offset.
    tileCamObj->transform()->localPosition = {100.0f, 0.0f, -10.0f};
    auto* tileCam = tileCamObj->AddComponent<engine::Camera>();
    tileCam->orthographic = true;
    tileCam->orthographicSize = 8.0f;
    tileCam->depth = 1.0f;
    // Clearing depth alone keeps the picture the first camera has drawn.
    tileCam->clearFlags = engine::Camera::ClearFlags::Depth;
    GameObject* floor = GameObject::Create("Parquet");
    // Half of the nine columns is 4.5, which centres the strip on the camera, and -8 matches the
    // orthographic size, which puts it at the lower edge.
    floor->transform()->localPosition = {100.0f - 4.5f, -8.0f, 0.0f};
    auto* map = floor->AddComponent<engine::Tilemap>();
    auto along = engine::Tile::Create(ParquetSprite({0.80f, 0.60f, 0.40f}, {0.45f, 0.30f, 0.19f}, false),
                                      Color::white(), "tile_along");
    auto acrossT = engine::Tile::Create(ParquetSprite({0.66f, 0.46f, 0.29f}, {0.36f, 0.23f, 0.14f}, true),
                                        Color::white(), "tile_across");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            map->SetTile({x, y, 0}, (x + y) % 2 == 0 ? along : acrossT);

    // The button replays the same particle system as the BurstRepeater, whose own timer keeps
    // running regardless.
    DemoUi::Build(inner, ps);
}

}  // namespace demo
