/*
 * Keeps process-wide lists of bodies and joints and advances them from a fixed-step hook that Add
 * registers on the current runtime. Within a step the joints constrain their bodies, the bodies
 * integrate, and the joints then hold the result. The lists are plain pointers, so an object must
 * be removed before it is destroyed.
 */
#include "engine/Physics.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/HingeJoint.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

void Physics::EnsureHook() {
    Runtime* rt = Runtime::Current();
    // The serial tells one runtime from the next: repeated Adds install a single hook, and
    // pointers left from an earlier runtime are dropped.
    if (!rt || hookedRuntime_ == rt->serial())
        return;
    hookedRuntime_ = rt->serial();
    bodies_.clear();
    joints_.clear();
    rt->AddFixedStepHook([] { Physics::Step(Time::fixedDeltaTime()); });
}

void Physics::Add(Rigidbody* body) {
    EnsureHook();
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end())
        bodies_.push_back(body);
}

void Physics::Remove(Rigidbody* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void Physics::Add(HingeJoint* joint) {
    EnsureHook();
    if (std::find(joints_.begin(), joints_.end(), joint) == joints_.end())
        joints_.push_back(joint);
}

void Physics::Remove(HingeJoint* joint) {
    joints_.erase(std::remove(joints_.begin(), joints_.end(), joint), joints_.end());
}

void Physics::Step(float dt) {
    // Looping over a copy keeps the iterators valid if a call adds or removes entries.
    std::vector<HingeJoint*> joints = joints_;
    for (HingeJoint* j : joints)
        if (auto* body = j->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            j->Constrain(*body, dt);
    std::vector<Rigidbody*> bodies = bodies_;
    for (Rigidbody* b : bodies)
        b->Integrate(dt);
    for (HingeJoint* j : joints)
        if (auto* body = j->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            j->Hold(*body);
}

}  // namespace engine
