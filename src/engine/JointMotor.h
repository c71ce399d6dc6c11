#pragma once

namespace engine {

// The motor of a hinge: drives the body toward `targetVelocity` (degrees per second about the hinge
// axis) with at most `force` of torque; with `freeSpin` it only ever speeds the body up, never brakes.
struct JointMotor {
    float targetVelocity = 0.0f;
    float force = 0.0f;
    bool freeSpin = false;
};

}  // namespace engine
