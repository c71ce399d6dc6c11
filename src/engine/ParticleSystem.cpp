/*
 * Emits, moves and draws a cloud of short-lived particles. Play only queues a burst in
 * pendingBurst_; the next Simulate, run by Update, hands it to Emit, then moves and ages the
 * particles and erases the expired ones. Collect turns the survivors into view-facing quads and
 * passes the revision along, which is why steps that alter the particles call Touch. Random draws
 * share one generator state, so their order shapes the result.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/render/QuadBuilder.h"

namespace engine {

ParticleSystem::ParticleSystem() : material(std::make_shared<Material>(ShaderKind::Unlit)) {}

// state_ and seeded_ are left out too, so a copy replays the sequence from its seed; the material
// is shared, not cloned.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Drawable(o),
      count(o.count),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      spreadAngle(o.spreadAngle),
      direction(o.direction),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      playOnAwake(o.playOnAwake),
      maxParticles(o.maxParticles),
      seed(o.seed),
      material(o.material) {}  // a copy starts with no particles and is not playing

float ParticleSystem::Random01() {
    if (!seeded_) {
        // Xorshift never leaves zero, so seed 0 becomes 1. Changing seed after the first draw has
        // no effect.
        state_ = seed ? seed : 1u;
        seeded_ = true;
    }
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ParticleSystem::Awake() {
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    // Bursts add up: two calls before the next step with count 30 ask for 60, subject to
    // maxParticles.
    pendingBurst_ += std::max(0, count);
}

void ParticleSystem::Stop() {
    pendingBurst_ = 0;
    if (particles_.empty())
        playing_ = false;
}

void ParticleSystem::Clear() {
    if (!particles_.empty())
        Touch();
    particles_.clear();
    pendingBurst_ = 0;
    playing_ = false;
}

void ParticleSystem::Emit(int n) {
    Transform* t = transform();
    Vector3 origin = t ? t->position() : Vector3::zero();
    Vector3 axis = (t ? t->TransformDirection(direction) : direction).normalized();
    if (axis.sqrMagnitude() == 0.0f)
        axis = Vector3::up();
    // Two directions across the axis.
    Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
    // The helper is never close to parallel with the axis, so this cross product can't collapse to
    // zero.
    Vector3 u = Vector3::Cross(axis, helper).normalized();
    Vector3 v = Vector3::Cross(axis, u);
    // A spread of 0 gives cosine 1, a straight jet; 180 gives -1, a full sphere.
    float maxCos = std::cos(Mathf::Clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the cone's cap.
        float cosA = 1.0f - Random01() * (1.0f - maxCos);
        float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        float phi = Random01() * 2.0f * Mathf::PI;
        Vector3 dir = axis * cosA + u * (sinA * std::cos(phi)) + v * (sinA * std::sin(phi));
        Particle p;
        p.position = origin;
        p.velocity = dir * (startSpeed * (0.55f + 0.45f * Random01()));
        p.lifetime = std::max(0.01f, startLifetime * (0.75f + 0.25f * Random01()));
        p.size = startSize * (0.6f + 0.4f * Random01());
        p.color = startColor;
        particles_.push_back(p);
    }
    if (!particles_.empty()) {
        playing_ = true;
        Touch();
    }
}

void ParticleSystem::Simulate(float dt) {
    // Emitting before the loop means new particles already move and age in this step.
    if (pendingBurst_ > 0) {
        int n = pendingBurst_;
        pendingBurst_ = 0;
        Emit(n);
    }
    Vector3 g{0.0f, -9.81f * gravityModifier, 0.0f};
    if (!particles_.empty())
        Touch();  // every particle moves (and the last ones vanish)
    for (Particle& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (particles_.empty() && pendingBurst_ == 0)
        playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Collect(const RenderQueue::View& view, RenderQueue::Pass& pass) const {
    if (particles_.empty())
        return;
    QuadBuilder quads(view, pass, RenderQueue::QuadShade::Particle);
    Color tint = material ? material->color() : Color::white();
    for (const Particle& p : particles_) {
        float t = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
        // Half the quad's side: size 0.12 gives 0.06 at birth and 0.03 at the end of life.
        float s = p.size * (1.0f - 0.5f * t) * 0.5f;
        Color c = p.color * tint;
        // The fade comes late: halfway through its life a particle still keeps 75 percent of its
        // alpha.
        c.a *= 1.0f - t * t;
        Vector3 rx = view.right * s, uy = view.up * s;
        quads.Quad(nullptr, p.position - rx - uy, p.position + rx - uy, p.position + rx + uy,
                   p.position - rx + uy, 0, 0, 1, 1, c);
    }
    quads.Finish(memberId(), revision(), 0, 0.0f, true);
}

void ParticleSystem::Report(nlohmann::json& entry) const {
    entry["isPlaying"] = playing_;
    entry["particleCount"] = particleCount();
    entry["startColor"] = {startColor.r, startColor.g, startColor.b, startColor.a};
}

}  // namespace engine
