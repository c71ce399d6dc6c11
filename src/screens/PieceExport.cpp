/*
 * Builds one solid in millimetres from the piece, measures it and stores it as three files in a
 * single gallery call. Save lets Model make the mesh, then hands the saver a callback that encodes
 * the files, because the final stem is settled only while saving. The result is filled step by
 * step and ok comes last, so a failed save can still carry the measured sizes.
 */
#include "screens/PieceExport.h"

#include <algorithm>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/services/GallerySaver.h"
#include "lathe/Revolve.h"
#include "lathe/RevolvedSolid.h"
#include "lathe/SolidExport.h"

namespace screens {

using engine::services::GalleryPermission;
using engine::services::GallerySaver;

namespace {

// The wood's own colours, as the wood shaders paint an untinted (white) piece: fresh cut wood, and the
// darker weathered surface of the blank.
constexpr engine::Color kCutWood{0.8f, 0.6f, 0.4f, 1.0f};
constexpr engine::Color kSurfaceWood{0.6f, 0.42f, 0.27f, 1.0f};

// Without a material the finish keeps the wood colour and the struct's own defaults for metallic
// and smoothness.
lathe::SolidExport::Finish FinishOf(const char* name, const engine::Material* m, engine::Color wood) {
    lathe::SolidExport::Finish f;
    f.name = name;
    f.color = wood;
    if (m) {
        // The paint's colour; never painted (the untinted white the wood shaders colour), the wood's.
        const engine::Color c = m->color();
        // All three channels must be close to 1: a full yellow (1, 1, 0) counts as paint.
        const bool white = c.r > 0.999f && c.g > 0.999f && c.b > 0.999f;
        f.metallic = m->GetFloat("_Metallic");
        if (!white)
            f.color = c;
        f.smoothness = m->GetFloat("_Glossiness");
    }
    return f;
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

}  // namespace

void PieceExport::Model(const engine::GameObject& piece, const lathe::Contour& profile, lathe::Vector2 blank,
                        engine::Mesh& out) {
    // A half length of 2 gives 100 / 4 = 25 millimetres per unit. A length of zero or less is
    // taken as 1, which keeps the division valid.
    const float mm = kBlankMillimetres / (2.0f * (blank.x > 0.0f ? blank.x : 1.0f));
    std::vector<lathe::Vector3> v;
    std::vector<int> cut, top;
    std::vector<engine::Vector3> scaled;
    if (profile.size() >= 3) {
        // For a radius of 1 the second argument is -0.99, a hundredth of the radius short of the
        // blank's surface below the axis.
        lathe::Revolve::Build(profile, blank.y / 100.0f - blank.y, kSides, v, cut, top);
        for (const lathe::Vector3& p : v)
            scaled.push_back(engine::Vector3{p.x, p.y, p.z} * mm);
    } else if (const auto* filter = piece.GetComponent<engine::MeshFilter>();
               filter && filter->sharedMesh()) {
        // The vertices are used in the mesh's own space, so the object's zoom and rotation in the
        // scene do not reach the files.
        const engine::Mesh& shown = *filter->sharedMesh();
        for (const engine::Vector3& p : shown.vertices())
            scaled.push_back(p * mm);
        // Submesh 0 is the cut wood and submesh 1 the surface; further ones are left out, and a
        // mesh with one submesh leaves the surface empty.
        for (int s = 0; s < shown.subMeshCount() && s < 2; ++s)
            (s == 0 ? cut : top) = shown.GetTriangles(s);
    }
    // With neither a profile nor a mesh the lists are empty, which Save detects by the vertex
    // count.
    lathe::RevolvedSolid::Fill(out, scaled, cut, top);
}

PieceExport::Result PieceExport::Save(const engine::GameObject& piece, const lathe::Contour& profile,
                                      lathe::Vector2 blank, const engine::Material* inner,
                                      const engine::Material* outer, const std::string& album,
                                      const std::string& name) {
    Result r;
    engine::Mesh model;
    Model(piece, profile, blank, model);
    const engine::Mesh* mesh = &model;
    if (mesh->vertexCount() == 0) {
        engine::Debug::Log("showCase: no piece to export");
        return r;
    }
    const engine::Bounds b = mesh->bounds();
    r.lengthMm = b.size().x;
    r.diameterMm = std::max(b.size().y, b.size().z);
    // The order follows the cut and surface lists given to Fill, and the names must match those
    // passed to FinishOf below, so that each group finds its finish.
    const std::vector<std::string> groups{"cut", "surface"};
    // The three files go as one (all or none); the model names the material library by the stem they
    // are really stored under.
    const auto files = [&](const std::string& stem) {
        return std::vector<std::vector<std::uint8_t>>{
            lathe::SolidExport::Stl(*mesh), Bytes(lathe::SolidExport::Obj(*mesh, groups, stem + ".mtl")),
            Bytes(lathe::SolidExport::Mtl(
                {FinishOf("cut", inner, kCutWood), FinishOf("surface", outer, kSurfaceWood)}))};
    };
    std::string stem;
    // The callback refers to locals of this function and the stem is read straight after the call,
    // so the saver has to finish its work before returning.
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
