// The workpiece's life on the carving screen: creation, the cut cycle the chisel control runs every
// physics step, the pieces that fly off when a cut reaches the axis, and starting and stopping the
// chisel sounds.

#include <cstdint>
#include <random>

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"

namespace lathe {

namespace {

// The pieces' pushes come from one fixed-seed generator, so a replayed run flies the same way.
std::minstd_rand& PieceRandom() {
    static std::minstd_rand random(20240611u);
    return random;
}

// Uniform in [lo, hi], both ends included.
float RandomRange(float lo, float hi) {
    constexpr std::uint32_t kSteps = 1u << 24;
    const std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(PieceRandom());
    return lo + (hi - lo) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

// Uniform in [lo, hi), as whole numbers.
int RandomRange(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi - 1)(PieceRandom());
}

Vector2 PlacementOf(const engine::Transform& t) {
    const engine::Vector3 p = t.position();
    return {p.x, p.y};
}

}  // namespace

void Wood::Awake() {
    ContourWoodReset();
    placement = PlacementOf(*transform());
    GetAllContour();
    Create3D();
}

bool Wood::CutContour(Contour& contour_cut) {
    placement = PlacementOf(*transform());
    if (CutCycle(contour_cut)) {
        Create3D();
        if (!playSound) {
            playSound = true;
            if (audio::SoundManager* sounds = audio::SoundManager::Instance.get())
                sounds->playKnifeSounds(knifeSound);
        }
        return true;
    }
    StopCutSound();
    return false;
}

void Wood::StopCutSound() {
    if (!playSound)
        return;
    playSound = false;
    if (audio::SoundManager* sounds = audio::SoundManager::Instance.get())
        sounds->stopKnifeSounds();
}

void Wood::Create3D() {
    RebuildDisplay();

    for (const Contour& severed : contour_DEL) {
        engine::GameObject* flying = engine::GameObject::Create("Piece");
        flying->transform()->set_position(transform()->position());
        engine::Mesh* mm = flying->AddComponent<engine::MeshFilter>()->mesh();

        if (explosionPrefab && MoveCutter::moveCutter) {
            const engine::Vector3 at =
                MoveCutter::moveCutter->transform()->position() + engine::Vector3{0.0f, 2.8f, -1.0f};
            engine::GameObject* burst =
                engine::Instantiate(*explosionPrefab, at, engine::Quaternion::identity());
            if (burst)
                engine::Destroy(burst, 3.0f);
        }

        flying->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({MaterialIn, MaterialOut});

        auto* body = flying->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->mass = 100.0f;
        const float r = RandomRange(-0.5f, -0.0f);
        const auto b = static_cast<float>(RandomRange(5000, 8000));
        body->AddForce({b * 0.0f, r * b, (r + 1.0f) * b}, engine::ForceMode::Impulse);

        getMesh3D(severed, *mm);
        engine::Destroy(flying, 3.0f);

        if (audio::SoundManager* sounds = audio::SoundManager::Instance.get())
            sounds->playCuteSounds();
    }
}

}  // namespace lathe
