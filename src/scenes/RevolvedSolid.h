#pragma once

#include <vector>

#include "engine/Mesh.h"
#include "engine/Vector2.h"

namespace scenes {

// A solid of revolution about the local x axis, built the way the lathe shows its pieces: a profile
// from left to right with both ends on the axis (x along the axis, y = the radius as a negative
// number, below the axis), rings of `segments` vertices, hard edges where the profile turns by
// 45 degrees or more, and two sub-meshes: 0 for the end faces and every band below the untouched
// surface (cut wood), 1 for the bands at the blank's full radius (`outerRadius`, within 1 %).
class RevolvedSolid {
public:
    static void Build(engine::Mesh& mesh, const std::vector<engine::Vector2>& profile, float outerRadius,
                      int segments = 18);
};

}  // namespace scenes
