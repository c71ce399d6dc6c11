#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Vector3.h"
#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace lathe {

// The chisel: a rectangular body with a tip outline on top, standing below the workpiece with its
// tip pointing up (+y) toward the lathe axis, x along the axis. At creation it makes its blade mesh
// (a bevelled plate), instantiates its handle and measures the height of its tip; on request it
// gives its cutting outline in world coordinates (clockwise), which the workpiece subtracts from its
// profile. Local coordinates are relative to the chisel object's origin; the object's rotation and
// scale never apply to them.
class Cutter : public engine::Behaviour {
    ENGINE_COMPONENT(Cutter)

public:
    // Visual part of the chisel (the handle), instantiated once at creation, turned half round.
    std::shared_ptr<engine::GameObject> chiselPrefab;
    // Material of the blade mesh.
    std::shared_ptr<engine::Material> MaterialChisel;
    // Tip outline in local coordinates, from left to right, above the body's top edge.
    Contour contour;
    // Size.x is half the body's width, Size.y its height.
    Vector2 Size{0.5f, 2.0f};
    // Height of the highest outline point above the chisel's origin; set at creation.
    float maxY = 0.0f;
    // Corners of this many degrees or fewer get a hard edge on the bevel.
    float minAngle = 130.0f;

    Contour c_tmp;                       // body outline: top right, bottom right, bottom left, top left
    Contour all_contour;                 // cutting outline in world coordinates
    Contour contourMin3D;                // inset tip outline of the back face, one point per tip point
    std::vector<float> angle3D;          // corner angle in degrees at each tip point
    std::shared_ptr<engine::Mesh> mesh;  // the blade mesh, made by the first build
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;

    // Refills c_tmp with the four body corners and returns it. The list is the chisel's own: the
    // next call replaces its content.
    Contour& GetBottomCutter();
    // Refills all_contour with the cutting outline at the chisel's current world position and
    // returns it (clockwise: up the body's left side, along the tip, down the right side). The list
    // is the chisel's own: the next call replaces its content.
    Contour& GetAllContour();
    // How high the chisel's origin may rise below the axis: maxY - 0.02.
    float GetMaxY() const;

    // Creation: the cutting outline, the handle, the blade mesh, maxY.
    void Awake() override;

    // The scene dump shows the reach and the last cutting outline handed out.
    void Report(nlohmann::json& entry) const override;

private:
    void Build3D();
    void Inset();
    // Appends the triangle (id0, id2, id1).
    void MakeMesh(int id0, int id1, int id2);
    // Appends the quad as (id0, id2, id1) and (id0, id3, id2).
    void MakeMesh(int id0, int id1, int id2, int id3);
};

}  // namespace lathe
