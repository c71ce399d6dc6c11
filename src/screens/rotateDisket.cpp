/*
 * Turns its object by a fixed step, 144 frames a turn.
 */
#include "screens/rotateDisket.h"

#include "engine/GameObject.h"

namespace screens {

void rotateDisket::Update() {
    transform()->Rotate({0.0f, 1.0f, 0.0f}, kDegreesPerFrame);
}

}  // namespace screens
