#pragma once

namespace platform {

// The shaders that lay the kept interface over the world at the frame's resolution. The vertices are
// rectangles in frame pixels; each rectangle is drawn with the one program its pixels need: the world
// alone (scaled up), the interface alone (opaque there), or the interface over the world. Compiled with
// COMPOSITE_WORLD, COMPOSITE_UI or both defined.
struct GlCompositeShaders {
    static const char* Vertex();
    static const char* Fragment();
};

}  // namespace platform
