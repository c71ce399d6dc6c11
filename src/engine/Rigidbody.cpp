#include "engine/Rigidbody.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

void Rigidbody::OnEnable() {
    Physics::Add(this);
}
void Rigidbody::OnDisable() {
    Physics::Remove(this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    float m = mass > 0.0f ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            velocity += force / m;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    float i = inertia() > 0.0f ? inertia() : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Acceleration:
            pendingTorque_ += torque * i;
            break;
        case ForceMode::Impulse:
            angularVelocity += torque / i;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::Integrate(float dt) {
    Transform* t = transform();
    if (!t)
        return;
    if (isKinematic) {
        pendingForce_ = pendingTorque_ = {};
        return;
    }
    float m = mass > 0.0f ? mass : 1.0f;
    float i = inertia() > 0.0f ? inertia() : 1.0f;
    velocity += pendingForce_ * (dt / m);
    angularVelocity += pendingTorque_ * (dt / i);
    pendingForce_ = pendingTorque_ = {};
    if (useGravity)
        velocity += Physics::gravity * dt;
    if (drag > 0.0f)
        velocity *= 1.0f / (1.0f + dt * drag);
    if (angularDrag > 0.0f)
        angularVelocity *= 1.0f / (1.0f + dt * angularDrag);
    float w = angularVelocity.magnitude();
    if (w > maxAngularVelocity)
        angularVelocity *= maxAngularVelocity / w, w = maxAngularVelocity;

    t->set_position(t->position() + velocity * dt);
    if (w > 0.0f) {
        float degrees = w * dt * 57.29578f;
        Quaternion turn = Quaternion::AngleAxis(degrees, angularVelocity / w);
        t->set_rotation((turn * t->rotation()).normalized());
    }
}

void Rigidbody::Report(nlohmann::json& entry) const {
    entry["mass"] = mass;
    entry["useGravity"] = useGravity;
    entry["velocity"] = {velocity.x, velocity.y, velocity.z};
    entry["angularVelocity"] = {angularVelocity.x, angularVelocity.y, angularVelocity.z};
}

}  // namespace engine
