#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace puzzle {

// The level menu's list of the levels in progress, in the order they were started, each with its
// progress picture. A level finished or emptied since the game started is left out.
class ItemsCollStarted : public engine::Behaviour {
    ENGINE_COMPONENT(ItemsCollStarted)

public:
    std::shared_ptr<engine::GameObject> Pref_ItemImg;  // the tile template
    // Shown when no level is in progress (optional).
    engine::Ref<engine::GameObject> emptyNote;

    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace puzzle
