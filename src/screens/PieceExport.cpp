#include "screens/PieceExport.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/services/GallerySaver.h"
#include "lathe/SolidExport.h"

namespace screens {

using engine::services::GalleryPermission;
using engine::services::GallerySaver;

namespace {

lathe::SolidExport::Finish FinishOf(const char* name, const engine::Material* m) {
    lathe::SolidExport::Finish f;
    f.name = name;
    if (m) {
        f.color = m->color;
        f.smoothness = m->GetFloat("_Glossiness");
        f.metallic = m->GetFloat("_Metallic");
    } else {
        f.color = {0.78f, 0.6f, 0.42f, 1.0f};
    }
    return f;
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

PieceExport::Result PieceExport::Save(const engine::GameObject& piece, const engine::Material* inner,
                                      const engine::Material* outer, const std::string& album,
                                      const std::string& name) {
    Result r;
    const auto* filter = piece.GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    if (!mesh || mesh->vertexCount() == 0) {
        engine::Debug::Log("showCase: no piece to export");
        return r;
    }
    const std::vector<std::string> groups{"cut", "surface"};
    // The three files go as one (all or none); the model names the material library by the stem they
    // are really stored under.
    const auto files = [&](const std::string& stem) {
        return std::vector<std::vector<std::uint8_t>>{
            lathe::SolidExport::Stl(*mesh), Bytes(lathe::SolidExport::Obj(*mesh, groups, stem + ".mtl")),
            Bytes(lathe::SolidExport::Mtl({FinishOf("cut", inner), FinishOf("surface", outer)}))};
    };
    std::string stem;
    if (GallerySaver::SaveFilesToGallery(album, name, {".stl", ".obj", ".mtl"}, files, &stem) !=
        GalleryPermission::Granted) {
        engine::Debug::Log("showCase: the 3D model of the piece could not be saved");
        return r;
    }
    r.stl = stem + ".stl";
    r.obj = stem + ".obj";
    r.mtl = stem + ".mtl";
    engine::Debug::Log("showCase: exported " + r.stl + ", " + r.obj + " and " + r.mtl);
    r.ok = true;
    return r;
}

}  // namespace screens
