#pragma once

#include "engine/Behaviour.h"

namespace screens {

// Spins a decorative object (the turned piece on the menu's stand): 2.5 degrees about its own y axis
// every frame, so the speed follows the frame rate.
class rotateDisket : public engine::Behaviour {
    ENGINE_COMPONENT(rotateDisket)

public:
    static constexpr float kDegreesPerFrame = 2.5f;

    void Update() override;
};

}  // namespace screens
