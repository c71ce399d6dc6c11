#pragma once

#include "engine/Vector3.h"

namespace lathe {

// Three 32-bit floats (the engine's plain 3D vector). The segment crossing test returns its result
// in one: (x, y, status).
using Vector3 = engine::Vector3;

}  // namespace lathe
