#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Mesh.h"

namespace lathe {

// Writes a turned piece's mesh as files that modelling programs and 3D-printing slicers read: the
// showcase's "Export 3D" and `lathe-lab mesh` share it. Coordinates are the scene's units (x along the
// lathe axis; the default blank is 4 long and 2 across), triangles keep their order and winding:
// (b - a) x (c - a) points out of the solid, the facing rule of both formats.
class SolidExport {
public:
    // Wavefront OBJ: vertices, their normals, one group per sub-mesh ("cut" faces are sub-mesh 0 of a
    // workpiece, "surface" its sub-mesh 1), faces with 1-based indices. With `materialLibrary` set, the
    // file names it ("mtllib") and each group uses the material of the group's name.
    static std::string Obj(const engine::Mesh& mesh, const std::vector<std::string>& groupNames,
                           const std::string& materialLibrary = {});
    // The material library for Obj: one material per name, its diffuse colour, a highlight from the
    // smoothness (0..1) and, for a metallic finish, the colour in the highlight too.
    struct Finish {
        std::string name;
        engine::Color color;
        float smoothness = 0.5f;
        float metallic = 0.0f;
    };
    static std::string Mtl(const std::vector<Finish>& finishes);
    // Binary STL: an 80-byte header, the triangle count, and per triangle its unit normal and corners.
    static std::vector<std::uint8_t> Stl(const engine::Mesh& mesh);
    // True when every number either format would hold is finite: the vertices, their normals and the
    // facet normals STL works out (corners near the float range overflow in the cross product).
    static bool Finite(const engine::Mesh& mesh);
};

}  // namespace lathe
