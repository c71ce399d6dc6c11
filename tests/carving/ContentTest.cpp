// The lathe's content: the shipped chisel list (every chisel readable, recognisable, with its clip and
// a blade whose every face looks outward), damaged lists, and the carving screen's view at phone and
// desktop window sizes.

#include <array>
#include <cmath>
#include <set>

#include "CarvingFixture.h"
#include "engine/CameraFit.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "lathe/ChiselList.h"
#include "scenes/GameScene.h"
#include "support/LenientFaults.h"

namespace {

using carving_testing::CarvingTest;
using engine::Vector3;
using lathe::ChiselList;

class Content : public CarvingTest {
protected:
    void SetUp() override {
        CarvingTest::SetUp();
        engine::Application::SetContentRoots(
            {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
    }
    void TearDown() override {
        engine::Application::SetContentRoots({});
        engine::Screen::Set(540, 960);
        CarvingTest::TearDown();
    }
};

// Whether the ray from `o` along `d` crosses triangle (a, b, c) (Moller-Trumbore, in double).
bool Crosses(const std::array<double, 3>& o, const std::array<double, 3>& d, Vector3 a, Vector3 b,
             Vector3 c) {
    const std::array<double, 3> e1{b.x - a.x, b.y - a.y, b.z - a.z}, e2{c.x - a.x, c.y - a.y, c.z - a.z};
    const std::array<double, 3> p{d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                                  d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-15)
        return false;
    const std::array<double, 3> t{o[0] - a.x, o[1] - a.y, o[2] - a.z};
    const double u = (t[0] * p[0] + t[1] * p[1] + t[2] * p[2]) / det;
    if (u < 0.0 || u > 1.0)
        return false;
    const std::array<double, 3> q{t[1] * e1[2] - t[2] * e1[1], t[2] * e1[0] - t[0] * e1[2],
                                  t[0] * e1[1] - t[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
    if (v < 0.0 || u + v > 1.0)
        return false;
    return (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det > 0.0;
}

// Inside a closed outline (even-odd rule).
bool InsideOutline(const lathe::Contour& poly, lathe::Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const lathe::Vector2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

// Inside a closed mesh: an odd number of crossings along a skew ray.
bool Inside(const engine::Mesh& m, const std::array<double, 3>& o) {
    const std::array<double, 3> d{0.5773, 0.6123, 0.5402};
    const auto& v = m.vertices();
    const std::vector<int> t = m.triangles();
    int n = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        n += Crosses(o, d, v[t[i]], v[t[i + 1]], v[t[i + 2]]) ? 1 : 0;
    return n % 2 == 1;
}

// Triangles whose normal does not point out: the point just behind the face is not inside, or the
// point just in front of it is. Degenerate triangles are skipped.
int InwardFaces(const engine::Mesh& m) {
    const auto& v = m.vertices();
    const std::vector<int> t = m.triangles();
    int bad = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        const Vector3 n = Vector3::Cross(b - a, c - a);
        const float len = n.magnitude();
        if (len < 1e-9f)
            continue;
        const Vector3 u = n / len, g = (a + b + c) / 3.0f;
        const double eps = 1e-4;
        const std::array<double, 3> front{g.x + eps * u.x, g.y + eps * u.y, g.z + eps * u.z};
        const std::array<double, 3> back{g.x - eps * u.x, g.y - eps * u.y, g.z - eps * u.z};
        if (Inside(m, front) || !Inside(m, back))
            ++bad;
    }
    return bad;
}

TEST_F(Content, ShippedChiselsAreTheTurnersToolsEachWithClipAndOutwardBlade) {
    ChiselList list;
    ASSERT_TRUE(ChiselList::Read(ChiselList::kDefaultPath, list));
    EXPECT_TRUE(log.empty()) << log.Texts().front();
    ASSERT_GE(list.chisels.size(), 6u);
    std::set<std::string> names;
    for (const auto& c : list.chisels)
        names.insert(c.name);
    for (const char* tool : {"Round nose scraper", "Spear point", "Square scraper", "Skew chisel",
                             "Parting tool", "Cove scraper"})
        EXPECT_EQ(names.count(tool), 1u) << tool;
    EXPECT_GT(list.blankSize.x, 0.0f);
    EXPECT_GT(list.blankSize.y, 0.0f);
    EXPECT_FALSE(list.chisels.front().locked) << "the chisel installed at the start is free";

    MakeRegistry(true);
    for (const auto& c : list.chisels) {
        SCOPED_TRACE(c.name);
        // Every chisel has its cutting clip.
        EXPECT_TRUE(engine::AudioClip::Load(c.clip)) << c.clip;
        // The tip runs left to right above the body's top edge, and the outline is convex at both body
        // corners (the blade's first and last front faces rely on it).
        ASSERT_FALSE(c.tip.empty());
        for (std::size_t i = 0; i < c.tip.size(); ++i) {
            EXPECT_GT(c.tip[i].y, c.size.y) << i;
            if (i > 0) {
                EXPECT_GT(c.tip[i].x, c.tip[i - 1].x) << i;
            }
        }
        EXPECT_GE(c.tip.front().x, -c.size.x);
        EXPECT_LE(c.tip.back().x, c.size.x);
        // The blade mesh: every face outward.
        engine::GameObject* chisel = engine::Instantiate(*scenes::GameScene::ChiselTemplate(c, nullptr));
        auto* cutter = chisel->GetComponent<lathe::Cutter>();
        ASSERT_TRUE(cutter->mesh);
        EXPECT_GT(cutter->mesh->triangles().size(), 0u);
        EXPECT_EQ(InwardFaces(*cutter->mesh), 0);
        // The bevel's back edge stays on the blade: an inset point outside the outline shows as a wing
        // sticking out of the steel.
        lathe::Contour outline{{-c.size.x, 0.0f}, {-c.size.x, c.size.y}};
        outline.insert(outline.end(), c.tip.begin(), c.tip.end());
        outline.push_back({c.size.x, c.size.y});
        outline.push_back({c.size.x, 0.0f});
        for (std::size_t i = 0; i < cutter->contourMin3D.size(); ++i)
            EXPECT_TRUE(InsideOutline(outline, cutter->contourMin3D[i]))
                << "inset point " << i << " at " << cutter->contourMin3D[i].x << ", "
                << cutter->contourMin3D[i].y;
        EXPECT_GT(cutter->GetMaxY(), c.size.y);
        engine::Object::DestroyImmediate(chisel);
    }
}

TEST_F(Content, DamagedListsSayWhyAndKeepAChiselToCutWith) {
    test_support::LenientFaults lenient;
    struct Case {
        const char* text;
        const char* why;
        std::size_t chisels;
    };
    const Case cases[] = {
        {"not json", "not a JSON object", 1},
        {R"({"chisels": {}})", "no \"chisels\" list", 1},
        {R"({"chisels": []})", "no chisels", 1},
        {R"({"chisels": [{"tip": [[0, 3]]}, {"tip": [[0, "high"]]}, {"size": [0, 2]}, 5]})",
         "chisel 1 \"tip\"", 1},
        {R"({"chisels": [{"color": [2, 0, 0]}, {"clip": 3}, {"locked": "yes"}, {"name": "Gouge"}]})",
         "chisel 0 \"color\"", 1},
        {R"({"blank": {"size": [-1, 1]}, "chisels": [{}]})", "blank \"size\"", 1},
        {R"({"materials": {"cut": {"glossiness": 4}}, "chisels": [{}, {}]})", "material \"cut\"", 2},
    };
    for (const Case& k : cases) {
        log.Clear();
        ChiselList list;
        EXPECT_FALSE(ChiselList::Parse(k.text, "chisels.json", list)) << k.text;
        ASSERT_FALSE(log.empty()) << k.text;
        EXPECT_NE(log.Texts().front().find("chisel list chisels.json: "), std::string::npos)
            << log.Texts().front();
        EXPECT_NE(log.Texts().front().find(k.why), std::string::npos) << log.Texts().front();
        EXPECT_EQ(list.chisels.size(), k.chisels) << k.text;
        EXPECT_GT(list.blankSize.x, 0.0f);
    }
    // A missing file gives the built-in chisel and blank.
    log.Clear();
    ChiselList list;
    EXPECT_FALSE(ChiselList::Read("lathe/none.json", list));
    ASSERT_EQ(list.chisels.size(), 1u);
    EXPECT_EQ(list.chisels.front().name, "Round nose scraper");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Content, BlankAndChiselStayInViewOnPhonesAndDesktops) {
    ChiselList list;
    ChiselList::Read(ChiselList::kDefaultPath, list);
    struct Size {
        int w, h;
    };
    engine::SceneManager::Register(scenes::GameScene::kName, [&list] { scenes::GameScene::Build(list); });
    ASSERT_TRUE(rt.LoadSceneNow(scenes::GameScene::kName));
    for (Size s : {Size{540, 960}, Size{720, 1280}, Size{1080, 2400}, Size{1280, 720}, Size{1920, 1080},
                   Size{1024, 768}, Size{800, 800}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::Screen::Set(s.w, s.h);
        Step();  // the camera fits itself to the window every frame
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        auto inView = [&](Vector3 p) {
            const Vector3 sp = cam->WorldToScreenPoint(p);
            return sp.x >= 0.0f && sp.x <= static_cast<float>(s.w) && sp.y >= 0.0f &&
                   sp.y <= static_cast<float>(s.h) && sp.z > 0.0f;
        };
        // The blank, whole: its outline at the axis and at full radius in front.
        const Vector3 c = list.blankPosition;
        const float sx = list.blankSize.x, sy = list.blankSize.y;
        for (Vector3 p : {Vector3{c.x - sx, c.y + sy, c.z - sy}, Vector3{c.x + sx, c.y + sy, c.z - sy},
                          Vector3{c.x - sx, c.y - sy, c.z - sy}, Vector3{c.x + sx, c.y - sy, c.z - sy}})
            EXPECT_TRUE(inView(p)) << p.x << ", " << p.y;
        // The installed chisel, blade and handle, at rest. A wide window shows the blank large, so
        // there the chisel at rest shows the top of its blade (the rest comes up with it as it cuts).
        const bool wide = static_cast<float>(s.w) / static_cast<float>(s.h) >= 1.2f;
        lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->cutter);
        int parts = 0;
        for (auto* r : control->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Bounds b = r->bounds();
            const bool blade = r->gameObject() == control->cutter->gameObject();
            if (!wide) {
                EXPECT_TRUE(inView(b.min()) && inView(b.max())) << r->gameObject()->path();
            } else if (blade) {
                EXPECT_TRUE(inView(b.max())) << r->gameObject()->path();
            }
            ++parts;
        }
        EXPECT_GE(parts, 3) << "blade, ferrule and grip";
    }
    audio::SoundManager::Instance->stopKnifeSounds();
}

}  // namespace
