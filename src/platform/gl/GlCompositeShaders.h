#pragma once

namespace platform {

// The shaders that lay the kept interface over the world at the frame's resolution. The vertices are
// rectangles in frame pixels; a rectangle is filled from one picture: the world's (scaled up, compiled
// with COMPOSITE_WORLD) or the interface's (premultiplied, COMPOSITE_UI: copied where it is opaque,
// blended over the world where it is see-through).
struct GlCompositeShaders {
    static const char* Vertex();
    static const char* Fragment();
};

}  // namespace platform
