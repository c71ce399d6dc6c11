#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"

namespace demo {

// Turns its object about a local axis at a steady rate (a piece on the lathe).
class Spin : public engine::Behaviour {
    ENGINE_COMPONENT(Spin)

public:
    engine::Vector3 axis{1.0f, 0.0f, 0.0f};
    float degreesPerSecond = 90.0f;

    void Update() override;
};

}  // namespace demo
