#pragma once

#include <vector>

#include "engine/Mesh.h"
#include "engine/Vector2.h"

namespace demo {

// A bevelled steel plate: the convex outline at its back (z = +thickness/2) and the same outline drawn
// in by `bevel` toward its centre at the front (z = -thickness/2, toward the default camera), joined by
// sloping flat faces. Every face has its own vertices (hard edges) and faces out of the plate.
class BladeMesh {
public:
    static void Build(engine::Mesh& mesh, const std::vector<engine::Vector2>& outline, float thickness,
                      float bevel);
};

}  // namespace demo
