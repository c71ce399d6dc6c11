#pragma once

#include <cstdint>

namespace puzzle {

// A cell address on the board: column x from the left, row y from the bottom.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Point&) const = default;
};

}  // namespace puzzle
