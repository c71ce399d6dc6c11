#pragma once

#include "engine/Behaviour.h"
#include "engine/ForceMode.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// A body that moves under velocity, gravity and pushes, integrated in the fixed step. There are no
// collisions: the games need spin-up and free flight only.
class Rigidbody : public Behaviour {
    ENGINE_COMPONENT(Rigidbody)

public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    float maxAngularVelocity = 50.0f;  // radians per second
    // Moment of inertia about any axis, as a multiple of the mass (a solid of radius 1: 0.5).
    float inertiaPerMass = 0.5f;
    Vector3 velocity{};         // world units per second
    Vector3 angularVelocity{};  // world axis times radians per second

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    float inertia() const { return mass * inertiaPerMass; }

    void OnEnable() override;
    void OnDisable() override;
    void Report(nlohmann::json& entry) const override;

    // One fixed step of this body (called by Physics).
    void Integrate(float dt);

private:
    Vector3 pendingForce_{};
    Vector3 pendingTorque_{};
};

}  // namespace engine
