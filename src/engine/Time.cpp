/*
 * Puts the clock back to zero, with a 0.02 fixed step and unit scale.
 */
#include "engine/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    fixedDeltaTime_ = 0.02f;
    time_ = 0.0;
    fixedTime_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
