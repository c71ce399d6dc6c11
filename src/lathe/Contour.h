#pragma once

#include <vector>

#include "lathe/Vector2.h"

namespace lathe {

// An ordered, implicitly closed list of points in the cutting plane: after the last point comes the
// first again, so n points make n edges. Workpiece profiles are kept counter-clockwise in world
// coordinates, chisel outlines clockwise (x to the right, y up).
using Contour = std::vector<Vector2>;

}  // namespace lathe
