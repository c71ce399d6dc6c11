// Moving between the lathe scenes: the navigation keys, the interstitial before each change, the carrier
// that takes a copy of the finished piece to the showcase (and only there), the tablet view, Undo and
// the button feedback.

#include <gtest/gtest.h>

#include <cmath>

#include "ScreensFixture.h"
#include "engine/CameraFit.h"
#include "engine/HingeJoint.h"
#include "engine/MeshFilter.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "screens/CarvingHint.h"
#include "screens/hover_controller.h"
#include "screens/rotateDisket.h"

namespace {

using engine::PlayerPrefs;
using screens_testing::ScreensTest;

// Scenes "menu", "Game" and "showCase" that each carry a navigation; the carving one is the fixture's
// small screen.
class Flow : public ScreensTest {
protected:
    // Each scene is registered as a builder that runs on every load, so a test can load "Game"
    // twice and get new objects both times. The fixture's own set-up runs first because the
    // builders work on its members.
    void SetUp() override {
        ScreensTest::SetUp();
        // The menu carries an AdController beside its navigation, while "showCase" below has none;
        // the test of navigation without advertising relies on that difference.
        engine::SceneManager::Register("menu", [] {
            engine::GameObject::Create("Menu")->AddComponent<screens::myLoad>();
            engine::GameObject::Create("Ads")->AddComponent<ads::AdController>();
        });
        engine::SceneManager::Register("Game", [this] {
            // The fixture's button list outlives the scene, so the entries of the previous load
            // are dropped before the screen is built again.
            buttons.clear();
            BuildScreen();
        });
        engine::SceneManager::Register(
            "showCase", [] { engine::GameObject::Create("ShowCase")->AddComponent<screens::myLoad>(); });
    }
    std::string Active() const { return rt.activeScene()->name(); }
};

// One table row for each way out. Both rows follow the same path: press, key stored, interstitial
// counted, load, key cleared by the scene that starts.
TEST_F(Flow, HomeAndRestartAreStoredOnTheWayOutAndClearedWhenTheNextSceneStarts) {
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    Step();
    package->interstitialReady = true;
    struct Case {
        const char* key;
        void (screens::myLoad::*go)();
        const char* scene;
    } cases[] = {{"homeBt", &screens::myLoad::homeBt, "menu"},
                 {"restartBt", &screens::myLoad::restartBt, "Game"}};
    for (const Case& c : cases) {
        // Looked up again on every pass, because the load in the previous pass replaced the scene
        // and the navigation that lived in it.
        auto* nav = engine::Object::FindObjectOfType<screens::myLoad>();
        ASSERT_NE(nav, nullptr);
        // The count is taken just before the press, so the check means one more interstitial for
        // this press, whatever earlier passes have shown.
        const int shows = package->interstitialShows;
        (nav->*c.go)();
        // Checked before any frame runs: the key must already be stored when the call returns,
        // since the object that stored it goes with its scene.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1) << c.key;
        EXPECT_EQ(package->interstitialShows, shows + 1) << c.key;
        Step();  // the load
        Step();  // the new scene's first frame
        EXPECT_EQ(Active(), c.scene);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 0) << c.key;
        // The Home row ends in the menu, but the Restart row has to begin in the carving scene, so
        // Play leads back there. The Restart row is already in "Game" and only spends the two
        // frames.
        if (Active() == "menu")
            engine::Object::FindObjectOfType<screens::myLoad>()->PlayBt();
        Step();
        Step();
    }
    EXPECT_EQ(Active(), "Game");
}

TEST_F(Flow, WithoutAnAdControllerNavigationStillHappensAfterOneLogLine) {
    // This scene has no AdController, so nothing can show or finish an interstitial; the change to
    // the menu must go through without one.
    ASSERT_TRUE(rt.LoadSceneNow("showCase"));
    Step();
    engine::Object::FindObjectOfType<screens::myLoad>()->homeBt();
    Step();
    EXPECT_EQ(Active(), "menu");
    EXPECT_TRUE(log.Contains("no AdController in this scene"));
}

TEST_F(Flow, NextCarriesAStillCopyOfThePieceAndLeavesTheLatheAlone) {
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    Step();
    engine::GameObject* original = wood->piece();
    ASSERT_NE(original, nullptr);
    // Read before leaving, because the original piece goes away with its scene and only the number
    // is left to compare the copy with.
    const std::size_t vertices = original->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount();

    // The call asks for the scene change, which happens in a later frame. Everything checked
    // before the next Step therefore still sees the carving screen.
    manager->nextButton();
    // The carving screen's own piece keeps spinning on its hinge until the scene goes.
    EXPECT_TRUE(original->activeSelf());
    EXPECT_NE(original->GetComponent<engine::HingeJoint>(), nullptr);
    EXPECT_NE(original->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(wood->piece(), original);

    Step();
    Step();
    EXPECT_EQ(Active(), "showCase");
    screens::woodObject* carrier = screens::woodObject::Instance.get();
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->gameObject()->name(), "Wood");
    engine::GameObject* copy = carrier->wood.get();
    ASSERT_NE(copy, nullptr);
    // Being a child ties the copy to the carrier, so it comes through the scene change with it.
    EXPECT_EQ(copy->parent(), carrier->gameObject());
    EXPECT_FALSE(copy->activeSelf());
    // With neither hinge nor body, physics has nothing to turn or drop; the original keeps both,
    // as checked above.
    EXPECT_EQ(copy->GetComponent<engine::HingeJoint>(), nullptr);
    EXPECT_EQ(copy->GetComponent<engine::Rigidbody>(), nullptr);
    // Equal vertex counts show that the mesh came along with the piece, and that its detail was
    // not reduced on the way.
    EXPECT_EQ(copy->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), vertices);
}

TEST_F(Flow, NextTwiceOrNextThenHomeLeavesNoSecondOrStrayCarrier) {
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    Step();
    // Both presses fall in one frame, before the load, so the second finds whatever the first has
    // already prepared.
    manager->nextButton();
    manager->nextButton();
    Step();
    Step();
    EXPECT_EQ(
        RootsNamed("Wood") +
            [] {
                int n = 0;
                for (engine::Scene* s : engine::Runtime::Current()->scenes())
                    for (engine::GameObject* go : s->GetRootGameObjects())
                        n += go->GetComponent<screens::woodObject>() ? 1 : 0;
                return n;
            }(),
        1);

    // Next, then Home in the same frame: the piece goes nowhere, and no carrier lingers in the menu.
    ASSERT_TRUE(rt.LoadSceneNow("Game"));
    Step();
    manager->nextButton();
    // The later request wins: the menu is loaded, not the showcase, and the carrier made by Next
    // has lost its purpose.
    load->homeBt();
    Step();
    Step();
    EXPECT_EQ(Active(), "menu");
    // Two separate lookups: the static reference must be empty, and no component may be left in
    // the scenes without that reference pointing at it.
    EXPECT_FALSE(screens::woodObject::Instance);
    EXPECT_EQ(engine::Object::FindObjectOfType<screens::woodObject>(), nullptr);
}

TEST_F(Flow, TheTabletViewHoldsAgainstThePhoneFraming) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // The diagonal is about 2203 pixels, and 2203 / 320 gives 6.88 inches, a size the tablet rule
    // accepts on Android. Platform and screen are set before the manager is made.
    engine::Screen::Set(1920, 1080, 320.0f);
    engine::Camera* cam = MakeCamera();
    cam->gameObject()->AddComponent<engine::CameraFit>();
    MakeManager();
    // Several frames pass, so that the camera fit on the same camera has its chances to replace
    // the tablet's field of view.
    Run(0.2);
    // The platform is global state, so it is put back before the check and does not reach the
    // tests that follow.
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FLOAT_EQ(cam->fieldOfView, screens::MyGameManager::kTabletFieldOfView);
}

// Strokes by the real chisel control: the pointer held over the wood for a while, then let go.
class UndoStrokes : public ScreensTest {
protected:
    // One stroke as the undo history counts it: the pointer is held at one point for the given
    // time, then released in a frame of its own. Without that release two calls would run together
    // as one long press.
    void Stroke(float x, float y, double seconds = 0.5) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
            Step([&] { HoldAt(x, y); });
        Step([] { engine::Input::MouseButton(0, false); });
    }
};

TEST_F(UndoStrokes, UndoPutsBackTheExactProfileStrokeByStroke) {
    BuildScreen();
    Step();
    // A copy, not a reference: the strokes change the wood's contour in place, and the undo is
    // measured against this earlier state.
    const lathe::Contour blank = wood->contour;
    EXPECT_FALSE(undo->canUndo());

    Stroke(-1.0f, 1.2f);
    const lathe::Contour afterFirst = wood->contour;
    // A stroke that missed would leave equal profiles, and the undo checks below would then pass
    // without proving anything.
    ASSERT_NE(afterFirst, blank);
    Stroke(1.0f, 1.0f);
    ASSERT_NE(wood->contour, afterFirst);
    EXPECT_EQ(undo->history().size(), 2u);

    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(wood->contour, afterFirst);
    // The piece on screen is the profile's own mesh again.
    engine::Mesh expected;
    lathe::Wood& w = *wood;
    // The vertices on screen are copied first, then the remembered profile is built into a
    // separate mesh. Equality shows that Undo rebuilt the visible piece too, not just the contour
    // behind it.
    std::vector<engine::Vector3> shown = w.mesh->vertices();
    w.getMesh3D(afterFirst, expected);
    EXPECT_EQ(shown, expected.vertices());

    ASSERT_TRUE(undo->Undo());
    EXPECT_EQ(wood->contour, blank);
    // Two strokes allow two undos. A third reports false and must leave the blank's profile as it
    // is.
    EXPECT_FALSE(undo->Undo());
    EXPECT_EQ(wood->contour, blank);
}

TEST_F(UndoStrokes, AStrokeThatCutsNothingIsNotRemembered) {
    BuildScreen();
    Step();
    Stroke(0.0f, -3.5f);  // far below the wood
    // If such a press were remembered, Undo would use up an entry without any visible change.
    EXPECT_FALSE(undo->canUndo());
}

// ... and what stands in its place (an order's card) waits for it, hidden, then shows.
TEST_F(UndoStrokes, TheFirstCarvingsHintGoesAtTheFirstPressForGood) {
    // The first visit starts with nothing stored and needs a press; the second builds new objects
    // but finds the stored key, so the hint must be gone after a single frame with no input.
    for (int visit = 0; visit < 2; ++visit) {
        engine::GameObject* hintObj = engine::GameObject::Create("Hint");
        engine::GameObject* card = engine::GameObject::Create("Order");
        auto* hint = engine::GameObject::Create("Hints")->AddComponent<screens::CarvingHint>();
        // Both references are set before the first Step, so the component already has them when
        // its first frame runs.
        hint->hint = hintObj;
        hint->waiting = card;
        Step();
        if (visit == 0) {
            EXPECT_TRUE(hintObj->activeSelf());
            EXPECT_FALSE(card->activeSelf()) << "the card would lie under the hint";
            Step();
            EXPECT_TRUE(hintObj->activeSelf());  // it waits for the player
            Step([] { engine::Input::MouseButton(0, true); });
            Step([] { engine::Input::MouseButton(0, false); });
        }
        EXPECT_FALSE(hintObj->activeSelf()) << visit;
        EXPECT_TRUE(card->activeSelf()) << visit;
        EXPECT_EQ(PlayerPrefs::GetInt(screens::CarvingHint::kSeenKey), 1);
        // The objects are removed between visits, so what the second visit knows can come only
        // from PlayerPrefs.
        engine::Destroy(hintObj);
        engine::Destroy(card);
        engine::Destroy(hint->gameObject());
    }
}

class Feedback : public ScreensTest {};

TEST_F(Feedback, AHoveredButtonGrowsOnceAndShrinksOnExitClickAndHiding) {
    MakeRegistry(true)->soundList.clear();
    engine::GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas");
    engine::Button* b = engine::UIFactory::CreateButton(canvas->transform(), "Play", "Play");
    auto* hover = b->gameObject()->AddComponent<screens::hover_controller>();
    // Pointer movement reaches the button through the event system, so the first half of the test
    // goes through real input and not direct calls.
    engine::UIFactory::CreateEventSystem();
    Step();
    const engine::Vector3 one{1.0f, 1.0f, 1.0f}, grown{1.05f, 1.05f, 1.05f};
    // The real pointer: over the button (at the canvas centre) and away again.
    Step([] { engine::Input::MouseMove(270.0f, 480.0f); });
    Step();
    EXPECT_EQ(b->transform()->localScale, grown);
    Step([] { engine::Input::MouseMove(10.0f, 10.0f); });
    Step();
    EXPECT_EQ(b->transform()->localScale, one);
    // The scale must come back to exactly 1 each round. Were 1.05 applied on top of a leftover,
    // the second round would read 1.05 * 1.05 = 1.1025.
    for (int round = 0; round < 3; ++round) {  // never cumulative
        hover->hover();
        EXPECT_EQ(b->transform()->localScale, grown) << round;
        hover->end_hover();
        EXPECT_EQ(b->transform()->localScale, one) << round;
    }
    hover->hover();
    // A click shrinks the button by itself; end_hover is not called here.
    hover->click();
    EXPECT_EQ(b->transform()->localScale, one);

    hover->hover();
    b->gameObject()->SetActive(false);  // hidden under the pointer: no exit will come
    EXPECT_EQ(b->transform()->localScale, one);
}

// Ten frames at 2.5 degrees make 25 degrees at either frame length, because the turn is counted
// per frame and not per second.
TEST(Disket, TurnsTwoAndAHalfDegreesAFrame) {
    engine::Runtime rt;
    engine::GameObject* go = engine::GameObject::Create("Stand");
    go->AddComponent<screens::rotateDisket>();
    for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        // The same object serves both passes; without this reset the second would end at 50
        // degrees.
        go->transform()->localRotation = engine::Quaternion::identity();
        test_support::FrameStepper(rt, test_support::FrameStepper::Input::Untouched, dt).Frames(10);
        EXPECT_NEAR(go->transform()->localEulerAngles().y, 25.0f, 1e-3f) << dt;
    }
}

}  // namespace
