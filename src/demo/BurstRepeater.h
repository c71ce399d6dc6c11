#pragma once

#include "engine/Behaviour.h"

namespace demo {

// Plays the object's particle burst again every `interval` seconds (shavings flying off a chisel).
class BurstRepeater : public engine::Behaviour {
    ENGINE_COMPONENT(BurstRepeater)

public:
    float interval = 1.5f;

    void Update() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace demo
