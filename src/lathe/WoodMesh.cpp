// The solid of revolution of a workpiece profile: the mesh of the displayed piece and of every
// severed piece.
#include "lathe/Revolve.h"
#include "lathe/RevolvedSolid.h"
#include "lathe/Wood.h"

namespace lathe {

namespace {
constexpr int kRing = 18;  // vertices per ring
}  // namespace

void Wood::MakeMesh(int id0, int id1, int id2, bool isTOP) {
    std::vector<int>& out = isTOP ? trianglesTOP : triangles;
    out.push_back(id0);
    out.push_back(id2);
    out.push_back(id1);
}

void Wood::MakeMesh(int id0, int id1, int id2, int id3, bool isTOP) {
    MakeMesh(id0, id1, id2, isTOP);
    MakeMesh(id0, id2, id3, isTOP);
}

void Wood::getMesh3D(const Contour& lv2, engine::Mesh& mm) {
    Revolve::Build(lv2, Size.y / 100.0f - Size.y, kRing, vertices, triangles, trianglesTOP);
    RevolvedSolid::Fill(mm, vertices, triangles, trianglesTOP);
}

}  // namespace lathe
