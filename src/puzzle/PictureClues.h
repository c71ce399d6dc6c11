#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Texture2D.h"

namespace puzzle {

// The clue numbers of a level picture, in the order the board holds them: rows[y] for each row from
// the bottom row up, its runs from left to right; cols[x] for each column from the left, its runs from
// the bottom up. cells[x + y * width] is 1 where the picture is filled.
class PictureClues {
public:
    // A pixel is a filled cell only when it is opaque black: the squared differences of its four
    // channels from (0, 0, 0, 1) add up to less than 1e-10. Near-black or see-through pixels are not.
    static bool IsFilled(const engine::Color& c) { return c == engine::Color::black(); }

    static PictureClues FromTexture(const engine::Texture2D& tex);
    // cells[x + y * width], non-zero for filled. Missing cells count as empty.
    static PictureClues FromCells(int width, int height, const std::vector<std::uint8_t>& cells);

    // The lengths of the runs of non-zero values along a line, in line order.
    static std::vector<int> Runs(const std::vector<std::uint8_t>& line);

    int width = 0;
    int height = 0;
    std::vector<std::vector<int>> rows;
    std::vector<std::vector<int>> cols;
    std::vector<std::uint8_t> cells;
};

}  // namespace puzzle
