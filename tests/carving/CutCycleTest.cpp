// The workpiece's cut cycle on the carving screen: the display follows every effective cut, the
// chisel sounds start once per run of effective cycles and stop once per run of empty ones, and a
// cut through the axis sends the severed piece flying for 3 seconds with its burst and its crack.

#include <algorithm>

#include "CarvingFixture.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"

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
    wood->knifeSound = 1;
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
    wood->knifeSound = 2;
    EXPECT_TRUE(Cut(wood, Notch(-1.0f, -0.8f, -0.6f)));
    wood->knifeSound = 0;  // a chisel change while the cut goes on changes nothing yet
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

TEST_F(CutCycle, PartingCutSendsThePieceFlyingForThreeSeconds) {
    auto burst = engine::GameObject::CreateTemplate("Burst");
    burst->AddComponent<engine::ParticleSystem>();
    lathe::MoveCutter* control = MakeControl();
    control->transform()->set_position({1.0f, -2.0f, 0.0f});
    lathe::Wood* wood = MakeWood({0.0f, 0.5f, 0.0f});
    wood->explosionPrefab = burst;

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

    // Where it starts, what it looks like, how it is pushed.
    EXPECT_EQ(flying->transform()->position(), (engine::Vector3{0.0f, 0.5f, 0.0f}));
    auto* renderer = flying->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sharedMaterials()[0], wood->MaterialIn);
    EXPECT_EQ(renderer->sharedMaterials()[1], wood->MaterialOut);
    // The kept piece (1.1, 0), (1.1, -1), (2, -1), (2, 0): 2 centres and 4 rings, 36 + 36 + 36 triangles.
    const auto& mm = *flying->GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_EQ(mm.vertexCount(), 74);
    EXPECT_FLOAT_EQ(mm.vertices()[0].x, 1.1f);
    auto* body = flying->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->mass, 100.0f);
    // Impulse (0, r b, (r + 1) b) on mass 100, r in [-0.5, 0], b in 5000 ... 7999.
    EXPECT_EQ(body->velocity.x, 0.0f);
    EXPECT_LE(body->velocity.y, 0.0f);
    EXPECT_GE(body->velocity.y, -40.0f);
    EXPECT_GE(body->velocity.z, 25.0f);
    EXPECT_LE(body->velocity.z, 79.99f);

    // The burst where the chisel is, the crack and one vibration.
    ASSERT_EQ(RootsNamed("Burst(Clone)"), 1);
    for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
        if (go->name() == "Burst(Clone)") {
            EXPECT_LT(engine::Vector3::Distance(go->transform()->position(), {1.0f, 0.8f, -1.0f}), 1e-6f);
        }
    EXPECT_EQ(vibrations(), 1);
    EXPECT_EQ(PlayedClips(sounds->cuteSounds.get()), std::vector<std::string>{"crack"});

    // Flying without gravity, gone after 3 seconds with its burst.
    Run(1.0);
    EXPECT_TRUE(flyingRef);
    EXPECT_GT(flying->transform()->position().z, 20.0f);
    Run(1.9);
    EXPECT_TRUE(flyingRef);
    EXPECT_EQ(RootsNamed("Burst(Clone)"), 1);
    Run(0.12);
    EXPECT_FALSE(flyingRef);
    EXPECT_EQ(RootsNamed("Piece"), 0);
    EXPECT_EQ(RootsNamed("Burst(Clone)"), 0);
}

TEST_F(CutCycle, PushesStayInsideTheirRanges) {
    // Many pieces: each vertical push lies in [-40, 0] and the push along +z is (r + 1) b / 100.
    lathe::Wood* wood = MakeWood();
    MakeControl();
    float lowest = 0.0f, highestZ = 0.0f;
    for (int i = 0; i < 40; ++i) {
        wood->ContourWoodReset();
        ASSERT_TRUE(Cut(wood, Notch(0.9f, 1.1f, 0.5f)));
        for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
            if (go->name() == "Piece") {
                const auto v = go->GetComponent<engine::Rigidbody>()->velocity;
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
