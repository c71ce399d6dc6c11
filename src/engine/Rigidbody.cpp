/*
 * Gathers pushes and turns them into motion once per fixed step. Forces and torques add up in
 * pending totals that Integrate spends and clears, while impulses and velocity changes alter the
 * velocities at once. Enabling and disabling the body adds it to and removes it from the Physics
 * list that drives Integrate.
 */
#include "engine/Rigidbody.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

namespace {

// A push in one of the four modes, for a body whose resistance to it (mass or inertia) is `m`: forces
// wait for the next fixed step, impulses and velocity changes act at once.
void Apply(Vector3 push, ForceMode mode, float m, Vector3& pending, Vector3& velocity) {
    switch (mode) {
        case ForceMode::Force:
            pending += push;
            break;
        case ForceMode::Acceleration:
            // Multiplied by m because Integrate divides by it again, which leaves the acceleration
            // independent of mass.
            pending += push * m;
            break;
        case ForceMode::Impulse:
            // With mass 2, an impulse of 10 adds 5 at once; a force of 10 over a 0.02 step adds
            // 0.1.
            velocity += push / m;
            break;
        case ForceMode::VelocityChange:
            velocity += push;
            break;
    }
}

}  // namespace

void Rigidbody::OnEnable() {
    Physics::Add(this);
}
void Rigidbody::OnDisable() {
    Physics::Remove(this);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // A mass that is not positive counts as 1, and Integrate must use the same fallback for the
    // acceleration mode to cancel out.
    Apply(force, mode, mass > 0.0f ? mass : 1.0f, pendingForce_, velocity);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    Apply(torque, mode, inertia() > 0.0f ? inertia() : 1.0f, pendingTorque_, angularVelocity);
}

void Rigidbody::Integrate(float dt) {
    Transform* t = transform();
    if (!t)
        return;
    if (isKinematic) {
        // Dropped so that pushes gathered while kinematic do not all act when the body is
        // released.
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
    // This factor stays between 0 and 1 however large the drag, so drag cannot reverse the motion:
    // drag 50 with a 0.02 step halves the velocity.
    if (drag > 0.0f)
        velocity *= 1.0f / (1.0f + dt * drag);
    if (angularDrag > 0.0f)
        angularVelocity *= 1.0f / (1.0f + dt * angularDrag);
    float w = angularVelocity.magnitude();
    // The cap follows torque and drag, and w is updated with it because the turn below uses w as
    // the vector's length.
    if (w > maxAngularVelocity)
        angularVelocity *= maxAngularVelocity / w, w = maxAngularVelocity;

    // Uses the velocity already updated in this step.
    t->set_position(t->position() + velocity * dt);
    // Without spin there is no axis, and the division by w would fail.
    if (w > 0.0f) {
        float degrees = w * dt * 57.29578f;
        Quaternion turn = Quaternion::AngleAxis(degrees, angularVelocity / w);
        // The turn stands on the left because its axis is in world space; normalizing stops
        // rounding errors from building up over many steps.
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
