#pragma once

#include <cstdint>

#include "puzzle/TypeCheck.h"

namespace puzzle {

// One cell of the board.
struct PosPointXY {
    std::int32_t x = 0;                           // column, 0 at the left
    std::int32_t y = 0;                           // row, 0 at the bottom
    bool IsPaint = false;                         // the picture's pixel is black: the cell must be filled
    TypeCheck selectTypeCheck = TypeCheck::None;  // the player's current mark
    bool HasOK = false;                           // the mark agrees with the picture
};

}  // namespace puzzle
