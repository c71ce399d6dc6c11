#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace screens {

// The carving screen's chisel templates, in chisel-number order. Before the first frame it installs the
// first one into the chisel control and makes one cut at the rest height, as choosing a chisel does.
class ChiselRack : public engine::Behaviour {
    ENGINE_COMPONENT(ChiselRack)

public:
    std::vector<std::shared_ptr<engine::GameObject>> chisels;
    int first = 0;

    void Start() override;
};

}  // namespace screens
