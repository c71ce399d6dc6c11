/*
 * Start spawns the whole burst in one go and Update then flies each chip independently. Start
 * settles one colour and material for the burst, seeds a generator, and hands every chip its own
 * velocity, spin and lifetime. All chips share the one mesh from CurlMesh, so only the transform
 * and those values make them look different. After Start, nothing here links a chip back to its
 * spawner.
 */
#include "lathe/WoodChips.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"

namespace lathe {

namespace {

// A small random number generator (xorshift), enough for scattering chips.
struct Scatter {
    std::uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits fit a float exactly, so the result runs from 0 to just below 1.
        return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

}  // namespace

std::shared_ptr<engine::Mesh> WoodChips::CurlMesh() {
    // Kept for the rest of the program and shared by every chip, so a change to it would show on
    // all of them.
    static std::shared_ptr<engine::Mesh> mesh;
    if (mesh)
        return mesh;
    // A ribbon of width w bent round an arc of radius r through 240 degrees, its two sides apart so
    // each keeps its own normal (no face is lost to culling while it tumbles).
    constexpr int kSteps = 8;
    constexpr float r = 0.07f, w = 0.06f, sweep = 4.2f;
    std::vector<engine::Vector3> v;
    std::vector<int> t;
    for (int side = 0; side < 2; ++side) {
        // The second side starts at vertex 18, after the first side's 9 pairs, so its triangles
        // never share a vertex with the first.
        const int base = static_cast<int>(v.size());
        for (int k = 0; k <= kSteps; ++k) {
            const float a = sweep * static_cast<float>(k) / kSteps;
            // The radius shrinks from 0.07 at the first step to 0.0455 at the last.
            const float rr = r * (1.0f - 0.35f * static_cast<float>(k) / kSteps);  // it curls in
            v.push_back({rr * std::cos(a), rr * std::sin(a), -0.5f * w});
            v.push_back({rr * std::cos(a), rr * std::sin(a), 0.5f * w});
        }
        for (int k = 0; k < kSteps; ++k) {
            const int a = base + 2 * k, b = a + 1, c = a + 2, d = a + 3;
            if (side == 0) {
                t.insert(t.end(), {a, c, b, b, c, d});
            } else {
                // Swapping two corners of each triangle turns its face, and so its recalculated
                // normal, the other way.
                t.insert(t.end(), {a, b, c, b, d, c});
            }
        }
    }
    mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(v);
    mesh->SetTriangles(t, 0);
    mesh->RecalculateNormals();
    return mesh;
}

void WoodChips::Start() {
    engine::Color colour{0.96f, 0.83f, 0.6f, 1.0f};
    if (auto* ps = gameObject()->GetComponent<engine::ParticleSystem>(); ps && ps->material)
        colour = ps->material->color() * ps->startColor;
    // The particle colour may be translucent; the chips stay opaque.
    colour.a = 1.0f;
    auto material = engine::Material::Lit(engine::ShaderKind::WoodInner, "Shaving", colour, 0.25f, 0.0f);

    ++copies_;
    // The final "| 1u" keeps the state from being zero, from which xorshift would return zero
    // forever.
    Scatter rnd{copies_ * 2654435761u | 1u};
    const engine::Vector3 axis = direction.normalized();
    const float spread = spreadAngle * 3.14159265f / 180.0f;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* chip = engine::GameObject::Create("Chip");
        chip->transform()->set_position(transform()->position());
        chip->transform()->set_localEulerAngles(
            {rnd.Between(0, 360), rnd.Between(0, 360), rnd.Between(0, 360)});
        const float s = rnd.Between(0.8f, 1.4f);
        chip->transform()->localScale = {s, s, s};
        chip->AddComponent<engine::MeshFilter>()->set_sharedMesh(CurlMesh());
        chip->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
        auto* fly = chip->AddComponent<WoodChip>();
        // A direction inside the cone: the axis tipped by up to the spread, all round it.
        const engine::Vector3 side = engine::Vector3::Cross(axis, {0.0f, 1.0f, 0.0f}).normalized();
        const engine::Vector3 up = engine::Vector3::Cross(side, axis);
        // The square root stops chips from crowding round the axis: a draw of 0.25 tilts by half
        // the spread, 27.5 of 55 degrees.
        const float tilt = spread * std::sqrt(rnd.Next()), turn = rnd.Between(0.0f, 6.2831853f);
        const engine::Vector3 dir =
            (axis * std::cos(tilt) + (side * std::cos(turn) + up * std::sin(turn)) * std::sin(tilt))
                .normalized();
        fly->velocity = dir * (speed * rnd.Between(0.55f, 1.0f));
        fly->spinAxis =
            engine::Vector3{rnd.Between(-1, 1), rnd.Between(-1, 1), rnd.Between(-1, 1)}.normalized();
        fly->spinDegreesPerSecond = rnd.Between(400.0f, 1100.0f);
        fly->gravity = gravity;
        fly->lifetime = lifetime * rnd.Between(0.8f, 1.0f);
    }
}

void WoodChip::Update() {
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    if (age_ >= lifetime) {
        engine::Destroy(gameObject());
        return;
    }
    // Velocity changes before position, so the new speed already counts in this frame's move.
    velocity.y -= gravity * dt;
    transform()->set_position(transform()->position() + velocity * dt);
    transform()->Rotate(spinAxis, spinDegreesPerSecond * dt);
}

}  // namespace lathe
