// Bodies in the fixed step: the hinge motor spins a piece up to its speed; free bodies fly.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/HingeJoint.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "support/FrameStepper.h"

using namespace engine;
using test_support::FrameStepper;

namespace {

TEST(Physics, HingeMotorSpinsUpToItsTargetAboutLocalXAndHoldsTheAnchor) {
    Runtime rt;
    GameObject* piece = GameObject::Create("piece");
    piece->transform()->localPosition = {0, 1, 0};
    auto* body = piece->AddComponent<Rigidbody>();
    body->mass = 100;
    auto* hinge = piece->AddComponent<HingeJoint>();
    hinge->useMotor = true;
    hinge->motor = JointMotor{500.0f, 100.0f, false};
    FrameStepper(rt).Frames(30);
    float early = hinge->velocity();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 450.0f);  // it visibly spins up
    FrameStepper(rt).Frames(60 * 8);
    EXPECT_NEAR(hinge->velocity(), 500.0f, 2.0f);
    EXPECT_NEAR(piece->transform()->position().y, 1.0f, 1e-4f);  // gravity cannot pull it off the axis
    // Points on the axis stay put; the turn is about x only.
    Vector3 tip = piece->transform()->TransformPoint({2, 0, 0});
    EXPECT_NEAR(tip.x, 2.0f, 1e-3f);
    EXPECT_NEAR(tip.y, 1.0f, 1e-3f);
}

TEST(Physics, ImpulseWithoutGravityFliesStraight) {
    Runtime rt;
    GameObject* chip = GameObject::Create("chip");
    auto* body = chip->AddComponent<Rigidbody>();
    body->mass = 100;
    body->useGravity = false;
    body->AddForce({0, -2000, 5000}, ForceMode::Impulse);
    FrameStepper(rt).Frames(60);  // one second: 50 fixed steps
    Vector3 p = chip->transform()->position();
    EXPECT_NEAR(p.y, -20.0f, 0.05f);
    EXPECT_NEAR(p.z, 50.0f, 0.05f);
    EXPECT_EQ(p.x, 0.0f);
}

TEST(Physics, GravityPullsFreeBodiesAndKinematicOnesStay) {
    Runtime rt;
    auto* falling = GameObject::Create("f")->AddComponent<Rigidbody>();
    auto* held = GameObject::Create("k")->AddComponent<Rigidbody>();
    held->isKinematic = true;
    FrameStepper(rt).Frames(60);
    EXPECT_LT(falling->transform()->position().y, -4.0f);
    EXPECT_EQ(held->transform()->position().y, 0.0f);
}

}  // namespace
