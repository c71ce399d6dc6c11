#pragma once

#include <vector>

#include "engine/Mesh.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace lathe {

// Turned solids as meshes, built the way the lathe shows its pieces (Revolve): a profile from left to
// right with both ends on the axis (x along the axis, y = the radius as a negative number, below the
// axis), rings of `segments` vertices, hard edges where the profile turns by 45 degrees or more, and
// two sub-meshes: 0 for the end faces and every band below the untouched surface (cut wood), 1 for the
// bands at the full radius (`outerRadius`, within 1 %). Used for the lathe's parts and the handles.
class RevolvedSolid {
public:
    static void Build(engine::Mesh& mesh, const std::vector<engine::Vector2>& profile, float outerRadius,
                      int segments = 18);

    // Replaces the content of `mesh` with these buffers (sub-mesh 0 `cut`, 1 `top`) and recomputes the
    // normals; the bounds come from the vertices.
    static void Fill(engine::Mesh& mesh, const std::vector<engine::Vector3>& vertices,
                     const std::vector<int>& cut, const std::vector<int>& top);
};

}  // namespace lathe
