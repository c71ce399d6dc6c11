#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "support/FreshProcess.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraMath : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(200, 100);
        obj_ = engine::GameObject::Create("Main Camera");
        cam_ = obj_->AddComponent<Camera>();
        cam_->fieldOfView = 90.0f;  // tan(45) = 1: the view's half height equals the distance
        cam_->nearClipPlane = 1.0f;
        obj_->transform()->localPosition = {0, 0, -10};
    }
    test_support::FreshProcess fresh_;  // first: made before the runtime, gone after it
    engine::Runtime rt_;
    engine::GameObject* obj_ = nullptr;
    Camera* cam_ = nullptr;
};

TEST_F(CameraMath, PerspectiveRaysAndPoints) {
    // Screen centre: straight ahead from the near plane.
    engine::Ray r = cam_->ScreenPointToRay({100, 50, 0});
    ExpectNear(r.origin, {0, 0, -9});
    ExpectNear(r.direction, {0, 0, 1});
    // Top-right corner: on the near plane at (aspect 2 * 1, 1).
    r = cam_->ScreenPointToRay({200, 100, 0});
    ExpectNear(r.origin, {2, 1, -9});
    ExpectNear(r.direction, Vector3{2, 1, 1}.normalized());
    // A quarter across and at 5 units: x = -0.5 * 2 * 5, y = 0.
    ExpectNear(cam_->ScreenToWorldPoint({50, 50, 5}), {-5, 0, -5});
    // And back.
    ExpectNear(cam_->WorldToScreenPoint({-5, 0, -5}), {50, 50, 5});
    ExpectNear(cam_->WorldToScreenPoint({4, 2, -8}), {200, 100, 2});
}

TEST_F(CameraMath, TurnedCameraLooksAlongItsForward) {
    // Turned 90 degrees about y: forward becomes +x (left-handed: z toward x).
    obj_->transform()->set_localEulerAngles({0, 90, 0});
    engine::Ray r = cam_->ScreenPointToRay({100, 50, 0});
    ExpectNear(r.direction, {1, 0, 0});
    ExpectNear(r.origin, {1, 0, -10});
    ExpectNear(cam_->ScreenToWorldPoint({100, 100, 3}), {3, 3, -10});
}

TEST_F(CameraMath, OrthographicRaysAreParallel) {
    cam_->orthographic = true;
    cam_->orthographicSize = 4.0f;  // 8 units tall, 16 wide
    engine::Ray a = cam_->ScreenPointToRay({0, 0, 0});
    engine::Ray b = cam_->ScreenPointToRay({150, 75, 0});
    ExpectNear(a.origin, {-8, -4, -9});
    ExpectNear(b.origin, {4, 2, -9});
    ExpectNear(a.direction, {0, 0, 1});
    ExpectNear(b.direction, {0, 0, 1});
    ExpectNear(cam_->ScreenToWorldPoint({150, 75, 10}), {4, 2, 0});
    ExpectNear(cam_->WorldToScreenPoint({4, 2, 0}), {150, 75, 10});
}

TEST_F(CameraMath, ProjectionPutsNearAndFarAtTheDepthLimits) {
    cam_->farClipPlane = 100.0f;
    engine::Matrix4x4 p = cam_->projectionMatrix();
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-5f);
    // Right of the view maps to +x: the world stays left-handed on screen.
    EXPECT_GT(p.MultiplyPoint({1, 0, 5}).x, 0.0f);
}

TEST(CameraMain, PrefersTheNamedCameraThenTheLowestDepth) {
    engine::Runtime rt;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = engine::GameObject::Create("Overlay")->AddComponent<Camera>();
    auto* b = engine::GameObject::Create("Other")->AddComponent<Camera>();
    a->depth = 2;
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b);
    auto* named = engine::GameObject::Create("Main Camera")->AddComponent<Camera>();
    named->depth = 5;
    EXPECT_EQ(Camera::main(), named);
    named->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    b->set_enabled(false);
    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
}

}  // namespace
