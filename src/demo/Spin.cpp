/*
 * Scales the turn by the frame's time, so the speed does not depend on the frame rate.
 */
#include "demo/Spin.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace demo {

void Spin::Update() {
    transform()->Rotate(axis, degreesPerSecond * engine::Time::deltaTime());
}

}  // namespace demo
