#include <gtest/gtest.h>

#include "demo/BladeMesh.h"
#include "demo/DemoScene.h"
#include "engine/Mesh.h"
#include "lathe/RevolvedSolid.h"

namespace {

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

// For every triangle of a closed solid that is convex around `inside`: the winding normal and the
// recalculated vertex normals point away from the inside point.
void ExpectOutward(const Mesh& m, Vector3 inside, const char* what) {
    ASSERT_EQ(m.normals().size(), m.vertices().size()) << what;
    auto tris = m.triangles();
    ASSERT_FALSE(tris.empty()) << what;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        Vector3 a = m.vertices()[tris[t]], b = m.vertices()[tris[t + 1]], c = m.vertices()[tris[t + 2]];
        Vector3 mid = (a + b + c) / 3.0f;
        Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.sqrMagnitude() < 1e-12f)
            continue;
        EXPECT_GT(Vector3::Dot(n, mid - inside), 0.0f) << what << ": triangle " << t / 3;
    }
    for (std::size_t i = 0; i < m.vertices().size(); ++i)
        EXPECT_GE(Vector3::Dot(m.normals()[i], m.vertices()[i] - inside), -1e-4f) << what << ": vertex " << i;
}

TEST(RevolvedSolid, CylinderBlankFacesOutAndSplitsTheLooks) {
    Mesh m;
    lathe::RevolvedSolid::Build(m, {{-2, 0}, {-2, -1}, {2, -1}, {2, 0}}, 1.0f);
    // Two centres, the left ring and its copy, the right ring and its copy.
    EXPECT_EQ(m.vertexCount(), 74);
    EXPECT_EQ(m.GetTriangles(0).size(), 36u * 3u);  // end faces: cut wood
    EXPECT_EQ(m.GetTriangles(1).size(), 36u * 3u);  // the mantle: untouched surface
    // Each face of the cylinder is convex about points just inside it.
    for (int t = 0; t < 2; ++t) {
        Mesh face;
        face.SetVertices(m.vertices());
        face.SetTriangles(m.GetTriangles(t), 0);
        face.RecalculateNormals();
        ExpectOutward(face, {0, 0, 0}, t == 0 ? "end faces" : "mantle");
    }
    // Hard edges at the rims: the end face's normals are exactly along the axis.
    EXPECT_NEAR(m.normals()[0].x, -1.0f, 1e-6f);
    EXPECT_NEAR(m.normals()[1].x, 1.0f, 1e-6f);
}

TEST(RevolvedSolid, DemoSpindleIsClosedAndPointsOut) {
    Mesh m;
    auto profile = demo::DemoScene::SpindleProfile(1.0f);
    lathe::RevolvedSolid::Build(m, profile, demo::DemoScene::kBlankRadius);
    EXPECT_GT(m.vertexCount(), 1800);
    EXPECT_LT(m.vertexCount(), 2400);
    // Every ring vertex's normal points away from the axis or along it at the ends.
    for (std::size_t i = 2; i < m.vertices().size(); ++i) {
        Vector3 v = m.vertices()[i], n = m.normals()[i];
        Vector3 radial{0, v.y, v.z};
        EXPECT_GT(Vector3::Dot(n, radial) + std::abs(n.x) * 1.0f, 0.0f) << i;
    }
    // Closed: every edge is shared by exactly two triangles when duplicated rings are welded.
    std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
    auto key = [](Vector3 p) { return std::make_tuple(p.x, p.y, p.z); };
    auto tris = m.triangles();
    for (std::size_t t = 0; t < tris.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            auto a = key(m.vertices()[tris[t + e]]), b = key(m.vertices()[tris[t + (e + 1) % 3]]);
            edges[{std::min(a, b), std::max(a, b)}]++;
        }
    for (auto& [edge, count] : edges)
        EXPECT_EQ(count, 2);
}

TEST(BladeMesh, EveryFaceLooksOut) {
    Mesh m;
    demo::BladeMesh::Build(m, {{-0.2f, 0}, {0.2f, 0}, {0.2f, 1.7f}, {0, 1.9f}, {-0.2f, 1.8f}}, 0.1f, 0.06f);
    ExpectOutward(m, {0, 0.9f, 0}, "blade");
}

TEST(Mesh, RecalculateNormalsAveragesTheTrianglesThatShareAVertex) {
    // Two triangles sharing the edge 0-1: one in the floor (normal -z... by winding) and one standing up.
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 5}});
    m.SetTriangles({0, 2, 1, 0, 1, 3}, 0);
    m.RecalculateNormals();
    Vector3 n0 = Vector3::Cross(Vector3{0, 1, 0}, Vector3{1, 0, 0}).normalized();  // (0,0,-1)
    Vector3 n1 = Vector3::Cross(Vector3{1, 0, 0}, Vector3{0, 0, 1}).normalized();  // (0,-1,0)
    Vector3 shared = (n0 + n1).normalized();
    for (int i : {0, 1}) {
        EXPECT_NEAR(m.normals()[i].x, shared.x, 1e-6f);
        EXPECT_NEAR(m.normals()[i].y, shared.y, 1e-6f);
        EXPECT_NEAR(m.normals()[i].z, shared.z, 1e-6f);
    }
    EXPECT_EQ(m.normals()[2], n0);
    EXPECT_EQ(m.normals()[3], n1);
    // A big and a small triangle count the same: the average is of unit normals.
    Mesh w;
    w.SetVertices({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0.1f}});
    w.SetTriangles({0, 2, 1, 0, 1, 3}, 0);
    w.RecalculateNormals();
    EXPECT_NEAR(w.normals()[0].y, shared.y, 1e-6f);
    EXPECT_NEAR(w.normals()[0].z, shared.z, 1e-6f);
    // A vertex no triangle uses gets no direction.
    EXPECT_EQ(m.normals()[4], Vector3{});
}

TEST(Mesh, RefusesBrokenIndexListsAndKeepsItsData) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    auto rev = m.revision();
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}, 0));   // past the vertices
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));      // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}, 0));  // negative
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1));   // no such sub-mesh
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.revision(), rev);
    // Fewer vertices than the triangles need: those triangles go, nothing dangles.
    m.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(m.GetTriangles(0).empty());
    EXPECT_TRUE(m.GetTriangles(7).empty());
}

TEST(Mesh, ClearBoundsAndSubMeshes) {
    Mesh m;
    m.SetVertices({{-1, 2, 0}, {3, -2, 1}, {0, 0, -1}});
    EXPECT_EQ(m.bounds().min(), (Vector3{-1, -2, -1}));
    EXPECT_EQ(m.bounds().max(), (Vector3{3, 2, 1}));
    m.set_subMeshCount(2);
    m.SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_EQ(m.subMeshCount(), 1);
    EXPECT_TRUE(m.triangles().empty());
}

}  // namespace
