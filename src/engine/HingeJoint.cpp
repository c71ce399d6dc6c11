/*
 * Pins a rigid body to a world point and strips all rotation except that about one axis. Physics
 * calls Constrain before integration to fix the velocities and Hold afterwards to undo the
 * anchor's remaining drift, both relying on the anchor captured by the first Constrain after
 * enabling.
 */
#include "engine/HingeJoint.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"

namespace engine {

void HingeJoint::OnEnable() {
    // Enabling again takes a new anchor from wherever the object then stands.
    anchored_ = false;
    Physics::Add(this);
}

void HingeJoint::OnDisable() {
    Physics::Remove(this);
}

float HingeJoint::velocity() const {
    auto* body = GetComponent<Rigidbody>();
    if (!body || !transform())
        return 0.0f;
    Vector3 worldAxis = transform()->TransformDirection(axis).normalized();
    return Vector3::Dot(body->angularVelocity, worldAxis) * 57.29578f;
}

void HingeJoint::Constrain(Rigidbody& body, float dt) {
    Transform* t = transform();
    if (!t)
        return;
    if (!anchored_) {
        anchorWorld_ = t->TransformPoint(anchor);
        anchored_ = true;
    }
    Vector3 worldAxis = t->TransformDirection(axis).normalized();
    // Only the turn about the axis survives; the anchor stays where it was.
    float w = Vector3::Dot(body.angularVelocity, worldAxis);
    if (useMotor && motor.force > 0.0f) {
        float target = motor.targetVelocity / 57.29578f;
        // Torque over inertia times the step limits the change: force 10, inertia 2 and dt 0.02
        // allow 0.1 rad/s per step.
        float maxChange = motor.force / std::max(body.inertia(), 1e-6f) * dt;
        float change = std::clamp(target - w, -maxChange, maxChange);
        // With freeSpin, a change that would lower the speed is dropped, whichever way the body
        // turns.
        if (!(motor.freeSpin && std::fabs(w + change) < std::fabs(w)))
            w += change;
    }
    body.angularVelocity = worldAxis * w;
    body.velocity = {};
}

void HingeJoint::Hold(Rigidbody& body) {
    Transform* t = transform();
    if (!t || !anchored_)
        return;
    body.velocity = {};
    // Turning about a point other than the anchor swings the anchor away; shifting the position
    // brings it back and keeps the new rotation.
    Vector3 drift = anchorWorld_ - t->TransformPoint(anchor);
    if (drift.sqrMagnitude() > 0.0f)
        t->set_position(t->position() + drift);
}

void HingeJoint::Report(nlohmann::json& entry) const {
    entry["useMotor"] = useMotor;
    entry["motorTargetVelocity"] = motor.targetVelocity;
    entry["velocity"] = velocity();
}

}  // namespace engine
