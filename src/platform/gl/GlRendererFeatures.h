#pragma once

namespace platform {

// The renderer's ways of saving work on a fill-bound rasterizer (a software one, or a phone's small
// GPU at a large frame). All are on by default; a benchmark or a test turns them off to compare the
// frame drawn the plain way.
struct GlRendererFeatures {
    // The interface kept in a picture of its own, redrawn only where it changed, and laid over the
    // world in the same full-resolution pass that scales the world up.
    bool retainedInterface = true;
    // The simpler lighting on a software rasterizer (the diffuse light per vertex, the gamma curve
    // approximated).
    bool cheapLighting = true;
    // The meshes that do not change (the room, the lathe's bed) drawn once into a picture with its
    // depth, reused while they and the camera stay.
    bool staticWorld = true;

    bool operator==(const GlRendererFeatures&) const = default;
};

}  // namespace platform
