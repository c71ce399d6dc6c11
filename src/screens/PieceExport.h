#pragma once

#include <string>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace screens {

// "Export 3D": the shown piece as files a turner can 3D-print or open in a modelling program, saved
// beside its pictures (the gallery saver's album and folder rules, never overwriting): "<name>.stl"
// (one closed solid), "<name>.obj" with the cut wood and the surface as two groups, and "<name>.mtl"
// with their painted colours and finish. `name` is the picture's time-stamped name without ".png".
class PieceExport {
public:
    struct Result {
        bool ok = false;
        std::string stl, obj, mtl;  // the names the files were stored under
    };
    static Result Save(const engine::GameObject& piece, const engine::Material* inner,
                       const engine::Material* outer, const std::string& album, const std::string& name);
};

}  // namespace screens
