#pragma once

namespace engine {

// How Rigidbody::AddForce applies its vector: a force over the step (Force), a push this instant
// (Impulse), or a velocity change ignoring mass (VelocityChange).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

}  // namespace engine
