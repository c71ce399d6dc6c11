/*
 * Builds tiles by moving the sprite pointer and name into place, so Create hands its arguments on
 * without copying them.
 */
#include "engine/Tile.h"

namespace engine {

Tile::Tile(std::shared_ptr<Sprite> sprite_, Color color_, std::string name_)
    : sprite(std::move(sprite_)), color(color_), name(std::move(name_)) {}

std::shared_ptr<Tile> Tile::Create(std::shared_ptr<Sprite> sprite, Color color, std::string name) {
    return std::make_shared<Tile>(std::move(sprite), color, std::move(name));
}

}  // namespace engine
