// The showcase: painting and finishing the carried piece, the slider feedback, the zoom, the finish
// and the way out, the picture to the gallery (its name, one at a time, the screen put back on every
// path) and the 3D export.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "ScreensFixture.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderBackend.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "engine/services/GallerySaver.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lathe/RevolvedSolid.h"
#include "platform/services/LocalGallerySaver.h"
#include "screens/ConfettiRain.h"
#include "screens/PieceStand.h"
#include "screens/showCaseController.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::GameObject;
using screens::showCaseController;
using screens_testing::ScreensTest;

// Frames of one flat colour, or none at all (a run without a window).
struct FlatFrames : engine::RenderBackend {
    // Set to false, CaptureFrame reports failure, leaves the texture untouched and does not count
    // a read; the "no frame" case relies on this.
    bool hasFrames = true;
    int reads = 0;
    void RenderFrame() override {}
    bool CaptureFrame(engine::Texture2D& out) override {
        if (!hasFrames)
            return false;
        // Counts successful captures alone, so a test can tell that two quick presses cost a
        // single frame read.
        ++reads;
        out = engine::Texture2D(8, 4, engine::TextureFormat::RGB24);
        return true;
    }
    void Resize(int, int) override {}
};

// A gallery that records what it is given and answers as told.
struct RecordingGallery : engine::services::GallerySaver {
    // The reply to a save. A denied save is still recorded, because the lists are filled before
    // the reply is returned.
    engine::services::GalleryPermission answer = engine::services::GalleryPermission::Granted;
    std::vector<std::string> names;
    std::vector<std::string> albums;

protected:
    // Ignores the pixels; album and name are pushed together, so the same index in both lists
    // belongs to one save.
    engine::services::GalleryPermission DoSave(const engine::Texture2D&, const std::string& album,
                                               const std::string& name) override {
        albums.push_back(album);
        names.push_back(name);
        return answer;
    }
};

// Fixture that builds the showcase by hand. A test calls MakeShowRegistry if it needs sounds, then
// MakeCarrier, then MakeScreen, and advances time with Step or Run. The order matters: MakeScreen
// activates the controller, which takes its piece from the carrier that exists by then.
class ShowCase : public ScreensTest {
protected:
    // The base runs first, then the shared services are pointed at this test's own folder, gallery
    // and frames. The two scenes are registered empty, since the tests check just which one
    // becomes active.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::Application::SetPersistentDataPath(data.str());
        engine::services::GallerySaver::Install(gallery);
        engine::SceneManager::Register("menu", [] {});
        engine::SceneManager::Register("Game", [] {});
        rt.SetRenderBackend(&frames);
    }
    // Undoes SetUp in reverse. The runtime holds a bare pointer to the member frames, so it must
    // be detached before the fixture is destroyed.
    void TearDown() override {
        rt.SetRenderBackend(nullptr);
        engine::services::GallerySaver::Install(nullptr);
        ScreensTest::TearDown();
    }

    // The registry with the showcase's sounds and the music "main" playing.
    void MakeShowRegistry(bool soundOn = true) {
        // The preferences are written before the registry is activated, so it starts with the
        // wanted sound setting.
        engine::PlayerPrefs::SetInt("soundOpen", soundOn ? 1 : 0);
        engine::PlayerPrefs::SetInt("musicOpen", 1);
        GameObject* go = GameObject::Create("SoundManagerv2");
        // Kept inactive until both lists are filled, so the component is not started with missing
        // sounds.
        go->SetActive(false);
        auto* r = go->AddComponent<audio::SoundManagerv2>();
        for (const char* name : {"color", "magic", "OMG", "capture", "hover", "click"}) {
            audio::soundClass s;
            s.soundName = name;
            s.clip = Clip(name, 0.5);
            r->soundList.push_back(s);
        }
        audio::soundClass main;
        main.soundName = "main";
        main.clip = Clip("main", 30.0);
        main.loop = true;
        r->musicList.push_back(main);
        go->SetActive(true);
        r->playMusic("main");
    }

    // The carried piece: a turned cylinder with the cut wood (slot 0) and the surface (slot 1).
    GameObject* MakeCarrier(int slots = 2) {
        // Builds the carrier with an inactive child piece. It reads the member profile, so a test
        // that wants another shape must assign that first.
        GameObject* carrierObj = GameObject::Create("Wood");
        auto* carrier = carrierObj->AddComponent<screens::woodObject>();
        GameObject* piece = GameObject::Create("Piece", carrierObj->transform());
        auto* filter = piece->AddComponent<engine::MeshFilter>();
        lathe::RevolvedSolid::Build(*filter->mesh(), profile, 1.0f, 18);
        std::vector<std::shared_ptr<engine::Material>> mats{
            engine::Material::Lit(engine::ShaderKind::WoodInner, "In", {1, 0.9f, 0.8f, 1}, 0.2f, 0.1f),
            engine::Material::Lit(engine::ShaderKind::WoodOuter, "Out", {0.9f, 0.8f, 0.7f, 1}, 0.6f, 0.4f)};
        // With slots at 1 the outer material is dropped and the mesh keeps a single slot, which is
        // the case of the missing surface material.
        mats.resize(static_cast<std::size_t>(slots));
        // Keeps the original materials, so that tests can compare them with the controller's
        // copies and see that painting does not reach them.
        shared = mats;
        piece->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(mats);
        // The kept piece stays hidden; what the screen shows is the controller's own copy, wood2.
        piece->SetActive(false);
        carrier->wood = piece;
        carrier->profile = profile;
        // Agrees with the default profile, which runs from -2 to 2 along x with a radius of 1.
        // Export sizes follow from it.
        carrier->blank = {2.0f, 1.0f};
        return carrierObj;
    }

    // The screen with its controls, as the scene builder wires them.
    showCaseController* MakeScreen(int colours = 3, int buttons = 3) {
        // Comes first because the wiring below reads Camera::main().
        MakeCamera();
        GameObject::Create("Ads")->AddComponent<ads::AdController>();
        GameObject* canvas = engine::UIFactory::CreateCanvas("Canvas");
        GameObject* overlayCanvas = engine::UIFactory::CreateCanvas("Overlay canvas");
        GameObject* go = GameObject::Create("ShowCase");
        // The controller stays inactive until its fields and listeners are set, and is activated
        // as the last step. Activating it earlier would let it start with unset controls.
        go->SetActive(false);
        auto* c = go->AddComponent<showCaseController>();
        // The red channel tells the colours apart: index 2 is {0.2, 0.2, 0.3, 1}, the value the
        // export test looks for in the material file.
        for (int i = 0; i < colours; ++i)
            c->colors.push_back({0.1f * static_cast<float>(i), 0.2f, 0.3f, 1.0f});
        // Counted apart from the colours, so that a test can have colours without a button.
        for (int i = 0; i < buttons; ++i)
            c->colorButtons.push_back(
                engine::UIFactory::CreateButton(canvas->transform(), "C" + std::to_string(i), ""));
        c->smoothnessSlider = engine::UIFactory::CreateSlider(canvas->transform(), "Smooth", 0, 1, 0);
        c->metalicSlider = engine::UIFactory::CreateSlider(canvas->transform(), "Metal", 0, 1, 0);
        c->minScale = 0.07f;
        c->MaxScale = 0.2f;
        auto panel = [&](const char* name, engine::Transform* parent) {
            return engine::UIFactory::CreatePanel(parent, name, {10, 10})->gameObject();
        };
        c->nexButtonImage =
            engine::UIFactory::CreateImage(canvas->transform(), "NextImage", nullptr, {10, 10});
        c->confettiItems = GameObject::Create("Confetti");
        // The same object serves as the hint and as the first entry hidden at the finish.
        c->finalVisibleObject = {panel("Hint", canvas->transform())};
        c->clickAndSwipe = c->finalVisibleObject[0];
        c->goodJobTxt = panel("GoodJob", canvas->transform());
        c->nextStepTxt = engine::UIFactory::CreateText(canvas->transform(), "NextText", "Finish", {10, 10});
        c->inButton = engine::UIFactory::CreateButton(canvas->transform(), "In", "In");
        c->outButton = engine::UIFactory::CreateButton(canvas->transform(), "Out", "Out");
        c->footer = panel("Footer", canvas->transform());
        c->homeButton = panel("Home", canvas->transform());
        c->rightPanel = panel("RightPanel", canvas->transform());
        c->mainCamera = engine::Camera::main()->transform();
        c->showRoomBg = GameObject::Create("Show room");
        c->canvas = canvas;
        // The shutter and the glow sit on a second canvas, so switching off the main canvas for a
        // picture does not decide whether they show.
        c->ScreenShootcanvas = panel("Shutter", overlayCanvas->transform());
        c->cardGlow = panel("Glow", overlayCanvas->transform());
        c->omgText = panel("Omg", canvas->transform());
        c->centerPosition = GameObject::Create("Display")->transform();
        c->sliderClip = Clip("tick", 0.1);
        c->load = GameObject::Create("Load")->AddComponent<screens::myLoad>();
        // Returns the fixture's fixed time, which makes file names predictable and puts two
        // exports into the same second.
        c->localClock = [this] { return clock; };
        // Both sliders share one listener: sliderChance writes the value to the selected material
        // and scrollSounds gives the feedback. It is attached before activation, so a value the
        // controller sets carelessly at the start would be heard as a tick. The flag is copied
        // into m because a structured binding cannot be captured directly before C++20.
        for (auto [slider, metal] :
             {std::pair{c->smoothnessSlider.get(), false}, std::pair{c->metalicSlider.get(), true}})
            slider->onValueChanged.AddListener([c, m = metal](float) {
                c->sliderChance(m);
                c->scrollSounds();
            });
        go->SetActive(true);
        return c;
    }

    // Counts one-shot plays of the slider clip since the test began, so a test with several rounds
    // compares differences.
    int Ticks() { return Count(Kind::OneShot, "tick"); }
    std::string Active() const { return rt.activeScene()->name(); }

    // Takes calendar values and converts them to tm's conventions: years since 1900 and months
    // from 0. March 2024 becomes tm_year 124 and tm_mon 2.
    static std::tm At(int year, int month, int day, int h, int m, int s) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = h;
        t.tm_min = m;
        t.tm_sec = s;
        return t;
    }

    test_support::TempDir data{"showcase"};
    FlatFrames frames;
    std::shared_ptr<RecordingGallery> gallery = std::make_shared<RecordingGallery>();
    // Month, day, hour, minute and second are single digits, so a name padded with zeros would be
    // noticed.
    std::tm clock = At(2024, 3, 7, 9, 5, 2);
    // Points are {position along the axis, minus the radius}. The first and last lie on the axis
    // with y at 0, which closes the ends; the default is a cylinder of length 4 and radius 1.
    std::vector<engine::Vector2> profile{{-2, 0}, {-2, -1}, {2, -1}, {2, 0}};
    // The carrier's original materials, refilled by each MakeCarrier call.
    std::vector<std::shared_ptr<engine::Material>> shared;
};

TEST_F(ShowCase, TheCopyIsShownSmallOnItsOwnMaterialsAndTheCaptureFolderIsMade) {
    MakeShowRegistry();
    MakeCarrier();
    showCaseController* c = MakeScreen();
    // One frame lets the controller start and make its copy before anything is checked.
    Step();
    ASSERT_TRUE(c->wood2);
    EXPECT_TRUE(c->wood2->activeInHierarchy());
    // The starting scale lies between the limits 0.07 and 0.2, so the player can zoom both ways
    // from it.
    EXPECT_FLOAT_EQ(c->wood2->transform()->localScale.x, 0.129f);
    EXPECT_FLOAT_EQ(c->wood2->transform()->position().y, 0.72f);
    ASSERT_TRUE(c->MatIn && c->MatOut);
    // Different pointers mean separate material instances; otherwise painting here would change
    // the kept piece too.
    EXPECT_NE(c->MatIn, shared[0]);
    EXPECT_NE(c->MatOut, shared[1]);
    EXPECT_TRUE(fs::is_directory(data / "Brisvane Studio"));
    EXPECT_FALSE(c->rightPanel->activeSelf());
    EXPECT_FALSE(c->omgText->activeSelf());
    EXPECT_FALSE(c->ScreenShootcanvas->activeSelf());
    EXPECT_TRUE(c->footer->activeSelf());
    // The sliders show the inner material, set without a tick.
    EXPECT_FLOAT_EQ(c->smoothnessSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(c->metalicSlider->value(), 0.1f);
    // Setting the sliders from the material must not count as a drag, even though the listeners
    // are already attached.
    EXPECT_EQ(Ticks(), 0);
}

TEST_F(ShowCase, PaintingTheOuterMaterialLeavesTheInnerAndSwitchingShowsItsOwnFinishWithoutATick) {
    MakeShowRegistry();
    MakeCarrier();
    showCaseController* c = MakeScreen();
    // Half a second is longer than the 0.3 s gap between ticks, so the zero count further down
    // cannot come from the rate limit swallowing one.
    Run(0.5);
    const Color inner = c->MatIn->color;
    // Selects the outer material; the sliders then jump to the 0.6 and 0.4 it was created with.
    c->inOutBt();
    EXPECT_FLOAT_EQ(c->smoothnessSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(c->metalicSlider->value(), 0.4f);
    c->colorButtons[2]->onClick.Invoke();
    EXPECT_EQ(c->MatOut->color, c->colors[2]);
    EXPECT_EQ(c->MatIn->color, inner);
    EXPECT_EQ(shared[1]->color, (Color{0.9f, 0.8f, 0.7f, 1}));  // the kept piece is not painted
    Run(0.5);
    c->inButtonClick();
    EXPECT_FLOAT_EQ(c->smoothnessSlider->value(), 0.2f);
    EXPECT_FLOAT_EQ(c->metalicSlider->value(), 0.1f);
    EXPECT_EQ(Ticks(), 0);
    // The pressed button takes the active colour and the other one the disabled colour, so the
    // player sees which material is being painted.
    EXPECT_EQ(c->inButton->GetComponent<engine::Image>()->color, c->activeColor);
    EXPECT_EQ(c->outButton->GetComponent<engine::Image>()->color, c->disabledColor);
    // The slider drives the selected material only.
    Run(0.5);
    // Set through the slider rather than the controller, so the listener is exercised. The outer
    // material must keep its 0.4.
    c->metalicSlider->set_value(0.9f);
    EXPECT_FLOAT_EQ(c->MatIn->GetFloat("_Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(c->MatOut->GetFloat("_Metallic"), 0.4f);
}

TEST_F(ShowCase, DraggingASliderTicksOncePerThirdOfASecondAndTheImpactComesWithSoundOff) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        MakeShowRegistry(soundOn);
        MakeCarrier();
        showCaseController* c = MakeScreen();
        Run(0.3);
        // Counts run on through both rounds of the loop, so each round measures from its own
        // baseline.
        const int ticks = Ticks(), pulses = impacts();
        // One value change every frame (0.02 s) for 0.9 s: ticks at 0, 0.3 and 0.6 s.
        for (int f = 0; f < 45; ++f) {
            // The values climb from 0.01 to 0.45 by 0.01, so there is a real change in each frame
            // and the feedback is limited by time alone.
            c->smoothnessSlider->set_value(0.01f * static_cast<float>(f + 1));
            Step();
        }
        EXPECT_EQ(Ticks() - ticks, soundOn ? 3 : 0);
        // The sound setting silences the ticks but not the impacts, which keep the same rhythm of
        // three in 0.9 s.
        EXPECT_EQ(impacts() - pulses, 3);
        // The old controller is destroyed and given a frame to go before the next round builds
        // another.
        engine::Destroy(c->gameObject());
        Step();
    }
}

// A step is 0.015 and the limit is tested before stepping, not after. From 0.08 one step down
// gives 0.065, which is past 0.07, so the next is refused; a start exactly on a limit does not
// move outward at all.
TEST_F(ShowCase, TheZoomStopsOneStepPastEitherLimit) {
    struct Case {
        float start, wheel, end;
    } cases[] = {{0.08f, -1.0f, 0.065f}, {0.07f, -1.0f, 0.07f}, {0.19f, 1.0f, 0.205f}, {0.2f, 1.0f, 0.2f}};
    MakeCarrier();
    showCaseController* c = MakeScreen();
    Step();
    for (const Case& k : cases) {
        // The controller keeps the scale in its own field, so field and transform are set
        // together; otherwise the next step would start from the old value.
        c->scale = k.start;
        c->wood2->transform()->localScale = {k.start, k.start, k.start};
        // Five wheel frames, more than the single step permitted, show that the zoom really stops.
        for (int f = 0; f < 5; ++f)
            Step([&] { engine::Input::Wheel(k.wheel); });
        EXPECT_NEAR(c->wood2->transform()->localScale.x, k.end, 1e-5f) << k.start << " " << k.wheel;
    }
}

TEST_F(ShowCase, APinchZoomsByTheWheelsRule) {
    MakeCarrier();
    showCaseController* c = MakeScreen();
    // The fingers start 100 apart. The three moves make that 120, 140 and 160, and each growth is
    // one step whatever its size.
    Step([] {
        engine::Input::TouchDown(0, 200, 400);
        engine::Input::TouchDown(1, 300, 400);
    });
    for (int f = 0; f < 3; ++f)  // fingers apart: three steps up
        Step([f] {
            engine::Input::TouchMove(0, 190.0f - 10.0f * f, 400);
            engine::Input::TouchMove(1, 310.0f + 10.0f * f, 400);
        });
    EXPECT_NEAR(c->wood2->transform()->localScale.x, 0.129f + 3 * 0.015f, 1e-5f);
    Step();  // held still: no step
    EXPECT_NEAR(c->scale, 0.129f + 3 * 0.015f, 1e-5f);
    // The first of these frames repeats the distance of 160, so it takes no step; after that the
    // gap shrinks by 8 a frame. From 0.174 seven steps of 0.015 lead to 0.069, just under the
    // limit of 0.07, and the remaining frames change nothing.
    for (int f = 0; f < 20; ++f)  // together: down to one step past the limit, then no further
        Step([f] {
            engine::Input::TouchMove(0, 170.0f + 4.0f * f, 400);
            engine::Input::TouchMove(1, 330.0f - 4.0f * f, 400);
        });
    EXPECT_NEAR(c->scale, 0.069f, 1e-4f);
}

TEST_F(ShowCase, ADragOutsideTheControlsTurnsThePieceOnItsStand) {
    MakeCarrier();
    showCaseController* c = MakeScreen();
    // The event system is needed for the controls to claim a drag; without it the two starting
    // points could not be told apart.
    engine::UIFactory::CreateEventSystem();
    auto* stand = GameObject::Create("Turntable")->AddComponent<screens::PieceStand>();
    Step();
    // The paint buttons lie at the middle of the canvas; the corner is open.
    for (auto [from, turns] :
         {std::pair{engine::Vector3{270, 480, 0}, false}, std::pair{engine::Vector3{40, 900, 0}, true}}) {
        // The angle adds up over drags, so the turn is measured from here.
        const float before = stand->turned();
        // Press, move and release each get a frame of their own, and the release leaves the input
        // clean for the next case. Moving 100 to the right gives -45 degrees, or 0.45 degrees a
        // unit.
        Step([from] {
            engine::Input::MouseMove(from.x, from.y);
            engine::Input::MouseButton(0, true);
        });
        Step([from] { engine::Input::MouseMove(from.x + 100, from.y); });
        Step([from] { engine::Input::MouseButton(0, false); });
        if (turns)
            EXPECT_NEAR(stand->turned() - before, -45.0f, 1e-3f);
        else
            EXPECT_EQ(stand->turned(), before) << "a drag from a control turns nothing";
    }
    (void)c;
}

TEST_F(ShowCase, FinishingCelebratesAndTheSecondPressGoesHomeDroppingTheKeptPiece) {
    MakeShowRegistry();
    MakeCarrier();
    showCaseController* c = MakeScreen();
    Step();
    // State from before the press; the checks below measure the change the finish makes.
    const int vib = vibrations();
    const engine::Quaternion turned = c->mainCamera->localRotation;
    const float cameraY = c->mainCamera->localPosition.y, scale = c->scale;
    c->NextButton();
    EXPECT_TRUE(c->first);
    EXPECT_EQ(c->nextStepTxt->text, "MAIN MENU");
    EXPECT_TRUE(c->omgText->activeSelf());
    EXPECT_TRUE(c->rightPanel->activeSelf());
    EXPECT_TRUE(c->confettiItems->activeSelf());
    // The names are carried along so that a failure says which object stayed visible.
    for (const char* gone : {"footer", "homeButton", "showRoomBg", "hint"}) {
        GameObject* o = std::strcmp(gone, "footer") == 0       ? c->footer.get()
                        : std::strcmp(gone, "homeButton") == 0 ? c->homeButton.get()
                        : std::strcmp(gone, "showRoomBg") == 0 ? c->showRoomBg.get()
                                                               : c->finalVisibleObject[0].get();
        EXPECT_FALSE(o->activeSelf()) << gone;
    }
    // The piece in the middle of the tall screen, raised above the card and larger; the camera not
    // turned away from it.
    EXPECT_EQ(c->mainCamera->localRotation, turned);
    // The camera goes down by finishLift, which makes the piece appear higher without moving the
    // piece itself.
    EXPECT_NEAR(c->mainCamera->localPosition.y, cameraY - c->finishLift, 1e-5f);
    // The growth is capped at MaxScale, so a piece already zoomed in does not outgrow the limit.
    EXPECT_NEAR(c->scale, std::min(c->MaxScale, scale * c->finishGrowth), 1e-5f);
    EXPECT_FLOAT_EQ(c->wood2->transform()->localScale.x, c->scale);
    EXPECT_EQ(vibrations(), vib + 1);
    EXPECT_EQ(Count(Kind::Play, "magic"), 1);
    EXPECT_EQ(Count(Kind::Stop, "main"), 1);
    // The cheer comes about a second after the finish: not yet at 0.9 s, but played once by 1.1 s.
    Run(0.9);
    EXPECT_EQ(Count(Kind::Play, "OMG"), 0);
    Run(0.2);
    EXPECT_EQ(Count(Kind::Play, "OMG"), 1);

    package->interstitialReady = true;
    // The first press finishes and the second leaves, showing the advertisement on the way. The
    // scene change takes effect in later frames, hence the two steps before the check.
    c->NextButton();
    EXPECT_EQ(package->interstitialShows, 1);
    Step();
    Step();
    EXPECT_EQ(Active(), "menu");
    // The carrier must be let go on leaving, or the next round would begin with the old piece.
    EXPECT_FALSE(screens::woodObject::Instance);
}

TEST_F(ShowCase, TheFinishsRibbonsRainOverTheWholeScreenAndAreGoneAfterTheirTime) {
    GameObject* canvas = engine::UIFactory::CreateCanvas("Finish");
    GameObject* area = GameObject::Create("Confetti", canvas->transform());
    // Anchors from 0 to 1 with no extra size stretch the area over the whole canvas, so the
    // ribbons have the full screen to fall through.
    engine::RectTransform* box = engine::RectTransform::Of(area);
    box->anchorMin = {0, 0};
    box->anchorMax = {1, 1};
    box->sizeDelta = {0, 0};
    auto* rain = area->AddComponent<screens::ConfettiRain>();
    rain->area = area;
    rain->colours = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    rain->Play();
    // Late enough for the full number of ribbons to be live, and early enough for many still to be
    // falling.
    Run(1.5);
    EXPECT_EQ(rain->live(), rain->count);
    float left = 1e9f, right = -1e9f;
    int onScreen = 0;
    for (int i = 0; i < area->transform()->childCount(); ++i) {
        const engine::Rect r =
            engine::RectTransform::WindowRect(area->transform()->GetChild(i)->gameObject());
        // Tracks the outermost edges; below they must reach into the left and right tenths of the
        // screen, which shows the rain is spread and not bunched in the middle.
        left = std::min(left, r.x);
        right = std::max(right, r.xMax());
        // Counts a ribbon that lies wholly between the top and bottom edges. Some may still be
        // above or already below, so a third is enough.
        onScreen += r.y > 0.0f && r.yMax() < static_cast<float>(engine::Screen::height()) ? 1 : 0;
        EXPECT_GE(std::max(r.width, r.height), 20.0f) << "a ribbon reads at phone size";
    }
    EXPECT_LT(left, 0.1f * static_cast<float>(engine::Screen::width()));
    EXPECT_GT(right, 0.9f * static_cast<float>(engine::Screen::width()));
    EXPECT_GT(onScreen, rain->count / 3) << "falling through the screen";
    // Runs six seconds beyond the rain's own duration, giving the last ribbons time to fall out.
    Run(rain->seconds + 6.0);
    EXPECT_EQ(rain->live(), 0);
}

TEST_F(ShowCase, QuickSecondPressesLeaveOnceWithoutWaitingForTheCheer) {
    struct Case {
        const char* name;
        // Held as a member pointer, so one loop body can press either button as the second press.
        void (showCaseController::*second)();
        const char* scene;
    } cases[] = {{"next twice", &showCaseController::NextButton, "menu"},
                 {"next and restart", &showCaseController::restartButton, "Game"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a fresh scene. For the restart case the name is "Game" before and
        // after, so the scene check alone proves little; the advertisement count and the dropped
        // carrier show that it did leave.
        ASSERT_TRUE(rt.LoadSceneNow("Game"));
        MakeShowRegistry();
        MakeCarrier();
        showCaseController* c = MakeScreen();
        Step();
        const int shows = package->interstitialShows;
        package->interstitialReady = true;
        c->NextButton();
        (c->*k.second)();
        (c->*k.second)();
        // A press on another way out after leaving has begun must neither show a second
        // advertisement nor redirect to another scene.
        c->restartButton();
        EXPECT_EQ(package->interstitialShows, shows + 1);
        // Longer than the second after which the cheer would sound, so a count of 0 shows that
        // leaving cancelled it.
        Run(1.5);
        EXPECT_EQ(Active(), k.scene);
        EXPECT_EQ(Count(Kind::Play, "OMG"), 0);
        EXPECT_FALSE(screens::woodObject::Instance);
    }
}

TEST_F(ShowCase, WithoutACarriedPieceTheStandIsEmptyAndTheWayOutWorks) {
    // Both ways out are tried, on a screen with neither a carrier nor a sound registry.
    for (auto go : {&showCaseController::GoHome, &showCaseController::restartButton}) {
        ASSERT_TRUE(rt.LoadSceneNow("Game"));
        // Twelve colours and ten buttons: index 9 is the last button, while index 11 is a colour
        // no button stands for.
        showCaseController* c = MakeScreen(12, 10);  // also fewer buttons than colours
        Run(0.1);
        EXPECT_FALSE(c->wood2);
        // From here to the export, each control is used with nothing on the stand; they have to do
        // nothing rather than reach for a missing piece or material.
        c->colorButtons[9]->onClick.Invoke();
        c->ClickColorBt(11);
        c->smoothnessSlider->set_value(0.7f);
        Step([] { engine::Input::Wheel(1.0f); });
        c->exportButton();
        EXPECT_EQ(c->lastExport(), "");
        (c->*go)();
        Run(0.1);
        EXPECT_EQ(Active(), go == &showCaseController::GoHome ? "menu" : "Game");
    }
    EXPECT_TRUE(log.Contains("no finished piece was carried here"));
}

TEST_F(ShowCase, ASingleMaterialSlotIsPaintedAndTheMissingOneIsLeftAlone) {
    MakeCarrier(1);
    showCaseController* c = MakeScreen();
    Step();
    ASSERT_TRUE(c->MatIn);
    EXPECT_FALSE(c->MatOut);
    // Selects the outer material that does not exist, so the colour and slider calls that follow
    // have nothing to write to and must be harmless.
    c->inOutBt();
    c->ClickColorBt(1);
    c->metalicSlider->set_value(0.5f);
    // Back on the inner material the same colour call takes effect, so the empty selection did not
    // block later painting.
    c->inButtonClick();
    c->ClickColorBt(1);
    EXPECT_EQ(c->MatIn->color, c->colors[1]);
}

TEST_F(ShowCase, ThePictureIsNamedWithoutLeadingZerosInTheAlbum) {
    // Covers single digits, two digits throughout, and midnight, where each time part must still
    // be written as 0.
    struct Case {
        std::tm at;
        const char* name;
    } cases[] = {{At(2024, 3, 7, 9, 5, 2), "brisvane-2024-3-7-9-5-2.png"},
                 {At(2025, 12, 31, 23, 59, 59), "brisvane-2025-12-31-23-59-59.png"},
                 {At(2026, 1, 1, 0, 0, 0), "brisvane-2026-1-1-0-0-0.png"}};
    for (const Case& k : cases)
        EXPECT_EQ(showCaseController::ShotName(k.at), k.name);

    MakeShowRegistry();
    MakeCarrier();
    showCaseController* c = MakeScreen();
    Step();
    c->screenShotButton();
    // The name is fixed and logged at the press itself, before the frame is read; the save follows
    // in the next step.
    EXPECT_TRUE(log.Contains("FileName : brisvane-2024-3-7-9-5-2.png"));
    Step();
    ASSERT_EQ(gallery->names.size(), 1u);
    EXPECT_EQ(gallery->names[0], "brisvane-2024-3-7-9-5-2.png");
    EXPECT_EQ(gallery->albums[0], "Brisvane");
    EXPECT_TRUE(log.Contains("Permission result: Granted"));
}

TEST_F(ShowCase, ACaptureHidesTheInterfaceShowsTheShutterAfterTheReadAndPutsAllBack) {
    // A piece parted off at both ends, shorter than the blank.
    profile = {{-1.5f, 0}, {-1.5f, -0.6f}, {-0.4f, -0.3f}, {1.2f, -0.5f}, {1.2f, 0}};
    MakeShowRegistry();
    MakeCarrier();
    showCaseController* c = MakeScreen();
    Step();
    const engine::Vector3 piece = c->wood2->transform()->position();
    const int vib = vibrations();
    c->mainCamera->set_localEulerAngles({0.0f, 23.0f, 0.0f});  // the player has turned the view
    // The exact rotation is kept for comparison: the picture is taken with the view straightened,
    // and the player's angle of 23 degrees has to return unchanged.
    const engine::Quaternion before = c->mainCamera->localRotation;
    c->screenShotButton();
    // Pressed before the frame has been read, so it is dropped; compare the press under the card,
    // which is queued.
    c->screenShotButton();  // a second quick press: still one picture
    EXPECT_TRUE(c->waiting);
    EXPECT_FALSE(c->canvas->activeSelf());
    EXPECT_NEAR(c->mainCamera->localEulerAngles().y, 0.0f, 1e-3f);
    // One frame does the read. Until then the interface has to stay hidden, or it would be in the
    // picture.
    Step();
    EXPECT_EQ(frames.reads, 1);
    EXPECT_FALSE(c->ScreenShootcanvas->activeSelf());  // not in the picture
    // The frame is read: the screen and the camera are back at once, under the card.
    EXPECT_TRUE(c->canvas->activeSelf());
    EXPECT_EQ(c->mainCamera->localRotation, before);
    // The shutter card appears about half a second after the read, together with its sound and one
    // vibration.
    Run(0.52);
    EXPECT_TRUE(c->ScreenShootcanvas->activeSelf());
    EXPECT_EQ(vibrations(), vib + 1);
    EXPECT_EQ(Count(Kind::Play, "capture"), 1);
    // About a second after the read the glow joins the card.
    Run(0.5);
    EXPECT_TRUE(c->cardGlow->activeSelf());
    // By roughly 3.1 s after the read the sequence is over: the card and glow are gone and waiting
    // is cleared.
    Run(2.1);
    EXPECT_FALSE(c->waiting);
    EXPECT_TRUE(c->canvas->activeSelf());
    EXPECT_FALSE(c->cardGlow->activeSelf());
    EXPECT_FALSE(c->ScreenShootcanvas->activeSelf());
    EXPECT_EQ(c->mainCamera->localRotation, before) << "no jump after a picture";
    EXPECT_LT(engine::Vector3::Distance(c->wood2->transform()->position(), piece), 1e-6f);
    EXPECT_EQ(gallery->names.size(), 1u);
    EXPECT_EQ(c->lastCapture(), "saved");
}

TEST_F(ShowCase, APressDuringThePicturesCardIsTheNextPictureNotLost) {
    MakeShowRegistry();
    MakeCarrier();
    showCaseController* c = MakeScreen();
    Step();
    c->screenShotButton();
    Step();
    // One second in, the first picture has been read and its card is up, which is the time when a
    // new press is queued.
    Run(1.0);
    ASSERT_TRUE(c->ScreenShootcanvas->activeSelf());
    c->screenShotButton();  // under the card: queued
    // Brings the total to about 3.2 s, just past the end of the first card. waiting is true again
    // because the queued picture has started.
    Run(2.2);
    EXPECT_TRUE(c->waiting) << "the queued picture is being taken";
    Step();
    // The second picture needs its own full sequence before waiting clears.
    Run(3.2);
    EXPECT_FALSE(c->waiting);
    EXPECT_EQ(gallery->names.size(), 2u) << "both pictures";
}

TEST_F(ShowCase, ADeniedSaveOrNoFrameGivesNoShutterAndTheScreenComesStraightBack) {
    // The two cases fail at different points: the first reads a frame and is refused by the
    // gallery, the second has permission but nothing to save.
    struct Case {
        const char* name;
        bool hasFrames;
        engine::services::GalleryPermission answer;
        const char* outcome;
    } cases[] = {{"denied", true, engine::services::GalleryPermission::Denied, "denied"},
                 {"no frame", false, engine::services::GalleryPermission::Granted, "no frame"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        frames.hasFrames = k.hasFrames;
        gallery->answer = k.answer;
        MakeShowRegistry();
        MakeCarrier();
        showCaseController* c = MakeScreen();
        Step();
        const int vib = vibrations();
        c->screenShotButton();
        Step();
        Step();
        EXPECT_EQ(c->lastCapture(), k.outcome);
        EXPECT_FALSE(c->waiting);
        EXPECT_TRUE(c->canvas->activeSelf());
        EXPECT_NEAR(c->mainCamera->localEulerAngles().y, 0.0f, 1e-3f) << "where it was before";
        // Longer than the whole card sequence of about 3.1 s, so a shutter, glow or sound merely
        // delayed would be caught.
        Run(3.5);
        EXPECT_FALSE(c->ScreenShootcanvas->activeSelf());
        EXPECT_FALSE(c->cardGlow->activeSelf());
        EXPECT_EQ(vibrations(), vib);
        EXPECT_EQ(Count(Kind::Play, "capture"), 0);
        engine::Destroy(c->gameObject());
        Step();
    }
}

// The signed volume of a closed triangle soup (STL bytes).
double StlVolume(const std::vector<std::uint8_t>& stl, std::map<std::string, int>& edges) {
    // Binary STL has an 80-byte header, a 32-bit triangle count and then 50 bytes per triangle.
    // The values are copied out with memcpy because their offsets need not be aligned.
    std::uint32_t n = 0;
    std::memcpy(&n, stl.data() + 80, 4);
    EXPECT_EQ(stl.size(), 84u + 50u * n);
    double volume = 0.0;
    for (std::uint32_t t = 0; t < n; ++t) {
        float f[12];
        // Of the 12 floats the first three are the normal, so corner k starts at f[3 + 3 * k]. The
        // last two bytes of the record are skipped.
        std::memcpy(f, stl.data() + 84 + 50 * t, sizeof f);
        double p[3][3];
        for (int k = 0; k < 3; ++k)
            for (int a = 0; a < 3; ++a)
                p[k][a] = f[3 + 3 * k + a];
        // Adds the signed volume of the tetrahedron between the origin and the triangle, one sixth
        // of a determinant. In a closed mesh the parts outside cancel, and the sum is positive
        // when the corners run counterclockwise seen from outside.
        volume += (p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                   p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                   p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0])) /
                  6.0;
        for (int k = 0; k < 3; ++k) {
            // Corners are compared as text with six decimals, since an STL file repeats
            // coordinates instead of sharing vertices.
            auto key = [&](int i) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "%.6f,%.6f,%.6f", p[i][0], p[i][1], p[i][2]);
                return std::string(buf);
            };
            // The edge is stored with its direction. Neighbouring triangles that face the same way
            // run along their shared edge in opposite directions.
            ++edges[key(k) + ">" + key((k + 1) % 3)];
        }
    }
    return volume;
}

TEST_F(ShowCase, ExportWritesAClosedSolidOfTheRevolvedVolumeWithThePaintedColour) {
    // Uses the gallery that writes real files, inside the temporary folder, in place of the
    // recorder; TearDown uninstalls it.
    auto local = std::make_shared<platform::services::LocalGallerySaver>(fs::path(data.str()) / "Pictures");
    engine::services::GallerySaver::Install(local);
    // A carved profile: a foot, a cove and a bead.
    profile = {{-2, 0},       {-2, -1},      {-1.2f, -1}, {-1, -0.5f}, {0, -0.4f},
               {0.8f, -0.8f}, {1.4f, -0.6f}, {2, -0.6f},  {2, 0}};
    MakeCarrier();
    showCaseController* c = MakeScreen();
    Step();
    // Paints the surface, not the cut wood, so the colour must turn up under the surface material
    // in the file.
    c->inOutBt();
    c->ClickColorBt(2);
    c->exportButton();
    c->exportButton();  // the same second: new names, nothing overwritten
    // The name reported after the second export is still the plain one, without the (2) that the
    // files received.
    ASSERT_EQ(c->lastExport(), "brisvane-2024-3-7-9-5-2");
    const fs::path album = fs::path(data.str()) / "Pictures" / "Brisvane";
    for (const char* f : {"brisvane-2024-3-7-9-5-2.stl", "brisvane-2024-3-7-9-5-2 (2).stl",
                          "brisvane-2024-3-7-9-5-2.obj", "brisvane-2024-3-7-9-5-2 (2).obj",
                          "brisvane-2024-3-7-9-5-2.mtl", "brisvane-2024-3-7-9-5-2 (2).mtl"})
        EXPECT_TRUE(fs::exists(album / f)) << f;
    const std::string obj2 = test_support::TempDir::ReadText(album / "brisvane-2024-3-7-9-5-2 (2).obj");
    // The second model must refer to its own material file, or it would open with the first one's
    // colours.
    EXPECT_NE(obj2.find("mtllib brisvane-2024-3-7-9-5-2 (2).mtl"), std::string::npos);
    const std::string obj = test_support::TempDir::ReadText(album / "brisvane-2024-3-7-9-5-2.obj");
    for (const char* line : {"g cut\nusemtl cut\n", "g surface\nusemtl surface\n"})
        EXPECT_NE(obj.find(line), std::string::npos) << line;
    const std::string mtl = test_support::TempDir::ReadText(album / "brisvane-2024-3-7-9-5-2.mtl");
    // The surface's diffuse colour is the paint's (darkened alike in every channel by its metal).
    const std::size_t surface = mtl.find("newmtl surface");
    ASSERT_NE(surface, std::string::npos) << mtl;
    float r = 0, g = 0, b = 0;
    // The search for Kd begins at the surface entry, so the cut material's colour is not read by
    // mistake.
    ASSERT_EQ(std::sscanf(mtl.c_str() + mtl.find("Kd ", surface), "Kd %f %f %f", &r, &g, &b), 3) << mtl;
    // The paint is {0.2, 0.2, 0.3}. Ratios are compared because the darkening changes the channels
    // by a common factor.
    EXPECT_NEAR(r / b, 0.2f / 0.3f, 1e-4f);
    EXPECT_NEAR(g / b, 0.2f / 0.3f, 1e-4f);

    const std::string text = test_support::TempDir::ReadText(album / "brisvane-2024-3-7-9-5-2.stl");
    const std::vector<std::uint8_t> stl(text.begin(), text.end());
    std::map<std::string, int> edges;
    const double volume = StlVolume(stl, edges);
    // Closed: every directed edge is met once by its reverse.
    for (const auto& [edge, count] : edges) {
        const std::size_t cut = edge.find('>');
        const std::string reverse = edge.substr(cut + 1) + ">" + edge.substr(0, cut);
        auto it = edges.find(reverse);
        // Equal counts in both directions mean no hole and no triangle turned the wrong way. It
        // stops at the first bad edge.
        ASSERT_TRUE(it != edges.end() && it->second == count) << edge;
    }
    // The profile turned again with 96 sides (the screen's mesh has 18), each band a frustum of a
    // 96-gon, in millimetres: the blank, 4 long, is 100 mm.
    const double ring = 0.5 * 96 * std::sin(2 * M_PI / 96);
    const double mm = 100.0 / 4.0;
    double expected = 0.0;
    // Skips the first and last segments, which run from the axis to the rim at the flat ends and
    // have no height. The nine points leave six bands, i from 1 to 6.
    for (std::size_t i = 1; i + 2 < profile.size(); ++i) {
        const double r1 = -profile[i].y, r2 = -profile[i + 1].y, h = profile[i + 1].x - profile[i].x;
        // The frustum formula h * (r1² + r1 * r2 + r2²) / 3 times the polygon's area, then scaled
        // by 25 three times to reach cubic millimetres.
        expected += ring * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0 * mm * mm * mm;
    }
    EXPECT_NEAR(std::abs(volume), expected, expected * 0.001);
    // The sign is checked apart from the size: a mesh turned inside out has the same magnitude but
    // is negative.
    EXPECT_GT(volume, 0.0) << "faces point inward";
}

TEST_F(ShowCase, ExportSaysSavedWithTheFileAndSizeAndGivesUnpaintedWoodItsColour) {
    auto local = std::make_shared<platform::services::LocalGallerySaver>(fs::path(data.str()) / "Pictures");
    engine::services::GallerySaver::Install(local);
    MakeCarrier();
    showCaseController* c = MakeScreen();
    GameObject* card = GameObject::Create("ExportCard");
    // The controller is given only the card and the file line; the message is found through this
    // child's name, "Text".
    engine::UIFactory::CreateText(card->transform(), "Text", "", {10, 10});
    c->exportFileText = engine::UIFactory::CreateText(card->transform(), "File", "", {10, 10});
    c->exportCard = card;
    card->SetActive(false);
    Step();
    // Plain white stands for wood without paint, which the export has to replace with a wood
    // colour.
    c->MatIn->color = engine::Color::white();  // the cut wood never painted
    c->exportButton();
    ASSERT_EQ(c->lastExport(), "brisvane-2024-3-7-9-5-2");
    // The card answers at once, with the file and the size a slicer will read (the blank is 100 mm).
    EXPECT_TRUE(card->activeSelf());
    EXPECT_EQ(card->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text,
              "3D model saved");
    // Length 4 and diameter 2 at 25 mm a unit give 100 x 50 mm.
    EXPECT_EQ(c->exportFileText->text, "brisvane-2024-3-7-9-5-2.stl  100 x 50 mm");
    // The card must have hidden itself by 2.6 s, without another press.
    Run(2.6);
    EXPECT_FALSE(card->activeSelf());
    // Unpainted wood goes out in the wood's colour, not white.
    const std::string mtl = test_support::TempDir::ReadText(fs::path(data.str()) / "Pictures" / "Brisvane" /
                                                            "brisvane-2024-3-7-9-5-2.mtl");
    float r = 0, g = 0, b = 0;
    ASSERT_EQ(std::sscanf(mtl.c_str() + mtl.find("Kd ", mtl.find("newmtl cut")), "Kd %f %f %f", &r, &g, &b),
              3)
        << mtl;
    // Red above green above blue is a brownish tone. The order is checked instead of exact values,
    // and the limit on blue rules out a pale near-white.
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
    EXPECT_LT(b, 0.6f) << "not white";
}

}  // namespace
