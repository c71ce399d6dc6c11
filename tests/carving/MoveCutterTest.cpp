// The chisel control: it follows the pointer in the cutting plane at 10 units per second (1.5 after a
// step that removed wood), never higher than the chisel's reach, not while the pointer is over the
// interface or up, throws shavings in the chisel's colour, and installs chisels at the rest height.

#include <cmath>

#include "CarvingFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using carving_testing::CarvingTest;
using engine::Vector3;

// Each test drives the control one step at a time and reads back its position, its speed kMove and
// the workpiece's contour. A step is 0.02 s, so the chisel moves at most 0.2 units at speed 10 and
// 0.03 at speed 1.5; most distances and step counts below follow from these two numbers.
class ChiselControl : public CarvingTest {
protected:
    void SetUp() override {
        CarvingTest::SetUp();
        MakeRegistry(true);
        MakeSounds(3);
        MakeCamera();
    }
    // A test that ends or fails in the middle of a cut leaves the knife sounds running, so they
    // are stopped while the manager still exists, before the base class takes the scene down.
    void TearDown() override {
        if (audio::SoundManager::Instance)
            audio::SoundManager::Instance->stopKnifeSounds();
        CarvingTest::TearDown();
    }
    // The control with the default chisel (tip (0, 3): reach 2.98) and the workpiece at `woodAt`.
    lathe::MoveCutter* Build(Vector3 woodAt, std::shared_ptr<engine::GameObject> shavings = nullptr) {
        // The workpiece comes before the control, as in the creation test, where the control then
        // holds it in its wood field. UpdateCutter comes last because a control without a chisel
        // ignores the pointer.
        wood = MakeWood(woodAt);
        lathe::MoveCutter* c = MakeControl(std::move(shavings));
        c->UpdateCutter(*ChiselTemplate());
        return c;
    }
    void HoldStep(float x, float y) {
        Step([this, x, y] { HoldAt(x, y); });
    }
    static engine::Vector2 XY(const lathe::MoveCutter* c) {
        const Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }

    lathe::Wood* wood = nullptr;
};

TEST_F(ChiselControl, CreationPutsTheControlAtRestWithNoChisel) {
    wood = MakeWood();
    lathe::MoveCutter* c = MakeControl();
    EXPECT_EQ(lathe::MoveCutter::moveCutter.get(), c);
    EXPECT_EQ(c->wood.get(), wood);
    EXPECT_EQ(c->transform()->position(), (Vector3{0.0f, -3.2f, 0.0f}));
    EXPECT_EQ(c->kMove, 10.0f);
    HoldStep(0.0f, 0.0f);
    EXPECT_EQ(c->transform()->position(), (Vector3{0.0f, -3.2f, 0.0f})) << "no chisel: the step does nothing";
}

TEST_F(ChiselControl, ReachLimitKeepsTheAimBelowTheAxisMinusTheReach) {
    struct Case {
        engine::Vector2 hit, rest;
    };
    // The workpiece on y = 0 and a reach of 2.98: aims above -2.98 are pulled down to it.
    const Case cases[] = {
        {{0.5f, 1.0f}, {0.5f, -2.98f}},
        {{-1.5f, -2.0f}, {-1.5f, -2.98f}},
        {{0.5f, -5.0f}, {0.5f, -5.0f}},
        {{2.0f, -2.98f}, {2.0f, -2.98f}},
    };
    for (const Case& k : cases) {
        lathe::MoveCutter* c = Build({});
        EXPECT_FLOAT_EQ(c->MaxY, 2.98f);
        // 300 steps are 6 seconds. Even at the cutting speed that is 9 units of travel, and the
        // farthest aim is about 2 units from the rest position, so the chisel has arrived whether
        // or not it had to cut its way there.
        for (int i = 0; i < 300; ++i)
            HoldStep(k.hit.x, k.hit.y);
        EXPECT_NEAR(XY(c).x, k.rest.x, 1e-5f) << k.hit.x << ", " << k.hit.y;
        EXPECT_NEAR(XY(c).y, k.rest.y, 1e-5f) << k.hit.x << ", " << k.hit.y;
        EXPECT_EQ(c->transform()->position().z, 0.0f);
        // Control and workpiece both go before the next case builds its own, so a case never meets
        // the wood its predecessor has cut.
        engine::Object::DestroyImmediate(c->gameObject());
        engine::Object::DestroyImmediate(wood->gameObject());
        Step();
    }
}

TEST_F(ChiselControl, FreeChiselMovesTenUnitsASecondStraightToTheTarget) {
    lathe::MoveCutter* c = Build({0.0f, 10.0f, 0.0f});  // the workpiece far out of the chisel's way
    // From rest at (0, -3.2) to (0.5, -5) is about 1.868 units. The reach limit is 10 - 2.98 =
    // 7.02 here, so it does not touch this aim.
    const engine::Vector2 start = XY(c), target{0.5f, -5.0f};
    const float distance = engine::Vector2::Distance(start, target);
    HoldStep(target.x, target.y);
    EXPECT_NEAR(engine::Vector2::Distance(start, XY(c)), 0.2f, 1e-5f);
    // Moving 0.2 and also coming 0.2 closer is possible only on the straight line; any detour
    // would leave more distance to go.
    EXPECT_NEAR(engine::Vector2::Distance(XY(c), target), distance - 0.2f, 1e-5f)
        << "along the straight line";
    for (int i = 0; i < 8; ++i)
        HoldStep(target.x, target.y);
    EXPECT_GT(engine::Vector2::Distance(XY(c), target), 0.01f) << "nine steps cover 1.8 of " << distance;
    // About 0.068 is left after nine steps, less than a full step of 0.2, so the tenth must stop
    // on the target and not run past it.
    HoldStep(target.x, target.y);
    EXPECT_NEAR(XY(c).x, target.x, 1e-5f);
    EXPECT_NEAR(XY(c).y, target.y, 1e-5f);
}

TEST_F(ChiselControl, StepAfterACutGoesAtOnePointFiveAndAnEmptyStepRestoresTen) {
    // The blank's bottom at y = 1.5; the tip reaches it once the control is above -2.4.
    lathe::MoveCutter* c = Build({0.0f, 2.5f, 0.0f});
    // The speed set by a cut counts from the next step on, so each move is measured against the
    // speed that stood before it. The first step that cuts may still cover 0.2; the one after it
    // only 0.03.
    float previousSpeed = c->kMove;
    int cuttingSteps = 0;
    for (int i = 0; i < 40; ++i) {
        const engine::Vector2 before = XY(c);
        const lathe::Contour profile = wood->contour;
        HoldStep(0.0f, -0.48f);
        const float moved = engine::Vector2::Distance(before, XY(c));
        EXPECT_LE(moved, previousSpeed * 0.02f + 1e-5f) << "step " << i;
        // Removal is read from the contour itself, which keeps the check on kMove independent of
        // what the control believes it has cut.
        const bool removed = wood->contour != profile;
        EXPECT_EQ(c->kMove, removed ? 1.5f : 10.0f) << "step " << i;
        cuttingSteps += removed ? 1 : 0;
        previousSpeed = c->kMove;
    }
    EXPECT_GT(cuttingSteps, 5);
    // The way up from -3.2 to -0.48 is 2.72 units, and 40 steps at full speed would cover 8.
    EXPECT_GT(engine::Vector2::Distance(XY(c), {0.0f, -0.48f}), 0.5f) << "at full speed it would be there";

    // Pulled straight back down: once the chisel is out of the wood, full speed again.
    bool free = false;
    // The step that finds no wood still moves at the old speed and only then restores 10. The loop
    // therefore ends on that step, and the full 0.2 is measured on the one after it.
    for (int i = 0; i < 30 && !free; ++i) {
        HoldStep(0.0f, -6.0f);
        free = c->kMove == 10.0f;
    }
    ASSERT_TRUE(free);
    const engine::Vector2 before = XY(c);
    HoldStep(0.0f, -6.0f);
    EXPECT_NEAR(engine::Vector2::Distance(before, XY(c)), 0.2f, 1e-5f);
}

TEST_F(ChiselControl, PointerOverTheInterfaceOrUpNeitherMovesNorCuts) {
    // A panel over the lower half of the screen, found by the control at its creation.
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    engine::RectTransform::Of(canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {540.0f, 960.0f};
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", canvasObject->transform());
    engine::RectTransform* r = engine::RectTransform::Of(panel);
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {1.0f, 0.5f};
    // With stretched anchors a zero sizeDelta makes the panel exactly fill them: the lower 480 of
    // the 960 units of height.
    r->sizeDelta = {0.0f, 0.0f};
    panel->AddComponent<engine::Image>();

    // The control is built only now because it looks for the raycaster and the event system when
    // it is created.
    lathe::MoveCutter* c = Build({0.0f, 2.5f, 0.0f});
    ASSERT_TRUE(c->m_Raycaster);
    ASSERT_TRUE(c->m_EventSystem);
    const Vector3 rest = c->transform()->position();
    const lathe::Contour profile = wood->contour;
    const Vector3 low = engine::Camera::main()->WorldToScreenPoint({0.0f, -4.0f, 0.0f});
    // Guards the test's own setup: if the camera put this point above the panel, the steps below
    // would prove nothing about the interface.
    ASSERT_LT(low.y, 480.0f);
    for (int i = 0; i < 30; ++i)
        HoldStep(0.0f, -4.0f);  // over the panel, held
    EXPECT_EQ(c->transform()->position(), rest);
    EXPECT_TRUE(c->HasUI({low.x, low.y}));
    EXPECT_TRUE(c->m_PointerEventData.has_value());

    // Above the panel but not held: still nothing.
    Step([] { engine::Input::MouseButton(0, false); });
    for (int i = 0; i < 30; ++i)
        Step([] { engine::Input::MouseMove(270.0f, 800.0f); });
    EXPECT_EQ(c->transform()->position(), rest);
    EXPECT_EQ(wood->contour, profile);
    EXPECT_FALSE(c->HasUI({270.0f, 800.0f}));
}

TEST_F(ChiselControl, LettingGoWhileCuttingStopsTheSoundAndThePulses) {
    lathe::MoveCutter* c = Build({0.0f, 2.5f, 0.0f});
    for (int i = 0; i < 20; ++i)
        HoldStep(0.0f, -0.48f);
    // Without a cut in progress at this point, the checks after the release would pass even if
    // letting go stopped nothing.
    ASSERT_TRUE(wood->playSound);
    ASSERT_TRUE(audio::SoundManager::Instance->startingKnifeSounds);
    Step([] { engine::Input::MouseButton(0, false); });
    EXPECT_FALSE(wood->playSound);
    EXPECT_FALSE(audio::SoundManager::Instance->startingKnifeSounds);
    EXPECT_FALSE(audio::SoundManager::Instance->knifeSounds->isPlaying());
    // Counted after the release, so pulses from the cutting itself do not matter; a full second
    // must then add none.
    const int pulses = impacts();
    Run(1.0);
    EXPECT_EQ(impacts(), pulses);
    EXPECT_EQ(c->kMove, 1.5f) << "no cycle ran: the speed stays as the last cut left it";
}

TEST_F(ChiselControl, EveryCuttingStepThrowsShavingsInTheChiselsColour) {
    auto shavings = engine::GameObject::CreateTemplate("Shavings");
    auto* templatePs = shavings->AddComponent<engine::ParticleSystem>();
    const engine::Color templateColour = templatePs->material->color();
    lathe::MoveCutter* c = Build({0.0f, 2.5f, 0.0f}, shavings);
    c->shavingsColor = engine::Color{0.2f, 0.4f, 0.6f, 1};

    int cuts = 0;
    for (int i = 0; i < 12; ++i) {
        const lathe::Contour profile = wood->contour;
        HoldStep(0.0f, -0.48f);
        cuts += wood->contour != profile ? 1 : 0;
    }
    ASSERT_GT(cuts, 0);
    // Twelve steps last 0.24 s, far less than a burst lives, so none has gone yet and the clones
    // can be counted against the cuts.
    EXPECT_EQ(RootsNamed("Shavings(Clone)"), cuts);
    for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
        if (go->name() == "Shavings(Clone)") {
            const auto* ps = go->GetComponent<engine::ParticleSystem>();
            EXPECT_EQ(ps->material->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
            EXPECT_NE(ps->material, templatePs->material) << "each burst has its own material";
        }
    EXPECT_EQ(templatePs->material->color(), templateColour);
    // The newest burst stands 4 above the control.
    const Vector3 p = c->transform()->position();
    // The tolerance of 0.04 is a little more than one cutting step of 0.03, so a burst placed just
    // before or just after the control's last move is accepted.
    bool found = false;
    for (engine::GameObject* go : rt.activeScene()->GetRootGameObjects())
        if (go->name() == "Shavings(Clone)" &&
            Vector3::Distance(go->transform()->position(), p + Vector3{0.0f, 4.0f, 0.0f}) < 0.04f)
            found = true;
    EXPECT_TRUE(found);

    Step([] { engine::Input::MouseButton(0, false); });
    // With the release step the newest burst is now about 3.92 s old and must still be there,
    // while the oldest may have gone, hence only "more than none". Another 0.3 s takes them all
    // past 4.
    Run(3.9);
    EXPECT_GT(RootsNamed("Shavings(Clone)"), 0);
    Run(0.3);
    EXPECT_EQ(RootsNamed("Shavings(Clone)"), 0) << "each burst lives 4 seconds";
}

TEST_F(ChiselControl, ChangingTheChiselGoesBackToRestHeight) {
    lathe::MoveCutter* c = Build({0.0f, 2.5f, 0.0f});
    for (int i = 0; i < 40; ++i)
        HoldStep(0.7f, -0.48f);
    Step([] { engine::Input::MouseButton(0, false); });
    const Vector3 deep = c->transform()->position();
    // Above -2.4 the chisel has entered the wood, so the return to -3.2 checked below is a real
    // move.
    ASSERT_GT(deep.y, -2.4f);
    engine::Ref<lathe::Cutter> old = c->cutter;

    c->UpdateCutter(*ChiselTemplate({{-0.5f, 2.5f}, {0.5f, 2.5f}}));
    EXPECT_EQ(c->transform()->position(), (Vector3{deep.x, -3.2f, deep.z}));
    ASSERT_TRUE(c->cutter);
    EXPECT_NE(c->cutter.get(), old.get());
    EXPECT_FLOAT_EQ(c->MaxY, 2.48f);
    EXPECT_EQ(c->cutter->transform()->localPosition, (Vector3{0.0f, 0.9f, -1.0f}));
    EXPECT_EQ(c->cutter->transform()->parent(), c->transform());
    // The new tip stands at -3.2 + 0.9 + 2.5 = 0.2, well below the blank's bottom at 1.5. The
    // empty cut also resets the speed and the sound flag that the earlier cutting may have left
    // behind.
    c->Cut();  // as the chisel buttons do: one cut at the rest height, which removes nothing here
    EXPECT_EQ(c->kMove, 10.0f);
    EXPECT_FALSE(wood->playSound);
    Step();
    EXPECT_FALSE(old) << "the old chisel's object is gone";
}

}  // namespace
