/*
 * Paints a small square sprite pixel by pixel from a character map, choosing grid line, ink or
 * paper by each pixel's position.
 */
#include "puzzle/NewLevelArt.h"

#include <array>

#include "engine/Texture2D.h"

namespace puzzle {

namespace {

// Top row first.
constexpr std::array<const char*, NewLevelArt::kCells> kMark = {
    "..........",  //
    "...####...",  //
    "..##..##..",  //
    "......##..",  //
    ".....##...",  //
    "....##....",  //
    "....##....",  //
    "..........",  //
    "....##....",  //
    "..........",  //
};

constexpr engine::Color32 kPaper{255, 247, 236, 255};
constexpr engine::Color32 kLine{235, 211, 180, 255};
constexpr engine::Color32 kInk{255, 140, 66, 255};

}  // namespace

std::shared_ptr<engine::Sprite> NewLevelArt::Create() {
    // The extra pixel closes the grid with a line on the right and top edges: 10 * 6 + 1 = 61.
    const int size = kCells * kCellPixels + 1;
    auto tex = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false);
    tex->name = "new-level";
    tex->filterMode = engine::FilterMode::Point;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool line = x % kCellPixels == 0 || y % kCellPixels == 0;
            const int cx = x / kCellPixels;
            // The map is stored top row first, so y = 0 reads row 9. At the closing line, y = 60
            // gives row -1 and x = 60 gives cx 10, which the checks below keep out of the map.
            const int row = kCells - 1 - y / kCellPixels;  // pixel rows count from the bottom
            const bool mark = cx < kCells && row >= 0 && kMark[static_cast<std::size_t>(row)][cx] == '#';
            tex->SetPixel32(x, y, line ? kLine : (mark ? kInk : kPaper));
        }
    tex->Apply();
    return engine::Sprite::Create(tex, static_cast<float>(size));
}

}  // namespace puzzle
