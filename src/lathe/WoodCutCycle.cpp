// The workpiece's life on the carving screen: creation, the cut cycle the chisel control runs every
// physics step, the pieces that fly off when a cut reaches the axis, and starting and stopping the
// chisel sounds.

#include <cmath>
#include <cstdint>
#include <random>

#include "audio/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "lathe/FallingPiece.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"
#include "screens/MyGameManager.h"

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
            screens::MyGameManager* manager = screens::MyGameManager::Instance.get();
            if (audio::SoundManager* sounds = audio::SoundManager::Instance.get())
                sounds->playKnifeSounds(manager ? manager->selectKnife : 0);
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

    screens::MyGameManager* manager = screens::MyGameManager::Instance.get();
    for (const Contour& severed : contour_DEL) {
        // The piece's object stands at the piece's middle, so it tumbles about itself.
        float lo = 0.0f, hi = 0.0f, reach = 0.0f;
        for (std::size_t i = 0; i < severed.size(); ++i) {
            lo = i == 0 || severed[i].x < lo ? severed[i].x : lo;
            hi = i == 0 || severed[i].x > hi ? severed[i].x : hi;
            reach = std::fabs(severed[i].y) > reach ? std::fabs(severed[i].y) : reach;
        }
        const float middle = (lo + hi) * 0.5f;
        Contour centred = severed;
        for (Vector2& p : centred)
            p.x -= middle;

        engine::GameObject* flying = engine::GameObject::Create("Piece");
        flying->transform()->set_position(transform()->position() + engine::Vector3{middle, 0.0f, 0.0f});
        engine::Mesh* mm = flying->AddComponent<engine::MeshFilter>()->mesh();

        if (manager && manager->explosionPrefab && MoveCutter::moveCutter) {
            const engine::Vector3 at =
                MoveCutter::moveCutter->transform()->position() + engine::Vector3{0.0f, 2.8f, -1.0f};
            engine::GameObject* burst =
                engine::Instantiate(*manager->explosionPrefab, at, engine::Quaternion::identity());
            if (burst)
                engine::Destroy(burst, 3.0f);
        }

        flying->AddComponent<engine::MeshRenderer>()->set_sharedMaterials({MaterialIn, MaterialOut});

        // It drops onto the bed: gravity on, the push away from the player and down scaled to the
        // lathe's size (a full push would carry it out of sight within two frames), and a spin.
        auto* body = flying->AddComponent<engine::Rigidbody>();
        body->useGravity = true;
        body->mass = 100.0f;
        const float r = RandomRange(-0.5f, -0.0f);
        const auto b = static_cast<float>(RandomRange(5000, 8000));
        body->AddForce(engine::Vector3{b * 0.0f, r * b, (r + 1.0f) * b} * kPieceImpulseScale,
                       engine::ForceMode::Impulse);
        body->AddTorque({RandomRange(-3.0f, 3.0f), RandomRange(-1.5f, 1.5f), RandomRange(3.0f, 7.0f)},
                        engine::ForceMode::VelocityChange);
        auto* fall = flying->AddComponent<FallingPiece>();
        fall->floorY = bedTop;
        fall->radius = reach;

        getMesh3D(centred, *mm);
        engine::Destroy(flying, 3.0f);

        if (audio::SoundManager* sounds = audio::SoundManager::Instance.get())
            sounds->playCuteSounds();
    }
}

}  // namespace lathe
