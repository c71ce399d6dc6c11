#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace puzzle {

// The level menu's list of every level: one tile per level, in level order, under this object. A tile
// shows the picture for a level not started, or the level's progress picture. The packs after the
// shipped levels each start with a header row.
class ItemsColl : public engine::Behaviour {
    ENGINE_COMPONENT(ItemsColl)

public:
    std::shared_ptr<engine::GameObject> Pref_ItemImg;  // the tile template
    // Optional: the header row over each pack (a PackHeader), the endless row put before the levels
    // (an EndlessEntry). Both are full rows of the list's grid.
    std::shared_ptr<engine::GameObject> Pref_Header;
    std::shared_ptr<engine::GameObject> Pref_Endless;

    void Start() override;
};

}  // namespace puzzle
