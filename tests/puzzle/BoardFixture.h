#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "puzzle/Game.h"

namespace puzzle_test {

// A puzzle screen with its board objects wired as the scene wires them, and the procedural tiles.
class Board {
public:
    Board();

    // Builds the model of `picture` with `paint` as the saved marks (white when null), as level `lvl`.
    void Load(std::shared_ptr<engine::Texture2D> picture, std::shared_ptr<engine::Texture2D> paint = nullptr,
              int lvl = 0);

    // Opens a level of the level list as the screen does: its model from its picture and paint
    // texture, then every mark re-applied.
    void Open(std::shared_ptr<puzzle::ItemsStarted> item);

    // The frame-tile code ("TL", "ONE_TB_C", ...) of a tile, "" for none.
    std::string Code(const std::shared_ptr<engine::Tile>& t) const;
    // A tile map's codes, top row first, cells from x0 to x1-1 and y0 to y1-1 (empty cells "-").
    std::vector<std::vector<std::string>> Codes(const engine::Tilemap& tm, int x0, int x1, int y0,
                                                int y1) const;

    engine::GameObject* root = nullptr;
    puzzle::Game* game = nullptr;
    std::shared_ptr<engine::Texture2D> paint;

private:
    std::map<const engine::Tile*, std::string> codes_;
};

}  // namespace puzzle_test
