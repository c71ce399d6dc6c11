#pragma once

#include <string>

#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
}  // namespace engine

namespace screens {

// "Export 3D": the shown piece as files a turner can 3D-print or open in a modelling program, saved
// beside its pictures (the gallery saver's album and folder rules, never overwriting): "<name>.stl"
// (one closed solid), "<name>.obj" with the cut wood and the surface as two groups, and "<name>.mtl"
// with their painted colours and finish (wood that was never painted in the wood's own colours).
// `name` is the picture's time-stamped name without ".png". The solid is the piece's profile turned
// again at kSides sides (the screen's mesh is coarser), in millimetres: the blank kBlankMillimetres
// long. Without a profile the shown mesh is written, at the same scale.
class PieceExport {
public:
    static constexpr int kSides = 96;
    static constexpr float kBlankMillimetres = 100.0f;

    struct Result {
        bool ok = false;
        std::string stl, obj, mtl;  // the names the files were stored under
        float lengthMm = 0.0f;      // the piece's size along its axis and across
        float diameterMm = 0.0f;
    };
    // `profile` in the blank's local units (below the axis), `blank` its half length and radius.
    static Result Save(const engine::GameObject& piece, const lathe::Contour& profile, lathe::Vector2 blank,
                       const engine::Material* inner, const engine::Material* outer, const std::string& album,
                       const std::string& name);
    // The solid that is written: `profile` turned at kSides sides, or the shown mesh, in millimetres.
    static void Model(const engine::GameObject& piece, const lathe::Contour& profile, lathe::Vector2 blank,
                      engine::Mesh& out);
};

}  // namespace screens
