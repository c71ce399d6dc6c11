// The workpiece's solid of revolution: vertex and triangle layout, the two materials' bands, hard
// edges, faces pointing out of the solid, and the displayed piece on the workpiece object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Outward.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "lathe/Wood.h"
#include "support/FrameStepper.h"

namespace {

using lathe::Contour;
using lathe::Wood;

const Contour kBlank{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}};
const Contour kNotch{{-2, 0},        {-2, -1},    {-0.25f, -1}, {-0.25f, -0.5f},
                     {0.25f, -0.5f}, {0.25f, -1}, {2, -1},      {2, 0}};
const Contour kDoubleCone{{-2, 0}, {0, -1}, {2, 0}};

std::array<int, 3> Triangle(const std::vector<int>& list, std::size_t t) {
    return {list[3 * t], list[3 * t + 1], list[3 * t + 2]};
}

struct Built {
    engine::Mesh mesh;
    std::vector<engine::Vector3> vertices;
    std::vector<int> sub0, sub1;
};

Built Build(const Contour& profile, lathe::Vector2 size = {2, 1}) {
    Wood wood;
    wood.Size = size;
    Built b;
    wood.getMesh3D(profile, b.mesh);
    b.vertices = wood.vertices;
    b.sub0 = wood.triangles;
    b.sub1 = wood.trianglesTOP;
    return b;
}

TEST(WoodMesh, BlankHasTwoCopiedRingsAndItsFirstAndLastTriangles) {
    const Built b = Build(kBlank);
    ASSERT_EQ(b.vertices.size(), 74u);
    ASSERT_EQ(b.sub0.size() / 3, 36u);  // both end faces
    ASSERT_EQ(b.sub1.size() / 3, 36u);  // the untouched cylinder
    EXPECT_EQ(Triangle(b.sub0, 0), (std::array<int, 3>{0, 3, 2}));
    EXPECT_EQ(Triangle(b.sub0, 1), (std::array<int, 3>{0, 4, 3}));
    EXPECT_EQ(Triangle(b.sub0, 17), (std::array<int, 3>{0, 2, 19}));
    EXPECT_EQ(Triangle(b.sub0, 35), (std::array<int, 3>{1, 73, 56}));
    // The band's first triangles: (C_1, P_0, P_1), (C_1, C_0, P_0) with P the copied left ring.
    EXPECT_EQ(Triangle(b.sub1, 0), (std::array<int, 3>{39, 20, 21}));
    EXPECT_EQ(Triangle(b.sub1, 1), (std::array<int, 3>{39, 38, 20}));

    // The centres, then rings turned by 20 degrees about x; copies repeat their ring exactly.
    EXPECT_EQ(b.vertices[0], (engine::Vector3{-2, 0, 0}));
    EXPECT_EQ(b.vertices[1], (engine::Vector3{2, 0, 0}));
    for (int j = 0; j < 18; ++j) {
        const double a = 20.0 * j * M_PI / 180.0;
        const engine::Vector3 v = b.vertices[static_cast<std::size_t>(2 + j)];
        EXPECT_EQ(v.x, -2.0f);
        EXPECT_EQ(v.y, -static_cast<float>(std::cos(a))) << j;
        EXPECT_EQ(v.z, -static_cast<float>(std::sin(a))) << j;
        EXPECT_EQ(b.vertices[static_cast<std::size_t>(20 + j)], v);
        EXPECT_EQ(b.vertices[static_cast<std::size_t>(56 + j)], b.vertices[static_cast<std::size_t>(38 + j)]);
    }

    // The mesh holds the buffers: two sub-meshes and one recomputed normal per vertex.
    ASSERT_EQ(b.mesh.subMeshCount(), 2);
    EXPECT_EQ(b.mesh.vertices(), b.vertices);
    EXPECT_EQ(b.mesh.GetTriangles(0), b.sub0);
    EXPECT_EQ(b.mesh.GetTriangles(1), b.sub1);
    ASSERT_EQ(b.mesh.normals().size(), 74u);
    EXPECT_NEAR(b.mesh.normals()[0].x, -1.0f, 1e-5f);   // left centre: end face only
    EXPECT_NEAR(b.mesh.normals()[2].x, -1.0f, 1e-5f);   // left ring: end face only (hard edge)
    EXPECT_NEAR(b.mesh.normals()[20].y, -1.0f, 0.01f);  // its copy: the cylinder, radially out
    EXPECT_NEAR(b.mesh.normals()[20].x, 0.0f, 1e-5f);
}

struct CountCase {
    const char* name;
    Contour profile;
    std::size_t vertices, sub0, sub1;
};

TEST(WoodMesh, CountsAndMaterialBands) {
    const float thr = 1.0f / 100.0f - 1.0f;  // radius 0.99: still the untouched surface
    const std::vector<CountCase> cases = {
        {"notch, every corner 90 degrees", kNotch, 218, 144, 72},
        {"double cone, right face on a copy", kDoubleCone, 38, 36, 0},
        {"band at -0.98 is cut wood", {{-2, 0}, {-2, -0.98f}, {2, -0.98f}, {2, 0}}, 74, 72, 0},
        {"band at the 0.99 radius is surface", {{-2, 0}, {-2, thr}, {2, thr}, {2, 0}}, 74, 36, 36},
        {"one end of the band below it is cut", {{-2, 0}, {-2, -1}, {2, -0.98f}, {2, 0}}, 74, 72, 0},
        // 2 + 18 (s - 2 + h): the corners at (-1, -1) and (1, -1) are flat, no copies there.
        {"flat corners share rings",
         {{-2, 0}, {-2, -1}, {-1, -1}, {1, -1}, {2, -1}, {2, 0}},
         2 + 18 * 6,
         36,
         108},
        {"empty profile", {}, 0, 0, 0},
        {"one point", {{1, 0}}, 2, 0, 0},
        {"two points", {{-1, 0}, {1, 0}}, 2, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = Build(c.profile);
        EXPECT_EQ(b.vertices.size(), c.vertices);
        EXPECT_EQ(b.sub0.size() / 3, c.sub0);
        EXPECT_EQ(b.sub1.size() / 3, c.sub1);
        EXPECT_EQ(b.mesh.vertexCount(), static_cast<int>(c.vertices));
    }
    // The threshold follows the blank's radius.
    const Built big = Build({{-2, 0}, {-2, -2}, {2, -2}, {2, 0}}, {2, 2});
    EXPECT_EQ(big.sub1.size() / 3, 36u);
    const Built thin = Build({{-2, 0}, {-2, -1}, {2, -1}, {2, 0}}, {2, 2});
    EXPECT_EQ(thin.sub1.size() / 3, 0u);
}

TEST(WoodMesh, CornersOf135DegreesOrLessAreHardEdges) {
    // The corner at (-1, -1) between the directions (-1, 0) and (cos t, -sin t) measures 180 - t.
    auto corner = [](double t) {
        const double r = t * M_PI / 180.0;
        return Contour{{-2, 0},  {-2, -1},
                       {-1, -1}, {-1 + static_cast<float>(std::cos(r)), -1 - static_cast<float>(std::sin(r))},
                       {2, -2},  {2, 0}};
    };
    // (-1, 0) and (1, -1) make exactly 135 degrees.
    const Contour exact{{-2, 0}, {-2, -1}, {-1, -1}, {0, -2}, {2, -2}, {2, 0}};
    // Rings: 4 of the profile; copies at (-2, -1) and the right end face; one at the 135 corner; the
    // corner at (0, -2) (also 135) gets one too.
    EXPECT_EQ(Build(exact).vertices.size(), 2u + 18u * (4 + 4));
    const std::size_t at136 = Build(corner(44.0)).vertices.size();
    const std::size_t at134 = Build(corner(46.0)).vertices.size();
    EXPECT_EQ(at134, at136 + 18u);
}

TEST(WoodMesh, EveryTriangleFacesOutAndTheSolidIsClosed) {
    // The blank, its notch, a cone, and profiles left by real cuts (a parting cut and a pointed tip).
    std::vector<std::pair<std::string, Contour>> profiles = {
        {"blank", kBlank}, {"notch", kNotch}, {"double cone", kDoubleCone}};
    struct CutCase {
        std::string name;
        Contour chisel;
    };
    const std::vector<CutCase> cuts = {
        {"parting", {{0.9f, -3}, {0.9f, 0.5f}, {1.1f, 0.5f}, {1.1f, -3}}},
        {"pointed", {{0.8f, -3}, {0.8f, -1.2f}, {1, 0}, {1.2f, -1.2f}, {1.2f, -3}}},
        {"round nose",
         {{-0.6f, -3}, {-0.6f, -0.9f}, {-0.5f, -0.7f}, {-0.3f, -0.6f}, {-0.1f, -0.7f}, {0, -0.9f}, {0, -3}}},
        {"undercut", {{-0.25f, -3}, {-0.75f, -0.5f}, {-0.25f, -0.5f}, {0.25f, -3}}},
    };
    for (const CutCase& c : cuts) {
        lathe::WoodProfile wood;
        wood.ContourWoodReset();
        Contour chisel = c.chisel;
        ASSERT_TRUE(wood.CutCycle(chisel)) << c.name;
        profiles.emplace_back(c.name, wood.contour);
        for (std::size_t k = 0; k < wood.contour_DEL.size(); ++k) {
            profiles.emplace_back(c.name + " piece " + std::to_string(k), wood.contour_DEL[k]);
        }
    }
    for (const auto& [name, profile] : profiles) {
        SCOPED_TRACE(name);
        const Built b = Build(profile);
        ASSERT_FALSE(b.sub0.empty());
        // Only both sub-meshes together close the solid.
        std::vector<int> all = b.sub0;
        all.insert(all.end(), b.sub1.begin(), b.sub1.end());
        EXPECT_EQ(lathe_mesh_test::InwardTriangles(b.vertices, all), std::vector<int>{});
        EXPECT_EQ(lathe_mesh_test::UnpairedEdges(b.vertices, all), 0);
    }
}

TEST(WoodMesh, ReusedBuffersStartAfreshForEveryMesh) {
    Wood wood;
    engine::Mesh first, second;
    wood.getMesh3D(kNotch, first);
    wood.getMesh3D(kBlank, second);
    EXPECT_EQ(wood.vertices.size(), 74u);
    EXPECT_EQ(second.vertexCount(), 74u);
    EXPECT_EQ(first.vertexCount(), 218);  // an earlier mesh keeps what it was given
    wood.getMesh3D({}, second);
    EXPECT_EQ(second.vertexCount(), 0);
    EXPECT_TRUE(second.GetTriangles(0).empty());
}

// The displayed piece on a workpiece made from a template, as a scene builder makes it.
class WoodDisplay : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::shared_ptr<engine::Material> in = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> out = std::make_shared<engine::Material>();

    Wood* MakeWood(bool withStrayChild) {
        auto blank = engine::GameObject::CreateTemplate("Wood");
        Wood* w = blank->AddComponent<Wood>();
        w->MaterialIn = in;
        w->MaterialOut = out;
        if (withStrayChild) {
            engine::GameObject::Create("placeholder", blank->transform());
        }
        engine::GameObject* live = engine::GameObject::Instantiate(*blank, engine::Vector3{0.5f, 1, 0},
                                                                   engine::Quaternion::identity());
        test_support::FrameStepper(runtime).Step();
        return live->GetComponent<Wood>();
    }
};

TEST_F(WoodDisplay, OneSpinningChildCarriesTheMeshAndBothMaterials) {
    Wood* wood = MakeWood(true);
    ASSERT_NE(wood, nullptr);
    ASSERT_EQ(wood->transform()->childCount(), 1);  // the placeholder gave way
    engine::GameObject* shown = wood->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(wood->piece(), shown);
    EXPECT_EQ(shown->transform()->localPosition, engine::Vector3::zero());
    auto* filter = shown->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), wood->mesh);
    EXPECT_EQ(wood->mesh->vertexCount(), 74);
    auto* renderer = shown->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], in);
    EXPECT_EQ(renderer->sharedMaterials()[1], out);
    auto* body = shown->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 100.0f);
    auto* hinge = shown->GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_TRUE(hinge->useMotor);
    EXPECT_EQ(hinge->motor.force, 100.0f);
    EXPECT_EQ(hinge->motor.targetVelocity, 500.0f);
    EXPECT_FALSE(hinge->motor.freeSpin);
    EXPECT_EQ(hinge->axis, (engine::Vector3{1, 0, 0}));
    EXPECT_EQ(hinge->anchor, engine::Vector3::zero());

    test_support::FrameStepper(runtime).Frames(120);
    EXPECT_GT(hinge->velocity(), 100.0f);  // spinning up about the lathe axis
    EXPECT_NEAR(shown->transform()->position().y, 1.0f, 1e-4f);
}

TEST_F(WoodDisplay, RebuildKeepsThePieceAndReplacesItsMeshInPlace) {
    Wood* wood = MakeWood(false);
    ASSERT_NE(wood, nullptr);
    engine::GameObject* shown = wood->piece();
    const std::shared_ptr<engine::Mesh> mesh = wood->mesh;
    wood->contour = kNotch;
    wood->RebuildDisplay();
    EXPECT_EQ(wood->piece(), shown);
    EXPECT_EQ(wood->mesh, mesh);
    EXPECT_EQ(wood->transform()->childCount(), 1);
    EXPECT_EQ(mesh->vertexCount(), 218);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 72u * 3);
    wood->contour.clear();  // everything cut away: the piece shows nothing
    wood->RebuildDisplay();
    EXPECT_EQ(mesh->vertexCount(), 0);
}

TEST_F(WoodDisplay, SceneDumpShowsTheProfile) {
    Wood* wood = MakeWood(false);
    ASSERT_NE(wood, nullptr);
    nlohmann::json entry;
    wood->Report(entry);
    EXPECT_EQ(entry["contour"], nlohmann::json::parse("[[-2, 0], [-2, -1], [2, -1], [2, 0]]"));
}

TEST_F(WoodDisplay, ACopiedWorkpieceRefersToItsOwnPiece) {
    Wood* wood = MakeWood(false);
    ASSERT_NE(wood, nullptr);
    engine::GameObject* copy = engine::GameObject::Instantiate(*wood->gameObject());
    Wood* copied = copy->GetComponent<Wood>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->piece(), nullptr);
    EXPECT_NE(copied->piece(), wood->piece());
    EXPECT_EQ(copied->piece()->transform()->parent(), copy->transform());
}

}  // namespace
