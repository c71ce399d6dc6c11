#pragma once

#include <cstdint>

namespace puzzle {

// Which application store the rate-the-game link opens.
enum class TypeMarket : std::int32_t {
    NONE = -1,
    GOOGLE = 0,
    AMAZON = 1,
    IOS = 2,
};

}  // namespace puzzle
