/*
 * Holds the GLSL that fills pixel rectangles from one of two textures: a corner at x = 400 with
 * uScreen.x = 800 gets vUV.x 0.5, which lands at clip x 0.
 */
#include "platform/gl/GlCompositeShaders.h"

namespace platform {

const char* GlCompositeShaders::Vertex() {
    return R"GLSL(
layout(location = 0) in vec2 aPos;
uniform vec2 uScreen;
out vec2 vUV;
void main() {
    vUV = aPos / uScreen;
    gl_Position = vec4(vUV * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";
}

const char* GlCompositeShaders::Fragment() {
    return R"GLSL(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uWorld;
uniform sampler2D uUi;  // premultiplied
void main() {
#if defined(COMPOSITE_WORLD)
    fragColor = texture(uWorld, vUV);
#else
    fragColor = texture(uUi, vUV);
#endif
}
)GLSL";
}

}  // namespace platform
