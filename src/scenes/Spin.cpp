/*
 * Turns its object every frame by degreesPerSecond times the frame's duration.
 */
#include "scenes/Spin.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace scenes {

void Spin::Update() {
    transform()->Rotate(axis, degreesPerSecond * engine::Time::deltaTime());
}

}  // namespace scenes
