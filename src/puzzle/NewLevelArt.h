#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace puzzle {

// The picture the level menu shows for a level not started yet: a question mark painted into a
// little empty puzzle grid, in crisp pixels.
class NewLevelArt {
public:
    static constexpr int kCells = 10;      // cells each way
    static constexpr int kCellPixels = 6;  // pixels per cell, its grid line included

    static std::shared_ptr<engine::Sprite> Create();
};

}  // namespace puzzle
