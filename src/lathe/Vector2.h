#pragma once

#include <cmath>

#include "engine/Vector2.h"

namespace lathe {

// A point or a vector in the cutting plane: x along the lathe axis, y upward, 32-bit floats. The
// engine's own plain 2D vector (header-only, so the cut stays free of any engine object); its
// Distance is the square root of dx * dx + dy * dy, in that order, as the geometry expects.
using Vector2 = engine::Vector2;

inline bool IsFinite(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace lathe
