/*
 * Writes the sprite's name, tint and sorting order into a JSON entry; without a sprite the name is
 * empty.
 */
#include "engine/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void SpriteRenderer::Report(nlohmann::json& entry) const {
    entry["sprite"] = sprite ? sprite->name : "";
    entry["color"] = {color.r, color.g, color.b, color.a};
    entry["sortingOrder"] = sortingOrder;
}

}  // namespace engine
