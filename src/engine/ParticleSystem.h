#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/Vector3.h"
#include "engine/render/Drawable.h"

namespace engine {

// A burst of camera-facing particles simulated on the CPU in world space. Play() (or play on awake,
// at the first frame after creation, so colours set right after Instantiate apply) emits `count`
// particles from the object's position into a cone of `spreadAngle` degrees around the local
// `direction`; each flies at up to `startSpeed`, falls with `gravityModifier` times 9.81, shrinks and
// fades over `startLifetime` seconds. Random choices come from `seed`, so every run looks the same.
class ParticleSystem : public Drawable {
    ENGINE_COMPONENT(ParticleSystem)

public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        Color color;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    int count = 30;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float spreadAngle = 30.0f;            // half-angle of the cone, degrees
    Vector3 direction{0.0f, 1.0f, 0.0f};  // cone axis in local space
    float startSize = 0.12f;
    Color startColor = Color::white();
    float gravityModifier = 1.0f;
    bool playOnAwake = true;
    int maxParticles = 1000;
    std::uint32_t seed = 12345;
    // The colour the particles are drawn with is startColor times this material's colour.
    std::shared_ptr<Material> material;

    void Play();
    void Stop();   // no further emission; living particles finish
    void Clear();  // removes every particle at once
    void Emit(int n);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation; Update calls it with the frame's time.
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    // Camera-facing soft discs, fading and shrinking with age, over every sprite and tile map.
    void Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const override;
    void Report(nlohmann::json& entry) const override;

private:
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    int pendingBurst_ = 0;
    std::uint32_t state_ = 0;
    bool seeded_ = false;
};

}  // namespace engine
