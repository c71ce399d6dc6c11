#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace packs {

// Whether a level made from an icon still reads as the icon: the picture measure that keeps noise out
// of the packs. It compares three grids of the same size, all top row first:
//   coverage  how much of each cell the icon's ink covers (0..1), from the icon drawn large;
//   start     the cells the icon fills at that size (before any flip);
//   level     the level as made (after the flips line reasoning asked for).
// A level passes when
//   - enough is filled and enough is empty (a blob or a speck is no picture);
//   - the flips kept the icon: few of its filled cells and few of its empty cells changed;
//   - the cells follow the ink: on average a cell is close to fully covered or fully clear (thin strokes
//     that fall between cells come out as a smear);
//   - there are no scattered single cells: filled cells with no filled neighbour left, right, up or down;
//   - the picture holds together: a few pieces at most (a fifth of the side, at least 2), since an icon
//     broken into many islands at this size no longer shows its shape.
// Otherwise `problem` says which rule it broke.
class IconQuality {
public:
    struct Verdict {
        bool ok = false;
        std::string problem;
        float filledShare = 0;  // filled cells of the level / all cells
        float kept = 0;         // share of the icon's cells (filled and empty) the flips left alone
        float blur = 0;         // mean distance between a cell's coverage and its value
        int singles = 0;        // filled cells without a filled neighbour
        int pieces = 0;         // groups of filled cells joined left, right, up or down
    };

    static constexpr float kMinFilled = 0.18f;
    static constexpr float kMaxFilled = 0.72f;
    static constexpr float kMinKept = 0.94f;
    static constexpr float kMaxBlur = 0.18f;
    static constexpr int kMaxSingles = 1;

    static Verdict Judge(int width, int height, const std::vector<float>& coverage,
                         const std::vector<std::uint8_t>& start, const std::vector<std::uint8_t>& level);

    // Filled cells of cells (top row first, non-zero filled) that have no filled 4-neighbour.
    static int Singles(int width, int height, const std::vector<std::uint8_t>& cells);
    static int Pieces(int width, int height, const std::vector<std::uint8_t>& cells);
    static int MaxPieces(int width, int height) { return std::max(2, std::max(width, height) / 5); }
};

}  // namespace packs
