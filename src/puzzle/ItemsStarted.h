#pragma once

#include <cstdint>
#include <memory>

#include "engine/Sprite.h"

namespace puzzle {

// One puzzle level: its picture, the picture over its paint texture (the player's filled cells in
// black on white, which is also its progress and its menu thumbnail) and its two flags.
struct ItemsStarted {
    std::int32_t lvl = 0;                         // the level index
    std::shared_ptr<engine::Sprite> sp;           // the level picture
    std::shared_ptr<engine::Sprite> sp_mainMenu;  // over the paint texture
    bool IsNew = true;                            // nothing filled: every paint pixel is opaque white
    bool IsEnd = false;   // the paint texture equals the level picture pixel for pixel
    int difficulty = 0;   // 1..5 as the solver measures it; 0 not known
    bool hidden = false;  // a pack level whose picture could not be read: it keeps its index, no tile
};

}  // namespace puzzle
