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

    // For each run of the clue, the first and the last cell it starts at in the arrangements that fit
    // the known cells. Returns false (and -1 for each) when none fits.
    bool StartRanges(const std::vector<int>& clue, const std::vector<std::uint8_t>& line,
                     std::vector<int>& first, std::vector<int>& last);

private:
    // Fills forward_ and backward_ for this clue and line; false when no arrangement fits.
    bool Tables(const std::vector<int>& clue, const std::vector<std::uint8_t>& line);
    bool CanEmpty(int i) const { return i >= n_ || (*line_)[i] != Filled; }
    // A run of len cells can start at i: no known empty cell under it, and the cell after it can be
    // empty.
    bool Fits(int i, int len) const {
        return len >= 1 && i + len <= n_ && emptyBefore_[i + len] == emptyBefore_[i] && CanEmpty(i + len);
    }
    std::uint8_t& At(std::vector<std::uint8_t>& t, int i, int j) const {
        return t[static_cast<std::size_t>(i) * stride_ + j];
    }

    const std::vector<std::uint8_t>* line_ = nullptr;
    int n_ = 0;
    int stride_ = 1;
    std::vector<std::uint8_t> forward_;
    std::vector<std::uint8_t> backward_;
    std::vector<int> emptyBefore_;
    std::vector<int> fillDelta_;
    std::vector<std::uint8_t> canBeEmpty_;
};

}  // namespace puzzle
