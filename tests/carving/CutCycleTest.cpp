// The workpiece's cut cycle on the carving screen: the display follows every effective cut, the
// chisel sounds start once per run of effective cycles and stop once per run of empty ones, and a
// cut through the axis drops the severed piece tumbling onto the bed for 3 seconds with its burst and its
// crack.

#include <algorithm>
#include <cmath>

#include "CarvingFixture.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "lathe/FallingPiece.h"

namespace {

using carving_testing::CarvingTest;
using lathe::Contour;

// A rectangular chisel outline (clockwise) from x0 to x1, from far below up to `top`, shifted by `at`.
Contour Notch(float x0, float x1, float top, engine::Vector2 at = {}) {
    return {{x0 + at.x, -3.0f + at.y},
            {x0 + at.x, top + at.y},
            {x1 + at.x, top + at.y},
            {x1 + at.x, -3.0f + at.y}};
}

class CutCycle : public CarvingTest {
protected:
    void SetUp() override {
        CarvingTest::SetUp();
        MakeRegistry(true);
        sounds = MakeSounds(3);
        manager = MakeManager();
    }
    void TearDown() override {
        if (audio::SoundManager::Instance)
            audio::SoundManager::Instance->stopKnifeSounds();
        CarvingTest::TearDown();
    }
    bool Cut(lathe::Wood* wood, Contour c) { return wood->CutContour(c); }
    int plays() { return CountOn(Kind::Play, sounds->knifeSounds.get()); }
    int stops() { return CountOn(Kind::Stop, sounds->knifeSounds.get()); }

    audio::SoundManager* sounds = nullptr;
    screens::MyGameManager* manager = nullptr;
};

TEST_F(CutCycle, CreationShowsTheBlankSpinning) {
    lathe::Wood* wood = MakeWood({0.0f, 1.5f, 0.0f});
    EXPECT_EQ(wood->contour, (Contour{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}}));
    EXPECT_EQ(wood->all_contour, (Contour{{-2, 1.5f}, {-2, 0.5f}, {2, 0.5f}, {2, 1.5f}}));
    ASSERT_NE(wood->piece(), nullptr);
    EXPECT_EQ(wood->piece()->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 74);
    EXPECT_FALSE(wood->playSound);
}

TEST_F(CutCycle, SoundStartsOncePerRunOfCutsAndStopsOncePerRunOfEmptyCycles) {
    lathe::Wood* wood = MakeWood();
    manager->selectKnife = 1;
    // cut, cut, cut, empty, empty, cut, empty: the flag goes up twice and down twice.
    struct Cycle {
        Contour outline;
        bool removes;
    };
    const std::vector<Cycle> cycles = {
        {Notch(-1.5f, -1.2f, -0.6f), true}, {Notch(-1.1f, -0.8f, -0.6f), true},
        {Notch(-0.7f, -0.4f, -0.6f), true}, {Notch(0.5f, 0.7f, -1.5f), false},
        {Notch(0.5f, 0.7f, -1.0f), false},  {Notch(0.5f, 0.8f, -0.5f), true},
        {Notch(5.0f, 5.5f, -0.5f), false},
    };
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 0}, {1, 0}, {1, 1},
                                                       {1, 1}, {2, 1}, {2, 2}};
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        EXPECT_EQ(Cut(wood, cycles[i].outline), cycles[i].removes) << "cycle " << i;
        EXPECT_EQ(wood->playSound, cycles[i].removes) << "cycle " << i;
        EXPECT_EQ(std::make_pair(plays(), stops()), expected[i]) << "cycle " << i;
    }
    EXPECT_EQ(PlayedClips(sounds->knifeSounds.get()), (std::vector<std::string>{"cut1", "cut1"}));
}

TEST_F(CutCycle, ChiselNumberIsTheOneChosenWhenCuttingStarts) {
    lathe::Wood* wood = MakeWood();
    manager->selectKnife = 2;
    EXPECT_TRUE(Cut(wood, Notch(-1.0f, -0.8f, -0.6f)));
    manager->selectKnife = 0;  // a chisel change while the cut goes on changes nothing yet
    EXPECT_TRUE(Cut(wood, Notch(-0.7f, -0.5f, -0.6f)));
    EXPECT_EQ(PlayedClips(sounds->knifeSounds.get()), std::vector<std::string>{"cut2"});
    EXPECT_FALSE(Cut(wood, Notch(-0.7f, -0.5f, -2.0f)));
    EXPECT_TRUE(Cut(wood, Notch(0.2f, 0.4f, -0.6f)));
    EXPECT_EQ(PlayedClips(sounds->knifeSounds.get()), (std::vector<std::string>{"cut2", "cut0"}));
}

TEST_F(CutCycle, EffectiveCutRebuildsTheDisplayInPlace) {
    lathe::Wood* wood = MakeWood({1.0f, 2.0f, 0.0f});
    engine::GameObject* piece = wood->piece();
    const auto revision = wood->mesh->revision();
    EXPECT_TRUE(Cut(wood, Notch(-0.25f, 0.25f, -0.5f, {1.0f, 2.0f})));
    EXPECT_EQ(
        wood->contour,
        (Contour{
            {-2, 0}, {-2, -1}, {-0.25f, -1}, {-0.25f, -0.5f}, {0.25f, -0.5f}, {0.25f, -1}, {2, -1}, {2, 0}}));
    EXPECT_EQ(wood->piece(), piece) << "the same displayed piece";
    EXPECT_NE(wood->mesh->revision(), revision);
    EXPECT_EQ(wood->mesh->vertexCount(), 218);
    EXPECT_EQ(RootsNamed("Piece"), 0) << "a notch severs nothing";
}

TEST_F(CutCycle, PartingCutDropsThePieceTumblingOntoTheBedForThreeSeconds) {
    auto burst = engine::GameObject::CreateTemplate("Burst");
    burst->AddComponent<engine::ParticleSystem>();
    manager->explosionPrefab = burst;
    lathe::MoveCutter* control = MakeControl();
    control->transform()->set_position({1.0f, -2.0f, 0.0f});
    lathe::Wood* wood = MakeWood({0.0f, 0.5f, 0.0f});
    wood->bedTop = -2.0f;

    EXPECT_TRUE(Cut(wood, Notch(0.9f, 1.1f, 0.5f, {0.0f, 0.5f})));
    ASSERT_EQ(wood->contour.size(), 4u);
    EXPECT_NEAR(wood->contour[2].x, 0.9f, 1e-6f);
    EXPECT_EQ(wood->contour[3].y, 0.0f);
    ASSERT_EQ(RootsNamed("Piece"), 1);
    engine::GameObject* flying = nullptr;
    for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
        if (go->name() == "Piece")
            flying = go;
    ASSERT_NE(flying, nullptr);
    engine::Ref<engine::GameObject> flyingRef(flying);

    // It starts at the middle of the kept end (1.1 ... 2), looks like it, and is pushed and spun.
    EXPECT_LT(engine::Vector3::Distance(flying->transform()->position(), {1.55f, 0.5f, 0.0f}), 1e-6f);
    auto* renderer = flying->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], wood->MaterialIn);
    EXPECT_EQ(renderer->sharedMaterials()[1], wood->MaterialOut);
    // The end (1.1, 0), (1.1, -1), (2, -1), (2, 0) about its middle: 2 centres and 4 rings.
    const auto& mm = *flying->GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mm.vertexCount(), 74);
    EXPECT_FLOAT_EQ(mm.vertices()[0].x, -0.45f);
    auto* body = flying->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->mass, 100.0f);
    // The push (0, r b, (r + 1) b) scaled to the lathe, on mass 100: r in [-0.5, 0], b in 5000 ... 7999.
    const float k = lathe::Wood::kPieceImpulseScale / 100.0f;
    EXPECT_EQ(body->velocity.x, 0.0f);
    EXPECT_LE(body->velocity.y, 0.0f);
    EXPECT_GE(body->velocity.y, -4000.0f * k);
    EXPECT_GE(body->velocity.z, 2500.0f * k);
    EXPECT_LE(body->velocity.z, 7999.0f * k);
    EXPECT_GT(body->angularVelocity.magnitude(), 3.0f);

    // The burst where the chisel is, the crack and one vibration.
    ASSERT_EQ(RootsNamed("Burst(Clone)"), 1);
    for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
        if (go->name() == "Burst(Clone)") {
            EXPECT_LT(engine::Vector3::Distance(go->transform()->position(), {1.0f, 0.8f, -1.0f}), 1e-6f);
        }
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(PlayedClips(sounds->cuteSounds.get()), std::vector<std::string>{"crack"});

    // Its height over time: it falls faster and faster, lands on the bed (its middle one radius above
    // it), bounces no higher than it fell from, and lies there turning until it goes after 3 seconds.
    std::vector<float> heights;
    engine::Quaternion turned = flying->transform()->rotation();
    for (int i = 0; i < 28; ++i) {
        Run(0.1);
        heights.push_back(flying->transform()->position().y);
    }
    EXPECT_LT(heights[1] - heights[2], heights[2] - heights[3]) << "it speeds up as it falls";
    const float rest = -2.0f + 1.0f;
    EXPECT_NEAR(*std::min_element(heights.begin(), heights.end()), rest, 1e-4f);
    int firstLanding = 0;
    while (heights[static_cast<std::size_t>(firstLanding)] > rest + 1e-4f)
        ++firstLanding;
    EXPECT_GE(firstLanding, 3);  // 1.5 down from the axis: more than a quarter of a second
    EXPECT_LE(firstLanding, 8);
    for (std::size_t i = static_cast<std::size_t>(firstLanding); i < heights.size(); ++i)
        EXPECT_LT(heights[i], 0.0f) << "no bounce back up to the lathe";
    EXPECT_NEAR(heights.back(), rest, 1e-4f) << "at rest on the bed";
    EXPECT_GE(flying->GetComponent<lathe::FallingPiece>()->landings, 1);
    const engine::Quaternion now = flying->transform()->rotation();
    EXPECT_LT(std::fabs(turned.x * now.x + turned.y * now.y + turned.z * now.z + turned.w * now.w), 0.99f)
        << "it tumbled";
    EXPECT_TRUE(flyingRef);
    EXPECT_EQ(RootsNamed("Burst(Clone)"), 1);
    Run(0.22);
    EXPECT_FALSE(flyingRef);
    EXPECT_EQ(RootsNamed("Piece"), 0);
    EXPECT_EQ(RootsNamed("Burst(Clone)"), 0);
}

TEST_F(CutCycle, PushesStayInsideTheirRanges) {
    // Many pieces: each push is (0, r b, (r + 1) b) scaled, over mass 100, r in [-0.5, 0].
    lathe::Wood* wood = MakeWood();
    MakeControl();
    float lowest = 0.0f, highestZ = 0.0f;
    for (int i = 0; i < 40; ++i) {
        wood->ContourWoodReset();
        ASSERT_TRUE(Cut(wood, Notch(0.9f, 1.1f, 0.5f)));
        for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
            if (go->name() == "Piece") {
                const auto v = go->GetComponent<engine::Rigidbody>()->velocity *
                               (1.0f / lathe::Wood::kPieceImpulseScale);
                const float b = v.z - v.y;  // (r + 1) b - r b
                EXPECT_GE(b, 50.0f - 1e-3f);
                EXPECT_LE(b, 79.99f + 1e-3f);
                EXPECT_GE(-v.y / b, -1e-6f);
                EXPECT_LE(-v.y / b, 0.5f + 1e-6f);
                lowest = std::min(lowest, v.y);
                highestZ = std::max(highestZ, v.z);
                engine::Object::DestroyImmediate(go);
                break;
            }
    }
    EXPECT_LT(lowest, -5.0f) << "downward pushes happen";
    EXPECT_GT(highestZ, 60.0f);
}

// Cycles the walk refuses and the polygon difference cuts are cuts like any other: the display, the
// sound, the severed piece; a chisel over all the wood that is left takes it away at once.
TEST_F(CutCycle, CutsByTheDifferenceAreEffectiveCuts) {
    MakeControl();
    lathe::Wood* wood = MakeWood();
    // A parting chisel whose outline ends inside the piece (the walk needs its last point outside).
    Contour parting{{0.9f, 0.5f}, {1.1f, 0.5f}, {1.1f, -3}, {0.9f, -3}, {0.9f, -0.5f}};
    EXPECT_TRUE(Cut(wood, parting));
    EXPECT_EQ(wood->differenceCuts, 1u);
    EXPECT_TRUE(wood->playSound);
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(RootsNamed("Piece"), 1) << "the severed end flies";
    ASSERT_EQ(wood->contour.size(), 4u);
    EXPECT_EQ(wood->mesh->vertexCount(), 74);

    // The flat top over all the wood that is left: it goes to shavings, the piece is gone, the sound
    // goes on until the next cycle that cuts nothing.
    EXPECT_TRUE(Cut(wood, Notch(-2.5f, 1.0f, 0.0f)));
    EXPECT_EQ(wood->differenceCuts, 2u);
    EXPECT_TRUE(wood->contour.empty());
    EXPECT_EQ(wood->mesh->vertexCount(), 0);
    EXPECT_EQ(RootsNamed("Piece"), 1) << "nothing more flies";
    EXPECT_EQ(plays(), 1);
    EXPECT_FALSE(Cut(wood, Notch(-2.5f, 1.0f, 0.0f)));
    EXPECT_EQ(stops(), 1);
}

TEST_F(CutCycle, NothingLeftMeansEveryCycleIsEmpty) {
    lathe::Wood* wood = MakeWood();
    EXPECT_TRUE(Cut(wood, Notch(-0.3f, 0.3f, -0.5f)));
    EXPECT_TRUE(wood->playSound);
    // Everything cut away: the display is empty and no cycle cuts any more.
    wood->contour.clear();
    wood->Create3D();
    EXPECT_EQ(wood->mesh->vertexCount(), 0);
    EXPECT_FALSE(Cut(wood, Notch(-3.0f, 3.0f, 1.0f)));
    EXPECT_TRUE(wood->all_contour.empty());
    EXPECT_FALSE(wood->playSound) << "the empty cycle stops the sound";
    EXPECT_FALSE(Cut(wood, Notch(-0.3f, 0.3f, -0.5f)));
    EXPECT_EQ(stops(), 1);
    EXPECT_TRUE(wood->contour.empty());
}

}  // namespace
