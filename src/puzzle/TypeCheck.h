#pragma once

#include <cstdint>

namespace puzzle {

// The player's mark on a board cell.
enum class TypeCheck : std::int32_t {
    None = 0,      // unmarked
    Question = 1,  // marked as unsure
    Yes = 2,       // filled
};

}  // namespace puzzle
