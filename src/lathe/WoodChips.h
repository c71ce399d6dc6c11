#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vector3.h"

namespace engine {
class Mesh;
}

namespace lathe {

// The shavings a cut throws: a few small curled wood chips, lit like the wood, flung from the cutting
// edge toward the player, tumbling and falling, gone after `lifetime` seconds. They take their colour
// from the particle system on the same object (the chisel control colours it per chisel right after
// making the shavings), whose fine dust flies with them. Every copy scatters its own way (a seed per
// copy), every run the same.
class WoodChips : public engine::Behaviour {
    ENGINE_COMPONENT(WoodChips)

public:
    int count = 3;
    float speed = 3.2f;
    float lifetime = 1.1f;
    float gravity = 9.81f;
    engine::Vector3 direction{0.0f, -0.3f, -1.0f};
    float spreadAngle = 55.0f;

    void Start() override;

    // The one curl every chip shows (a bent strip, both sides), made on first use.
    static std::shared_ptr<engine::Mesh> CurlMesh();

private:
    static inline std::uint32_t copies_ = 0;
};

// One flying chip: moves, falls and spins on its own, then destroys its object.
class WoodChip : public engine::Behaviour {
    ENGINE_COMPONENT(WoodChip)

public:
    engine::Vector3 velocity{};
    engine::Vector3 spinAxis{1.0f, 0.0f, 0.0f};
    float spinDegreesPerSecond = 720.0f;
    float gravity = 9.81f;
    float lifetime = 1.0f;

    void Update() override;

private:
    float age_ = 0.0f;
};

}  // namespace lathe
