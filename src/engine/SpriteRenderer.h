#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite as a quad in the object's x/y plane, sized by the sprite's pixels per unit, placed by
// its pivot and tinted by `color`. Sprites are drawn after the opaque meshes, lower sorting order
// first (then farther from the camera first).
class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)

public:
    bool enabled = true;
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void Report(nlohmann::json& entry) const override;
};

}  // namespace engine
