#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace puzzle {

// The level menu's list of every level: one tile per level, in level order, under this object. A tile
// shows the picture for a level not started, or the level's progress picture.
class ItemsColl : public engine::Behaviour {
    ENGINE_COMPONENT(ItemsColl)

public:
    std::shared_ptr<engine::GameObject> Pref_ItemImg;  // the tile template

    void Start() override;
};

}  // namespace puzzle
