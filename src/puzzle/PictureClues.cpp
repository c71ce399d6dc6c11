/*
 * Turns a picture into run-length clues. FromTexture reduces each pixel to 0 or 1 and hands the
 * grid to FromCells, which copies it into a grid of the full size and passes each row and column
 * through Runs.
 */
#include "puzzle/PictureClues.h"

#include <algorithm>

namespace puzzle {

std::vector<int> PictureClues::Runs(const std::vector<std::uint8_t>& line) {
    std::vector<int> runs;
    int run = 0;
    for (std::uint8_t v : line) {
        if (v) {
            ++run;
        } else if (run > 0) {
            // An empty cell closes the run; the check for run > 0 keeps a wide gap from adding
            // zeros, so 1 1 0 0 1 gives 2, 1.
            runs.push_back(run);
            run = 0;
        }
    }
    // A run that reaches the end has no empty cell to close it. A blank line gives an empty list,
    // not a 0.
    if (run > 0)
        runs.push_back(run);
    return runs;
}

PictureClues PictureClues::FromCells(int width, int height, const std::vector<std::uint8_t>& cells) {
    PictureClues clues;
    clues.width = std::max(0, width);
    clues.height = std::max(0, height);
    const std::size_t count = static_cast<std::size_t>(clues.width) * static_cast<std::size_t>(clues.height);
    clues.cells.assign(count, 0);
    for (std::size_t i = 0; i < count && i < cells.size(); ++i)
        clues.cells[i] = cells[i] ? 1 : 0;

    std::vector<std::uint8_t> line;
    for (int y = 0; y < clues.height; ++y) {
        line.assign(clues.width, 0);
        for (int x = 0; x < clues.width; ++x)
            line[x] = clues.cells[x + y * clues.width];
        clues.rows.push_back(Runs(line));
    }
    for (int x = 0; x < clues.width; ++x) {
        line.assign(clues.height, 0);
        for (int y = 0; y < clues.height; ++y)
            line[y] = clues.cells[x + y * clues.width];
        clues.cols.push_back(Runs(line));
    }
    return clues;
}

PictureClues PictureClues::FromTexture(const engine::Texture2D& tex) {
    const std::vector<engine::Color> pixels = tex.GetPixels();
    std::vector<std::uint8_t> cells(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
        cells[i] = IsFilled(pixels[i]) ? 1 : 0;
    return FromCells(tex.width(), tex.height(), cells);
}

}  // namespace puzzle
