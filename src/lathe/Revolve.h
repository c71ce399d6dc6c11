#pragma once

#include <vector>

#include "lathe/Contour.h"
#include "lathe/Vector3.h"

namespace lathe {

// The solid of revolution of a lathe profile about the x axis, as index buffers: the one routine behind
// the workpiece's displayed piece, its severed pieces and the turned parts of the lathe and the chisel
// handles. The profile runs from left to right with both ends on the axis (y = minus the radius).
//
// Vertex 0 and 1 are the left and right end-face centres, then rings of `ringSize` vertices, the point
// turned by 360 / ringSize degrees at a time; a ring is copied again at every corner of 135 degrees or
// less (a hard edge). Triangles face out of the solid. `cut` receives the end faces and every band
// that dips above `topLevel` (cut wood), `top` the bands with both ends at or below it (the untouched
// surface). All three buffers are cleared first; a profile of fewer than three points gives the two
// centres (when it has any point) and no triangle.
class Revolve {
public:
    Revolve() = delete;

    static void Build(const Contour& profile, float topLevel, int ringSize, std::vector<Vector3>& vertices,
                      std::vector<int>& cut, std::vector<int>& top);
};

}  // namespace lathe
