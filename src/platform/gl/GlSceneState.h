#pragma once

#include "engine/Color.h"

namespace platform {

// What the world's target holds while a frame is drawn, so clears that would change nothing are left
// out (a clear of part of a target is a rectangle drawn over it on a software rasterizer).
struct GlSceneState {
    bool uniform = false;  // all one colour, `fill`
    engine::Color fill;
    bool depthClear = false;  // the depth buffer is untouched since it was cleared
    bool cameraDrew = false;  // the camera being drawn has drawn meshes or its backdrop
};

}  // namespace platform
