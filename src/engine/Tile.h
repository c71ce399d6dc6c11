#pragma once

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Sprite.h"

namespace engine {

// What one cell of a tile map shows: a sprite tinted by a colour. Tiles are shared content: many cells
// (and many maps) hold the same tile, so a tile is created once and handed around by pointer.
class Tile {
public:
    Tile() = default;
    explicit Tile(std::shared_ptr<Sprite> sprite, Color color = Color::white(), std::string name = {});

    static std::shared_ptr<Tile> Create(std::shared_ptr<Sprite> sprite, Color color = Color::white(),
                                        std::string name = {});

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    std::string name;
};

}  // namespace engine
