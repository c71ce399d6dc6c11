#pragma once

#include "engine/Behaviour.h"
#include "engine/JointMotor.h"
#include "engine/Vector3.h"

namespace engine {

class Rigidbody;

// Holds its object's rigid body at the anchor and lets it turn only about one axis (both in the
// object's local frame; by default its x axis through its origin), optionally driven by a motor.
class HingeJoint : public Behaviour {
    ENGINE_COMPONENT(HingeJoint)

public:
    Vector3 axis{1.0f, 0.0f, 0.0f};
    Vector3 anchor{};
    bool useMotor = false;
    JointMotor motor;

    // Angular speed about the axis, degrees per second.
    float velocity() const;
    // Applies the motor and the constraint for one fixed step (called by Physics before integration).
    void Constrain(Rigidbody& body, float dt);
    // Puts the anchor back where it was after the body moved (called by Physics after integration).
    void Hold(Rigidbody& body);
    void OnEnable() override;
    void OnDisable() override;
    void Report(nlohmann::json& entry) const override;

private:
    Vector3 anchorWorld_{};
    bool anchored_ = false;
};

}  // namespace engine
