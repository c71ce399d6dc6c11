/*
 * Checks when a particle burst starts and ends, the cone and speed that limit it, its fall, and
 * its repeatability by seed. Most tests advance a Runtime through FrameStepper, while the spray
 * test calls Emit and Simulate directly and needs no frames.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "support/FrameStepper.h"

namespace {

using engine::ParticleSystem;

std::vector<ParticleSystem::Particle> RunBurst(std::uint32_t seed, int frames) {
    engine::Runtime rt;
    auto* ps = engine::GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    // Seed and count must be set before the first frame, because the burst is emitted there.
    ps->seed = seed;
    ps->count = 20;
    test_support::FrameStepper(rt).Frames(frames);
    return ps->particles();
}

TEST(ParticleSystem, PlayOnAwakeBurstsOnTheFirstFrameWithColourSetAfterCreation) {
    engine::Runtime rt;
    auto* ps = engine::GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->startColor = {0.2f, 0.4f, 0.6f, 0.7f};  // like a paint burst coloured right after Instantiate
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    test_support::FrameStepper(rt).Step();
    EXPECT_EQ(ps->particleCount(), ps->count);
    for (auto& p : ps->particles())
        EXPECT_EQ(p.color, (engine::Color{0.2f, 0.4f, 0.6f, 0.7f}));
    // Everything is gone after the longest lifetime, and the system stops.
    test_support::FrameStepper(rt).Frames(70);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, SprayStaysInTheConeAndFalls) {
    engine::Runtime rt;
    auto* ps = engine::GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    // With the automatic burst off, the 50 particles below can only come from Emit, which also
    // sets the system playing.
    ps->playOnAwake = false;
    ps->spreadAngle = 20.0f;
    ps->direction = {0, 1, 0};
    ps->startSpeed = 5.0f;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_TRUE(ps->isPlaying());
    for (auto& p : ps->particles()) {
        engine::Vector3 d = p.velocity.normalized();
        // A unit vector within 20 degrees of straight up has a y of at least cos(20°), about
        // 0.940; the small margin absorbs float rounding.
        EXPECT_GE(d.y, std::cos(20.0f * 3.14159265f / 180.0f) - 1e-5f);
        EXPECT_LE(p.velocity.magnitude(), 5.0f + 1e-4f);
    }
    float vy = ps->particles()[0].velocity.y;
    ps->Simulate(0.1f);
    // Gravity of 9.81 over 0.1 seconds takes 0.981 off the upward speed.
    EXPECT_NEAR(ps->particles()[0].velocity.y, vy - 0.981f, 1e-4f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST(ParticleSystem, SameSeedSameBurst) {
    auto a = RunBurst(7, 10), b = RunBurst(7, 10), c = RunBurst(8, 10);
    // Fatal on mismatch, because the loop indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

}  // namespace
