#pragma once

#include <cstdint>
#include <vector>

namespace puzzle {

// Settles what one line of a picture-logic puzzle allows: every cell that is filled in all
// arrangements of the clue that agree with the cells known so far becomes filled, every cell that is
// empty in all of them becomes empty. Keeps its buffers between calls.
class LineSolver {
public:
    enum Cell : std::uint8_t { Unknown = 0, Filled = 1, Empty = 2 };

    // Refines line in place. Returns false when no arrangement of the clue fits the known cells.
    // changed is set when a cell was settled.
    bool Solve(const std::vector<int>& clue, std::vector<std::uint8_t>& line, bool& changed);

private:
    std::vector<std::uint8_t> forward_;
    std::vector<std::uint8_t> backward_;
    std::vector<int> emptyBefore_;
    std::vector<int> fillDelta_;
    std::vector<std::uint8_t> canBeEmpty_;
};

}  // namespace puzzle
