#pragma once

namespace engine {

// Which of the renderer's shaders draws a material.
enum class ShaderKind {
    Standard,   // lit, plain colour (tint, smoothness, metalness)
    WoodOuter,  // lit wood, the untouched weathered surface of a blank
    WoodInner,  // lit wood, freshly cut: growth rings about the local x axis, grain along it
    Metal,      // lit polished metal (blades)
    Unlit,      // flat colour (particles, tiles)
    Sprite,     // texture times colour, alpha blended
    UI,         // the interface pass
};

const char* ShaderKindName(ShaderKind kind);

}  // namespace engine
