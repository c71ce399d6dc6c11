#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Rect.h"

namespace engine {

class Texture2D;

// One quad of the user interface, in screen pixels (origin bottom-left), as the canvases hand them to
// the renderer in back-to-front order. A solid quad may have rounded corners with a soft edge (drawn
// from a signed distance); a textured one shows `uv` of `texture` tinted by `color` (text is a
// texture of white glyphs on transparent).
struct UIDrawCommand {
    Rect rect;
    Color color = Color::white();
    float cornerRadius = 0.0f;  // pixels
    float softness = 1.0f;      // width of the anti-aliased edge, pixels
    float outlineWidth = 0.0f;  // pixels; 0: filled
    Color outlineColor = Color::clear();
    std::shared_ptr<Texture2D> texture;  // null: solid colour
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool clipped = false;  // draw only inside `clip` (scroll areas)
    Rect clip;
    float rotationDegrees = 0.0f;  // about the rect's centre, clockwise on screen

    bool operator==(const UIDrawCommand&) const = default;
};

}  // namespace engine
