#pragma once

#include <cstdint>

#include "engine/Behaviour.h"

namespace lathe {

// Gives each copy of a particle template its own seed (the particle system on the same object), so
// bursts thrown many times a second scatter differently while every run stays repeatable.
class VariedBurst : public engine::Behaviour {
    ENGINE_COMPONENT(VariedBurst)

public:
    void Awake() override;

private:
    static inline std::uint32_t copies_ = 0;
};

}  // namespace lathe
