#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "lathe/Contour.h"
#include "lathe/WoodProfile.h"

namespace lathe {

// The workpiece on the carving screen. The profile and its cut come from WoodProfile (so `contour`,
// `Size`, `all_contour`, `contour_DEL`, `_cut` ... read as members of the workpiece); this behaviour
// adds the displayed piece, a child object that shows the profile as a solid of revolution, spins
// on a motorised hinge and carries two materials (slot 0 cut wood and end faces, slot 1 the untouched
// surface), and the cut cycle that the chisel control runs every physics step.
//
// Files: Wood.cpp (display rebuild, scene dump), WoodMesh.cpp (the solid of revolution),
// WoodCutCycle.cpp (creation, the cut cycle, severed pieces and the chisel sounds).
class Wood : public engine::Behaviour, public WoodProfile {
    ENGINE_COMPONENT(Wood)

public:
    // --- Display ---

    // Material of the cut wood and of the end faces (sub-mesh 0).
    std::shared_ptr<engine::Material> MaterialIn;
    // Material of the untouched outer surface (sub-mesh 1).
    std::shared_ptr<engine::Material> MaterialOut;

    // Buffers of the mesh being built, reused (cleared) by every getMesh3D.
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;     // sub-mesh 0, three indices per triangle
    std::vector<int> trianglesTOP;  // sub-mesh 1, three indices per triangle

    // The displayed piece's mesh, made by the first display rebuild (shared with its mesh holder).
    std::shared_ptr<engine::Mesh> mesh;

    // The displayed piece (the workpiece's only child after the first display rebuild), or null.
    engine::GameObject* piece() const;

    // Builds the displayed piece on first use (child object with mesh holder, renderer with
    // [MaterialIn, MaterialOut], rigid body of mass 100, hinge with its motor on: force 100, target
    // 500, free spin off), then rebuilds its mesh from `contour`.
    void RebuildDisplay();

    // Replaces the content of `mm` with the solid of revolution of the local profile `lv2` (Revolve,
    // the lathe's one revolve): vertex 0 and 1 the end face centres, then rings of 18 vertices, a ring
    // copied again at every corner of 135 degrees or less (hard edge). Sub-mesh 0 holds the end faces
    // and the cut bands, sub-mesh 1 the bands still on the blank's surface (radius at least 0.99
    // Size.y). Normals recomputed.
    void getMesh3D(const Contour& lv2, engine::Mesh& mm);

    // Appends the triangle (id0, id2, id1) to trianglesTOP if isTOP, else to triangles.
    void MakeMesh(int id0, int id1, int id2, bool isTOP);
    // Appends the quad as MakeMesh(id0, id1, id2) and MakeMesh(id0, id2, id3).
    void MakeMesh(int id0, int id1, int id2, int id3, bool isTOP);

    // --- Life on the carving screen ---

    // World height of the lathe bed's top, where severed pieces come to rest (none: they fall on).
    float bedTop = -1.0e30f;
    // The pieces' push, as a share of the pushes drawn for them.
    static constexpr float kPieceImpulseScale = 0.05f;

    // True while the chisel sounds have been started by this workpiece and not yet stopped.
    bool playSound = false;

    // At creation: the blank, its world copy, then Create3D. The piece starts spinning.
    void Awake() override;

    // One cut cycle with the chisel outline (world coordinates, clockwise). True when wood was
    // removed: the display is rebuilt, severed pieces fly off, the cutting sound starts; a cycle
    // that removes nothing stops the cutting sound if it runs.
    bool CutContour(Contour& contour_cut);
    // Stops the cutting sound if this workpiece started it (a cycle that cut nothing, a let-go).
    void StopCutSound();

    // The display rebuild, then one falling object per piece in contour_DEL (burst effect, a push,
    // a spin and gravity, landing on the bed, destroyed after 3 seconds, piece-off sound).
    void Create3D();

    // The scene dump shows the current profile.
    void Report(nlohmann::json& entry) const override;
    // A copied workpiece refers to its own copy of the displayed piece.
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::GameObject> piece_;
};

}  // namespace lathe
