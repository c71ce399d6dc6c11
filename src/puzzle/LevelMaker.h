#pragma once

#include <cstdint>
#include <vector>

namespace puzzle {

// Turns a picture into a level: the picture is averaged down (or up) to the board size, cells darker
// than a threshold chosen from the picture itself (Otsu's) are filled, and where line reasoning
// alone cannot solve the result, cells are flipped until it can. A level line reasoning solves has
// exactly one solution, so the result is always fair.
//
// Which cells flip: one at a time, always the cell whose flip leaves the fewest cells open to line
// reasoning (ties go to the cell whose shade was closest to the threshold, the least visible
// change), only among the cells line reasoning leaves open, each cell at most once. Once the level is
// solvable, every flip that is no longer needed is undone. That is a greedy search, not a proof of the
// smallest number, but no single flip of the result can be taken back.
class LevelMaker {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        // Lightness 0 (black) .. 1 (white) per pixel, top row first, see-through pixels already laid
        // over white.
        std::vector<float> lightness;
    };

    struct Result {
        bool made = false;
        // The level, cells[x + y * width] with y counted from the bottom row, 1 for filled.
        std::vector<std::uint8_t> cells;
        int flipped = 0;
        // When not made: the cells line reasoning still left open when the budget ran out (0 when the
        // picture came out as one colour only).
        int open = 0;
        bool blank = false;
    };

    // The picture averaged to width x height cells, top row first.
    static std::vector<float> Scale(const Picture& picture, int width, int height);
    // The threshold between the two shades that best separates the values (Otsu's method); 0.5 when
    // all values are the same.
    static float Threshold(const std::vector<float>& values);

    // Gives up when more than maxFlips cells would have to change.
    static Result Make(const Picture& picture, int width, int height, int maxFlips);
};

}  // namespace puzzle
