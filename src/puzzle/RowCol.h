#pragma once

#include <cstdint>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "puzzle/NumberText.h"
#include "puzzle/Point.h"

namespace puzzle {

// One clue: a run of consecutive filled pixels in a row or a column, with the board object that shows
// its number and its check mark.
struct RowCol {
    std::int32_t num = 0;                   // the run's length, the number shown
    bool IsOn = false;                      // checked off
    engine::Ref<NumberText> text_num;       // the number on the board
    engine::Ref<engine::GameObject> ImgOK;  // the check mark, shown while IsOn
    std::vector<Point> points;              // the run's cells in increasing order along the line
};

}  // namespace puzzle
