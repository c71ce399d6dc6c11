#pragma once

#include <vector>

#include "engine/Vector3.h"

namespace engine {

class Rigidbody;
class HingeJoint;

// Steps every enabled rigid body after each FixedUpdate pass: joints first, then integration.
class Physics {
public:
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};

    static void Add(Rigidbody* body);
    static void Remove(Rigidbody* body);
    static void Add(HingeJoint* joint);
    static void Remove(HingeJoint* joint);
    static void Step(float dt);

private:
    static void EnsureHook();
    static inline std::vector<Rigidbody*> bodies_;
    static inline std::vector<HingeJoint*> joints_;
    static inline unsigned long hookedRuntime_ = 0;
};

}  // namespace engine
