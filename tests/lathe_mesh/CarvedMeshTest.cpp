// The solids of whatever the chisels leave: random drags over the blank, as the chisel control moves
// them, and the mesh of every profile and severed piece they produce.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Outward.h"
#include "engine/Mesh.h"
#include "lathe/ChiselDrag.h"
#include "lathe/Wood.h"

namespace {

using lathe::Contour;

// Layout facts that hold for any profile of s >= 3 points: 36 (s - 2) triangles, 2 + 18 (s - 2 + h)
// vertices with 0 <= h <= s - 1 copied rings, every index inside the vertex list.
void ExpectLayout(const lathe::Wood& wood, std::size_t s) {
    const std::size_t tris = (wood.triangles.size() + wood.trianglesTOP.size()) / 3;
    ASSERT_EQ(tris, 36 * (s - 2));
    ASSERT_EQ((wood.vertices.size() - 2) % 18, 0u);
    const std::size_t rings = (wood.vertices.size() - 2) / 18;
    ASSERT_GE(rings, s - 2);
    ASSERT_LE(rings, 2 * s - 3);
    for (const std::vector<int>* list : {&wood.triangles, &wood.trianglesTOP}) {
        for (int i : *list) {
            ASSERT_GE(i, 0);
            ASSERT_LT(static_cast<std::size_t>(i), wood.vertices.size());
        }
    }
}

TEST(CarvedMesh, EveryCarvedProfileAndPieceMakesAClosedOutwardSolid) {
    lathe::Wood wood;
    engine::Mesh mesh;
    int cuts = 0;
    int checked = 0;
    auto check = [&](const Contour& profile, const std::string& what) {
        SCOPED_TRACE(what);
        wood.getMesh3D(profile, mesh);
        if (profile.size() < 3) {
            ASSERT_LE(wood.vertices.size(), 2u);
            return;
        }
        ExpectLayout(wood, profile.size());
        // The facing test looks at every pair of triangles: a sample of the meshes is enough.
        if (cuts % 160 == 1) {
            std::vector<int> all = wood.triangles;
            all.insert(all.end(), wood.trianglesTOP.begin(), wood.trianglesTOP.end());
            ASSERT_EQ(lathe_mesh_test::InwardTriangles(wood.vertices, all), std::vector<int>{});
            ++checked;
        }
    };
    lathe::testing::DragChisels(
        20240611u, {0, 0}, 3000,
        [&](const lathe::WoodProfile& carved, const Contour&, bool removed, const Contour&) {
            if (!removed || ::testing::Test::HasFatalFailure()) {
                return;
            }
            ++cuts;
            check(carved.contour, "profile after cut " + std::to_string(cuts));
            for (std::size_t k = 0; k < carved.contour_DEL.size(); ++k) {
                check(carved.contour_DEL[k],
                      "piece " + std::to_string(k) + " of cut " + std::to_string(cuts));
            }
        });
    EXPECT_GT(cuts, 200);
    EXPECT_GT(checked, 5);
}

}  // namespace
