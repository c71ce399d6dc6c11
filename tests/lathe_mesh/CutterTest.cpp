// The chisel: cutting outline, reach, blade mesh layout and its faces, the handle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Outward.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "lathe/Cutter.h"
#include "lathe/Expantions.h"

namespace {

using lathe::Contour;
using lathe::Cutter;
using lathe::Vector2;

// A chisel made the way the game makes one: a template with a Cutter, instantiated into the scene.
class Chisel : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::shared_ptr<engine::Material> steel = std::make_shared<engine::Material>();
    std::shared_ptr<engine::GameObject> handle;

    Cutter* Make(const Contour& tip, Vector2 size = {0.5f, 2.0f}, engine::Vector3 at = {},
                 bool withHandle = false) {
        auto chisel = engine::GameObject::CreateTemplate("chisel");
        Cutter* c = chisel->AddComponent<Cutter>();
        c->contour = tip;
        c->Size = size;
        c->MaterialChisel = steel;
        if (withHandle) {
            handle = engine::GameObject::CreateTemplate("handle");
            c->chiselPrefab = handle;
        }
        engine::GameObject* live =
            engine::GameObject::Instantiate(*chisel, at, engine::Quaternion::identity());
        return live->GetComponent<Cutter>();
    }
};

std::array<int, 3> Triangle(const std::vector<int>& list, std::size_t t) {
    return {list[3 * t], list[3 * t + 1], list[3 * t + 2]};
}

void ExpectPoint(Vector2 p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-6f);
    EXPECT_NEAR(p.y, y, 1e-6f);
}

TEST_F(Chisel, SingleTipPoint) {
    Cutter* c = Make({{0, 3}});
    ASSERT_EQ(c->angle3D.size(), 1u);
    EXPECT_NEAR(c->angle3D[0], 2.0 * std::atan(0.5) * 180.0 / M_PI, 1e-4);
    ASSERT_EQ(c->contourMin3D.size(), 1u);
    ExpectPoint(c->contourMin3D[0], 0.0f, 2.75f);
    ASSERT_EQ(c->vertices.size(), 26u);
    ASSERT_EQ(c->triangles.size(), 16u * 3);
    EXPECT_EQ(Triangle(c->triangles, 0), (std::array<int, 3>{0, 2, 1}));
    EXPECT_EQ(Triangle(c->triangles, 1), (std::array<int, 3>{0, 3, 2}));
    EXPECT_EQ(Triangle(c->triangles, 2), (std::array<int, 3>{0, 4, 3}));  // B0, T0, B3
    // Both body corners (a little over 153 degrees) share the side faces' vertices (p = 9): the
    // left bevel quad starts on B3 and K_TL of the left side.
    EXPECT_EQ(Triangle(c->triangles, 9), (std::array<int, 3>{12, 18, 16}));
    EXPECT_EQ(Triangle(c->triangles, 10), (std::array<int, 3>{12, 17, 18}));
    // The apex is a hard edge: T0 and I0 again (19, 20) before the right corner, which shares the
    // right side's B0 (9) and K_TR (13).
    EXPECT_EQ(c->vertices[19], (engine::Vector3{0, 3, 0.05f}));
    EXPECT_EQ(c->vertices[20].z, -0.05f);
    EXPECT_EQ(Triangle(c->triangles, 11), (std::array<int, 3>{13, 19, 9}));
    EXPECT_EQ(Triangle(c->triangles, 12), (std::array<int, 3>{13, 20, 19}));
    // The back tip is one triangle: K_TL, I0, K_TR.
    EXPECT_EQ(Triangle(c->triangles, 15), (std::array<int, 3>{24, 25, 21}));
    // The mesh shows the buffers with the chisel's material.
    auto* filter = c->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), c->mesh);
    EXPECT_EQ(c->mesh->vertices(), c->vertices);
    EXPECT_EQ(c->mesh->GetTriangles(0), c->triangles);
    EXPECT_EQ(c->mesh->normals().size(), 26u);
    EXPECT_EQ(c->GetComponent<engine::MeshRenderer>()->sharedMaterial(), steel);
}

TEST_F(Chisel, FlatTipAndNoTip) {
    Cutter* flat = Make({{-0.5f, 2.5f}, {0.5f, 2.5f}});
    ASSERT_EQ(flat->angle3D.size(), 2u);
    EXPECT_NEAR(flat->angle3D[0], 90.0f, 1e-4f);
    EXPECT_NEAR(flat->angle3D[1], 90.0f, 1e-4f);
    const float d = 0.25f * std::sqrt(0.5f);
    ExpectPoint(flat->contourMin3D[0], -0.5f + d, 2.5f - d);
    ExpectPoint(flat->contourMin3D[1], 0.5f - d, 2.5f - d);
    EXPECT_EQ(flat->vertices.size(), 32u);
    EXPECT_EQ(flat->triangles.size(), 20u * 3);

    Cutter* none = Make({});
    EXPECT_EQ(none->vertices.size(), 24u);
    EXPECT_EQ(none->triangles.size(), 12u * 3);
    EXPECT_EQ(none->GetAllContour().size(), 4u);
    EXPECT_FLOAT_EQ(none->maxY, 2.0f);
}

TEST_F(Chisel, ReachIsTheTipHeightLessTwoHundredths) {
    for (const engine::Vector3 at : {engine::Vector3{}, engine::Vector3{0.3f, -3.2f, 0},
                                     engine::Vector3{-1, -2.3f, -1}, engine::Vector3{4, 7.5f, 2}}) {
        Cutter* c = Make({{0, 3}}, {0.5f, 2}, at);
        EXPECT_NEAR(c->maxY, 3.0f, 1e-6f);
        EXPECT_NEAR(c->GetMaxY(), 2.98f, 1e-6f);
    }
}

TEST_F(Chisel, OutlineFollowsThePositionNotTheRotation) {
    Cutter* c = Make({{-0.2f, 2.4f}, {0, 2.8f}, {0.2f, 2.4f}}, {0.5f, 2}, {1, -3, 0});
    Contour& outline = c->GetAllContour();
    const Contour expected{{0.5f, -3},    {0.5f, -1}, {0.8f, -0.6f}, {1, -0.2f},
                           {1.2f, -0.6f}, {1.5f, -1}, {1.5f, -3}};
    ASSERT_EQ(outline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectPoint(outline[i], expected[i].x, expected[i].y);
    }
    EXPECT_TRUE(lathe::Expantions::HasСlockwise(outline));

    c->transform()->localPosition = {1.5f, -2.5f, 0};
    c->transform()->localRotation = engine::Quaternion::Euler(0, 0, 90);
    nlohmann::json entry;
    c->Report(entry);  // the dump shows the reach and the outline last handed out
    EXPECT_FLOAT_EQ(entry["maxY"].get<float>(), 2.8f);
    ASSERT_EQ(entry["outline"].size(), expected.size());
    EXPECT_EQ(entry["outline"][3][1].get<float>(), outline[3].y);

    Contour& moved = c->GetAllContour();
    EXPECT_EQ(&moved, &outline);  // the chisel's own list, refilled
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ExpectPoint(moved[i], expected[i].x + 0.5f, expected[i].y + 0.5f);
    }
    // The body outline is refilled the same way: top right, bottom right, bottom left, top left.
    Contour& body = c->GetBottomCutter();
    EXPECT_EQ(body, (Contour{{0.5f, 2}, {0.5f, 0}, {-0.5f, 0}, {-0.5f, 2}}));
    EXPECT_EQ(&body, &c->c_tmp);
}

TEST_F(Chisel, OutlineStaysInBuiltOrderWhateverWayTheTipIsDrawn) {
    // A tip listed from right to left still leaves the bottom-left corner first and leftmost.
    Cutter* c = Make({{0.2f, 2.4f}, {-0.2f, 2.6f}});
    const Contour& outline = c->GetAllContour();
    EXPECT_EQ(outline.front(), (Vector2{-0.5f, 0}));
    EXPECT_EQ(outline[2], (Vector2{0.2f, 2.4f}));
    // A tip reaching left of the body makes the raw outline run the other way: it is reversed.
    Cutter* wide = Make({{0.3f, 2.5f}, {-0.9f, 2.2f}});
    const Contour& w = wide->GetAllContour();
    EXPECT_TRUE(lathe::Expantions::HasСlockwise(w));
    EXPECT_EQ(w.front(), (Vector2{0.5f, 0}));
}

TEST_F(Chisel, HandleIsAChildTurnedHalfRoundAtTheChiselsPosition) {
    Cutter* c = Make({{0, 3}}, {0.5f, 2}, {0.25f, -2.3f, -1}, true);
    ASSERT_EQ(c->transform()->childCount(), 1);
    engine::Transform* h = c->transform()->GetChild(0);
    EXPECT_EQ(h->gameObject()->name(), "handle(Clone)");
    const engine::Vector3 p = h->position();
    EXPECT_NEAR(p.x, 0.25f, 1e-6f);
    EXPECT_NEAR(p.y, -2.3f, 1e-6f);
    EXPECT_NEAR(p.z, -1.0f, 1e-6f);
    const engine::Vector3 up = h->up();
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, -1.0f, 1e-6f);  // 180 degrees about z
    EXPECT_NEAR(h->forward().z, 1.0f, 1e-6f);
}

// Triangles of the blade that face into it. The ray test sees faces whose orientation disagrees with
// the closed surface; a front or back triangle that faces the wrong way while another one covers it
// (so that the surface still closes) shows by its normal alone: the front looks along +z, the back
// along -z.
std::vector<int> BackwardBladeTriangles(const Cutter& c) {
    std::vector<int> bad = lathe_mesh_test::InwardTriangles(c.vertices, c.triangles);
    for (std::size_t t = 0; t * 3 < c.triangles.size(); ++t) {
        const engine::Vector3 a = c.vertices[static_cast<std::size_t>(c.triangles[3 * t])];
        const engine::Vector3 b = c.vertices[static_cast<std::size_t>(c.triangles[3 * t + 1])];
        const engine::Vector3 d = c.vertices[static_cast<std::size_t>(c.triangles[3 * t + 2])];
        const float nz = engine::Vector3::Cross(b - a, d - a).z;
        const bool front = a.z > 0 && b.z > 0 && d.z > 0;
        const bool back = a.z < 0 && b.z < 0 && d.z < 0;
        if ((front && nz < 0) || (back && nz > 0)) {
            bad.push_back(static_cast<int>(t));
        }
    }
    std::sort(bad.begin(), bad.end());
    bad.erase(std::unique(bad.begin(), bad.end()), bad.end());
    return bad;
}

struct TipShape {
    std::string name;
    Contour tip;
    Vector2 size{0.5f, 2.0f};
};

std::vector<TipShape> TipShapes() {
    return {
        {"no tip", {}},
        {"single point", {{0, 3}}},
        {"flat", {{-0.5f, 2.5f}, {0.5f, 2.5f}}},
        {"spear", {{-0.45f, 2.15f}, {0, 3}, {0.45f, 2.15f}}},
        {"round nose",
         {{-0.45f, 2.2f},
          {-0.35f, 2.4f},
          {-0.2f, 2.52f},
          {0, 2.56f},
          {0.2f, 2.52f},
          {0.35f, 2.4f},
          {0.45f, 2.2f}}},
        {"skew", {{-0.5f, 2.1f}, {0.5f, 2.9f}}},
        {"parting", {{-0.09f, 2.36f}, {0, 2.42f}, {0.09f, 2.36f}}, {0.1f, 2.0f}},
    };
}

TEST_F(Chisel, EveryBladeTriangleFacesOut) {
    for (const TipShape& shape : TipShapes()) {
        SCOPED_TRACE(shape.name);
        Cutter* c = Make(shape.tip, shape.size);
        EXPECT_EQ(BackwardBladeTriangles(*c), std::vector<int>{});
    }
}

// The blade's index rules use a body corner as the foot of the first and the last tip point. Where
// the outline turns the other way between that corner and the next tip point (the first tip point
// lies right of the line from the top-left corner to the second one), the first front quad folds
// over: one half faces backwards, the other covers the notch outside the outline. The content
// keeps such shapes out; the facing test is what catches them.
TEST_F(Chisel, ConcaveOutlineAtABodyCornerGivesABackwardFrontQuad) {
    Cutter* c = Make({{-0.45f, 2.05f}, {0, 3}, {0.25f, 2.3f}});
    EXPECT_THAT(BackwardBladeTriangles(*c), ::testing::Contains(2));
}

// Every chisel the game ships passes the outward test.
TEST_F(Chisel, EveryShippedChiselFacesOut) {
    std::ifstream file(std::string(TURNERY_SOURCE_DIR) + "/assets/lathe/chisels.json");
    if (!file) {
        GTEST_SKIP() << "no assets/lathe/chisels.json yet";
    }
    const nlohmann::json doc = nlohmann::json::parse(file);
    const nlohmann::json& list = doc.is_array() ? doc : doc.at("chisels");
    ASSERT_FALSE(list.empty());
    for (const nlohmann::json& entry : list) {
        const std::string name = entry.value("name", std::string("?"));
        SCOPED_TRACE(name);
        Contour tip;
        for (const auto& p : entry.at("tip")) {
            tip.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
        }
        Vector2 size{0.5f, 2.0f};
        if (entry.contains("size")) {
            size = {entry["size"].at(0).get<float>(), entry["size"].at(1).get<float>()};
        }
        Cutter* c = Make(tip, size);
        EXPECT_EQ(BackwardBladeTriangles(*c), std::vector<int>{});
    }
}

}  // namespace
