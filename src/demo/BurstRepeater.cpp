/*
 * Counts game time up to the interval, then restarts the object's particle system, if it has one.
 */
#include "demo/BurstRepeater.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"

namespace demo {

void BurstRepeater::Update() {
    elapsed_ += engine::Time::deltaTime();
    if (elapsed_ < interval)
        return;
    // Subtracting keeps the overshoot, so late frames do not slow the average rate.
    elapsed_ -= interval;
    if (auto* ps = GetComponent<engine::ParticleSystem>())
        ps->Play();
}

}  // namespace demo
