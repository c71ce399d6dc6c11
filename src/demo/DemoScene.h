#pragma once

#include <vector>

#include "engine/Vector2.h"

namespace demo {

// "demo": everything the renderer draws in one view. A turned spindle in both wood looks (untouched
// outer surface and freshly cut wood) spinning on the lathe axis, a steel chisel with a wooden handle
// below it throwing shavings, a parquet strip of tiles seen by a second, orthographic camera, and a
// panel with a slider and a button over the top.
class DemoScene {
public:
    static constexpr const char* kName = "demo";

    // Registers the builder with the scene manager under kName.
    static void Register();
    // Builds the scene into the active scene. `detail` sets how finely the spindle's curves are
    // sampled (1: about 2,000 vertices).
    static void Build(float detail = 1.0f);

    // The spindle's profile: left to right, both ends on the axis, y = minus the radius.
    static std::vector<engine::Vector2> SpindleProfile(float detail);
    static constexpr float kBlankRadius = 0.75f;
};

}  // namespace demo
