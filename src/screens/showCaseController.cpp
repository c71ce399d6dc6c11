/*
 * Runs the last screen of a carving. Start puts a copy of the carried piece on the stand, keeps
 * its first two material slots as MatIn and MatOut and wires the paint buttons; from then on
 * `woodIn` decides which of the two materials the buttons and sliders change. NextButton has two
 * stages told apart by `first`: one press celebrates, the next leaves. The exits all go through
 * LeaveBy, where Leave lets one through and destroys the carrier. A picture is a coroutine guarded
 * by `waiting`, and EndCapture closes it on each of its paths and starts a queued one.
 */
#include "screens/showCaseController.h"

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "audio/SoundManager.h"
#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/CameraFit.h"
#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/Texture2D.h"
#include "engine/WaitForEndOfFrame.h"
#include "engine/WaitForSeconds.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/Haptics.h"
#include "engine/services/RateDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "screens/ConfettiRain.h"
#include "screens/OrderBook.h"
#include "screens/PieceExport.h"
#include "screens/WideSpot.h"
#include "screens/myLoad.h"
#include "screens/woodObject.h"

namespace screens {

using engine::Debug;
using engine::GameObject;
using engine::services::Haptics;

namespace {

// The two float properties behind the sliders. ShowSliders reads them, sliderChance writes them
// and Report prints them, so all three have to use the same names.
constexpr const char* kGlossiness = "_Glossiness";
constexpr const char* kMetallic = "_Metallic";
constexpr float kZoomStep = 0.015f;

// An empty reference is skipped, so a scene without one of the panels still works.
void Show(const engine::Ref<GameObject>& obj, bool on) {
    if (GameObject* go = obj.get())
        go->SetActive(on);
}

// A negative volume means that none was given and calls playClip without one; 0 is passed on as a
// real volume.
void Sound(const char* name, float volume = -1.0f) {
    audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get();
    if (!sounds) {
        Debug::Log(std::string("showCase: no sound registry; \"") + name + "\" not played");
        return;
    }
    if (volume < 0.0f)
        sounds->playClip(name);
    else
        sounds->playClip(name, volume);
}

// Colours the Image on the button's own object; a missing button or Image changes nothing.
void Tint(const engine::Ref<engine::Button>& button, engine::Color c) {
    if (engine::Button* b = button.get())
        if (auto* img = b->gameObject()->GetComponent<engine::Image>())
            img->color = c;
}

engine::MeshRenderer* RendererOf(GameObject* go) {
    return go ? go->GetComponentInChildren<engine::MeshRenderer>() : nullptr;
}

// localtime_r fills the caller's own struct, where plain localtime would return a shared static
// one.
std::tm MachineLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so 100 becomes 2000 and 0 becomes 1. Two names made
// within the same second are equal. exportButton cuts the last four characters off, so the ending
// has to stay ".png".
std::string showCaseController::ShotName(const std::tm& t) {
    return "brisvane-" + std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" +
           std::to_string(t.tm_mday) + "-" + std::to_string(t.tm_hour) + "-" + std::to_string(t.tm_min) +
           "-" + std::to_string(t.tm_sec) + ".png";
}

std::string showCaseController::CaptureFolder() {
    return engine::Application::persistentDataPath() + "/Brisvane Studio/";
}

// Makes the source that scrollSounds ticks through. It has no clip of its own: `sliderClip` is
// handed to PlayOneShot at each tick.
void showCaseController::Awake() {
    Instance = this;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->set_playOnAwake(false);
    source->set_volume(0.35f);
    sliderSource = source;
}

// Works on a clone and leaves the carrier in place, because exportButton still reads the profile
// and blank from it; Leave destroys it later.
void showCaseController::ShowCopy() {
    woodObject* carrier = woodObject::Instance.get();
    GameObject* kept = carrier ? carrier->wood.get() : nullptr;
    if (!kept) {
        // Opened without a finished piece (or the carrier was lost): an empty stand, and the way
        // home and to a new blank still work.
        Debug::Log("showCase: no finished piece was carried here; the stand stays empty");
        // wood2, MatIn and MatOut stay empty here. Zooming, painting, the sliders and the export
        // each test for that.
        return;
    }
    engine::Transform* holder = centerPosition ? centerPosition.get() : nullptr;
    GameObject* copy = engine::Instantiate(*kept, holder);
    copy->transform()->localPosition = engine::Vector3::zero();
    // Switched on explicitly, so the copy shows whatever active state the carried piece was kept
    // in.
    copy->SetActive(true);
    wood2 = copy;
    auto* renderer = copy->GetComponent<engine::MeshRenderer>();
    if (renderer) {
        const engine::Vector3 c = renderer->bounds().center;
        Debug::Log("showCase: the piece's centre is at (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                   ", " + std::to_string(c.z) + ")");
    }

    // Its own material instances: painting the copy leaves the kept piece and every shared material.
    if (renderer) {
        std::vector<std::shared_ptr<engine::Material>>& mats = renderer->materials();
        if (mats.size() < 2)
            Debug::Log("showCase: the piece has " + std::to_string(mats.size()) +
                       " material slot(s); only those are painted");
        // Slot 0 is the inner wood and slot 1 the outer. With a single slot MatOut is null, and
        // painting the outer wood then changes no colour.
        MatIn = !mats.empty() ? mats[0] : nullptr;
        MatOut = mats.size() > 1 ? mats[1] : nullptr;
    }

    // The scale is set before the bounds are read below, since the distance from pivot to centre
    // shrinks with it. `scale` mirrors localScale; the zoom and the finish both calculate from it.
    copy->transform()->localScale = {0.129f, 0.129f, 0.129f};
    scale = 0.129f;
    // Without a renderer the pivot stands in for the centre.
    const engine::Vector3 centre = renderer ? renderer->bounds().center : copy->transform()->position();
    const engine::Vector3 target = holder ? holder->position() : engine::Vector3::zero();
    // Moves the pivot by the gap between the mesh's centre and the stand, so that the centre, not
    // the pivot, lands on the stand. With the centre at x 0.3 and the stand at x 0, a pivot at x 0
    // goes to -0.3. Only x and z keep this result; the height is fixed on the next line.
    engine::Vector3 at = copy->transform()->position() + (target - centre);
    at.y = 0.72f;
    copy->transform()->set_position(at);
}

void showCaseController::Start() {
    Show(goodJobTxt, false);
    Show(rightPanel, false);
    Show(cardGlow, false);
    Show(omgText, false);

    if (audio::SoundManager* knives = audio::SoundManager::Instance.get()) {
        if (engine::AudioSource* s = knives->knifeSounds.get())
            s->Stop();
    } else {
        Debug::Log("showCase: no chisel-sound service; no cutting sound to stop");
    }

    // Has to come before ShowSliders below, which needs the MatIn that ShowCopy sets.
    ShowCopy();
    MarkInOut();

    if (colorButtons.size() < colors.size())
        Debug::Log("showCase: " + std::to_string(colors.size()) + " colours but " +
                   std::to_string(colorButtons.size()) + " paint buttons; the extra colours have none");
    // Colour i belongs to button i. The loop ends with the shorter list, and an empty button is
    // skipped without shifting the later ones.
    for (std::size_t i = 0; i < colors.size() && i < colorButtons.size(); ++i) {
        engine::Button* b = colorButtons[i].get();
        if (!b)
            continue;
        Tint(colorButtons[i], colors[i]);
        // The listener keeps a Ref and tests it, so a press that comes after the controller is
        // gone does nothing.
        engine::Ref<showCaseController> self(this);
        const int id = static_cast<int>(i);
        b->onClick.AddListener([self, id] {
            if (self)
                self->ClickColorBt(id);
        });
    }

    if (woodIn) {
        // While `scrollFirst` is set, scrollSounds stays silent. Setting it before ShowSliders
        // keeps the sliders' jump to the material's values from ticking; firstFalse lifts it 0.2 s
        // later.
        scrollFirst = true;
        engine::Ref<showCaseController> self(this);
        Invoke(
            [self] {
                if (self)
                    self->firstFalse();
            },
            0.2f);
        ShowSliders(MatIn);
    }

    Show(confettiItems, false);
    Show(clickAndSwipe, true);
    Show(footer, true);
    Show(ScreenShootcanvas, false);

    // With an error code, create_directories reports a failure instead of throwing, and a folder
    // that already exists is no error. The screen carries on after a failure.
    std::error_code ec;
    std::filesystem::create_directories(CaptureFolder(), ec);
    if (ec)
        Debug::LogError("showCase: cannot make the capture folder " + CaptureFolder() + ": " + ec.message());
}

// The hint is hidden before the test for a copy, so a press also dismisses it over an empty stand.
void showCaseController::Update() {
    if (engine::Input::GetMouseButtonDown(0) ||
        (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began))
        Show(clickAndSwipe, false);

    GameObject* copy = wood2.get();
    if (!copy)
        return;
    // The wheel, and on a touch screen the pinch: one step a frame while either moves.
    float zoom = engine::Input::GetAxis("Mouse ScrollWheel");
    if (engine::Input::touchCount() == 2) {
        const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
        const engine::Vector2 now = a.position - b.position;
        // Takes each finger's last movement back to get the previous distance. Fingers at x 100
        // and 300 that moved by -5 and +5 are 200 apart now and were 190 apart before: a change of
        // 10, which zooms in.
        const engine::Vector2 before = (a.position - a.deltaPosition) - (b.position - b.deltaPosition);
        const float change = now.magnitude() - before.magnitude();
        // A change between -1 and 1 counts as a resting hand and leaves the wheel's value in
        // `zoom`.
        if (change > 1.0f)
            zoom = 1.0f;
        else if (change < -1.0f)
            zoom = -1.0f;
    }
    // The limit is tested before the step, so the last step can end just past it: down from 0.129
    // the sizes are 0.114, 0.099, 0.084 and 0.069, and there it stops because 0.069 is below 0.08.
    if (zoom < 0.0f && copy->transform()->localScale.x > minScale) {
        scale = scale - kZoomStep;
        copy->transform()->localScale = {scale, scale, scale};
    }
    if (zoom > 0.0f && copy->transform()->localScale.x < MaxScale) {
        scale = scale + kZoomStep;
        copy->transform()->localScale = {scale, scale, scale};
    }
}

// An id outside the list is ignored. Without a selected material nothing is painted, but the
// burst, the impact and the sound still answer the press.
void showCaseController::ClickColorBt(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= colors.size())
        return;
    const engine::Color colour = colors[static_cast<std::size_t>(id)];
    if (std::shared_ptr<engine::Material> m = Selected())
        m->color = colour;
    if (colorEffectPrefab) {
        engine::MeshRenderer* r = RendererOf(wood2.get());
        // The burst appears at the middle of the copy's mesh, else at the stand, else at the
        // origin.
        const engine::Vector3 at =
            r ? r->bounds().center : (centerPosition ? centerPosition->position() : engine::Vector3::zero());
        GameObject* burst = engine::Instantiate(*colorEffectPrefab, at, engine::Quaternion::identity());
        if (auto* ps = burst->GetComponentInChildren<engine::ParticleSystem>())
            ps->startColor = {colour.r, colour.g, colour.b, 0.7f};
        Haptics::ImpactMedium();
        // Removed after 3 s, so quick presses do not pile up burst objects.
        engine::Destroy(burst, 3.0f);
    } else {
        Haptics::ImpactMedium();
    }
    Sound("color");
}

// Copies the material's finish into the sliders; without a material they keep their positions.
void showCaseController::ShowSliders(const std::shared_ptr<engine::Material>& m) {
    if (!m)
        return;
    if (engine::Slider* s = smoothnessSlider.get())
        s->set_value(m->GetFloat(kGlossiness));
    if (engine::Slider* s = metalicSlider.get())
        s->set_value(m->GetFloat(kMetallic));
}

void showCaseController::MarkInOut() {
    Tint(inButton, woodIn ? activeColor : disabledColor);
    Tint(outButton, woodIn ? disabledColor : activeColor);
}

void showCaseController::inButtonClick() {
    ChooseWood(true);
}

// Selects the outer wood, as the counterpart of inButtonClick.
void showCaseController::inOutBt() {
    ChooseWood(false);
}

void showCaseController::ChooseWood(bool in) {
    woodIn = in;
    // The same muting as in Start: the sliders are about to jump to the other material's finish.
    scrollFirst = true;
    engine::Ref<showCaseController> self(this);
    Invoke(
        [self] {
            if (self)
                self->firstFalse();
        },
        0.2f);
    ShowSliders(in ? MatIn : MatOut);
    MarkInOut();
    Haptics::Vibrate();
}

// `metalic` picks both the slider and the property. Only the selected material is written, so the
// other keeps its finish.
void showCaseController::sliderChance(bool metalic) {
    engine::Slider* s = metalic ? metalicSlider.get() : smoothnessSlider.get();
    std::shared_ptr<engine::Material> m = Selected();
    if (s && m)
        m->SetFloat(metalic ? kMetallic : kGlossiness, s->value());
}

void showCaseController::scrollSounds() {
    if (scrollFirst)
        return;
    // Here the flag is the rate limit: calls during a drag return early until SliderPause clears
    // it 0.3 s later. With sound off the impact and the pause still happen.
    scrollFirst = true;
    if (audio::SoundManager::SoundOn()) {
        if (engine::AudioSource* src = sliderSource.get(); src && sliderClip)
            src->PlayOneShot(sliderClip);
    }
    Haptics::ImpactMedium();
    StartCoroutine(SliderPause());
}

engine::Coroutine showCaseController::SliderPause() {
    co_await engine::WaitForSeconds{0.3f};
    scrollFirst = false;
}

void showCaseController::firstFalse() {
    scrollFirst = false;
}

bool showCaseController::Leave() {
    if (leaving_)
        return false;
    // Nothing in this class sets this back to false, so once a way out has been taken the later
    // ones are refused.
    leaving_ = true;
    if (woodObject* carrier = woodObject::Instance.get())
        engine::Destroy(carrier->gameObject());
    return true;
}

void showCaseController::NextButton() {
    if (first) {
        // A negative `nextOrder` skips OrderBook::Play altogether. If Play returns false, the
        // button goes home instead.
        if (nextOrder >= 0 && OrderBook::Play(nextOrder))
            LeaveBy(&myLoad::PlayBt, "the next order is not loaded");
        else
            GoHome();
        return;
    }
    first = true;
    if (engine::Image* img = nexButtonImage.get())
        img->overrideSprite = nextIcon;
    for (const engine::Ref<GameObject>& o : finalVisibleObject)
        Show(o, false);
    Show(omgText, true);
    Sound("magic");
    if (engine::Text* t = nextStepTxt.get()) {
        t->text = nextOrder >= 0 ? kNextOrderCaption : kHomeCaption;
        // The label's parent is taken to be the button, which is refitted once the new text is in.
        if (engine::Transform* button = t->transform()->parent())
            engine::UiLayout::RefitButton(button->gameObject());  // the longer caption on one line
    }
    Show(footer, false);
    Show(homeButton, false);
    Show(rightPanel, true);
    // The camera keeps looking straight at the piece: in the middle of a tall screen (raised above
    // the card, and larger), left of the card on a wide one.
    if (!WideSpot::IsWide(1.0f)) {
        if (engine::Transform* cam = mainCamera.get()) {
            engine::Vector3 p = cam->localPosition;
            p.y -= finishLift;
            cam->localPosition = p;
        }
        if (GameObject* copy = wood2.get()) {
            // From 0.129 the piece grows to 0.1677; from 0.189 it would reach 0.2457 and is held
            // at 0.2. `scale` is updated too, so later zooming goes on from the new size.
            scale = std::min(MaxScale, scale * finishGrowth);
            copy->transform()->localScale = {scale, scale, scale};
        }
    }
    Show(showRoomBg, false);
    Show(confettiItems, true);
    if (ConfettiRain* rain = confettiRain.get())
        rain->Play();
    Haptics::Vibrate();
    if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get())
        sounds->stopMusic("main");
    StartCoroutine(LateOmg());
}

engine::Coroutine showCaseController::LateOmg() {
    co_await engine::WaitForSeconds{1.0f};
    // The button may have been pressed again during that second, and the shout should not follow
    // the player out.
    if (!leaving_)
        Sound("OMG", 0.6f);
}

void showCaseController::GoHome() {
    LeaveBy(&myLoad::homeBt, "the menu is not loaded");
}

void showCaseController::restartButton() {
    LeaveBy(&myLoad::restartBt, "no new carving is loaded");
}

// `go` is a pointer to a myLoad method, so home, restart and the next order share one guarded way
// out. Leave is asked first, so a double press cannot start two scene changes.
void showCaseController::LeaveBy(void (myLoad::*go)(), const char* otherwise) {
    if (!Leave())
        return;
    if (myLoad* nav = load.get())
        (nav->*go)();
    else
        Debug::Log(std::string("showCase: no navigation on this screen; ") + otherwise);
}

void showCaseController::selectRateBox() {
    engine::services::RateDialog::ForceShow();
}

void showCaseController::screenShotButton() {
    if (waiting) {
        // While the frame is read the screen is hidden and a press is a double tap: one picture. Once
        // the screen is back under the card, a press is the next picture, taken when the card goes.
        if (const GameObject* ui = canvas.get(); ui && ui->activeSelf())
            shotQueued_ = true;
        return;
    }
    // Set before the camera is touched: a second entry during a capture would save the
    // straightened pose as the one to go back to.
    waiting = true;
    Show(canvas, false);
    if (engine::Transform* cam = mainCamera.get()) {
        cameraBeforeShot_ = cam->localRotation;
        cam->set_localEulerAngles({0.0f, 0.0f, 0.0f});
        // The picture has no interface: on a wide window the piece is framed in its middle, not left
        // of the panels the picture leaves out.
        if (auto* fit = cam->gameObject()->GetComponent<engine::CameraFit>()) {
            shiftBeforeShot_ = fit->wideShift;
            fit->wideShift = 0.0f;
        }
    }
    // The name carries the time of the press, not the time the frame is read.
    const std::string name = ShotName(Now());
    Debug::Log("FileName : " + name);
    StartCoroutine(Capture(name));
}

// An empty `localClock` falls back to the machine's time.
std::tm showCaseController::Now() const {
    return localClock ? localClock() : MachineLocalTime();
}

void showCaseController::exportButton() {
    GameObject* copy = wood2.get();
    if (!copy) {
        Debug::Log("showCase: no piece on the stand to export");
        return;
    }
    std::string stem = ShotName(Now());
    stem.resize(stem.size() - 4);  // without ".png"
    woodObject* carrier = woodObject::Instance.get();
    // Without a carrier, an empty contour and a 2 by 1 blank are passed along with the mesh.
    const PieceExport::Result r = PieceExport::Save(*copy, carrier ? carrier->profile : lathe::Contour{},
                                                    carrier ? carrier->blank : lathe::Vector2{2.0f, 1.0f},
                                                    MatIn.get(), MatOut.get(), kAlbum, stem);
    if (engine::Text* t = exportFileText.get()) {
        // Length and diameter are rounded to whole millimetres, so 118.6 is shown as 119.
        if (r.ok)
            t->text = r.stl + "  " + std::to_string(static_cast<int>(std::lround(r.lengthMm))) + " x " +
                      std::to_string(static_cast<int>(std::lround(r.diameterMm))) + " mm";
        else
            t->text = "could not be saved";
    }
    // One card answers both outcomes; its title and file line tell them apart.
    if (engine::GameObject* card = exportCard.get()) {
        if (engine::Transform* title = card->transform()->Find("Text"))
            if (auto* text = title->gameObject()->GetComponent<engine::Text>())
                text->text = r.ok ? "3D model saved" : "3D model not saved";
        StartCoroutine(ExportCardFor(2.5f));
    }
    if (!r.ok)
        return;
    // Reached only after a successful save, so a failed export leaves the earlier stem in place.
    lastExport_ = stem;
    Haptics::Vibrate();
    Sound("capture");
}

engine::Coroutine showCaseController::ExportCardFor(float seconds) {
    // Each card takes a number, and only the newest may hide it. With exports at 0 s and 1 s, the
    // first wakes at 2.5 s holding 1 while the counter is 2 and leaves the card up; the second
    // hides it at 3.5 s.
    const int mine = ++exportCards_;
    Show(exportCard, true);
    co_await engine::WaitForSeconds{seconds};
    if (mine == exportCards_)
        Show(exportCard, false);
}

// The name is taken by value because the coroutine still needs it after it has been suspended.
engine::Coroutine showCaseController::Capture(std::string fileName) {
    // Waits until the frame is drawn, so the picture has the hidden interface and the straightened
    // camera.
    co_await engine::WaitForEndOfFrame{};
    engine::Texture2D shot(engine::Screen::width(), engine::Screen::height(), engine::TextureFormat::RGB24,
                           false);
    if (!engine::ScreenCapture::ReadFrame(shot)) {
        // Nothing to save: no shutter, and the screen comes straight back.
        Debug::Log("showCase: no frame could be read; no picture taken");
        lastCapture_ = "no frame";
        EndCapture();
        co_return;
    }
    const engine::services::GalleryPermission result =
        engine::services::GallerySaver::SaveImageToGallery(shot, kAlbum, fileName);
    Debug::Log(std::string("Permission result: ") + engine::services::PermissionName(result));
    if (result != engine::services::GalleryPermission::Granted) {
        // Not saved: the shutter would say it was. The screen comes back at once.
        lastCapture_ = "denied";
        EndCapture();
        co_return;
    }
    lastCapture_ = "saved";
    // The frame is read: the screen comes back at once (the card lets presses through to it).
    Show(canvas, true);
    RestoreCamera();
    // From here the shutter, card and glow take 0.5 + 0.5 + 2 = 3 s. `waiting` stays set all that
    // time, so a press on the restored screen is queued.
    co_await engine::WaitForSeconds{0.5f};
    Haptics::Vibrate();
    Sound("capture");
    Show(ScreenShootcanvas, true);
    co_await engine::WaitForSeconds{0.5f};
    Show(cardGlow, true);
    co_await engine::WaitForSeconds{2.0f};
    EndCapture();
}

// Relies on screenShotButton having saved the pose. After a saved picture it runs twice, here and
// again from EndCapture, and writes the same values both times.
void showCaseController::RestoreCamera() {
    // The camera turns back exactly where it was before the picture, with its framing.
    if (engine::Transform* cam = mainCamera.get()) {
        cam->localRotation = cameraBeforeShot_;
        if (auto* fit = cam->gameObject()->GetComponent<engine::CameraFit>())
            fit->wideShift = shiftBeforeShot_;
    }
}

void showCaseController::EndCapture() {
    Show(cardGlow, false);
    Show(ScreenShootcanvas, false);
    Show(canvas, true);
    RestoreCamera();
    // Cleared before the queued picture is started, since screenShotButton would otherwise take
    // the call for another press and return.
    waiting = false;
    // The queue is one flag, so several presses give one further picture, and none once the screen
    // is being left.
    if (shotQueued_ && !leaving_) {
        shotQueued_ = false;
        screenShotButton();
    }
}

void showCaseController::OnDestroy() {
    // A newer controller may have put itself in Instance in its own Awake; that entry is left
    // alone.
    if (Instance.get() == this)
        Instance.reset();
}

// Covers every Ref field of the class except the static Instance, so that a clone refers to its
// own objects. A new Ref field needs a line here as well; the shared_ptr fields are not remapped.
void showCaseController::OnCloned(const engine::CloneMap& map) {
    for (auto& b : colorButtons)
        map.Remap(b);
    map.Remap(smoothnessSlider);
    map.Remap(metalicSlider);
    map.Remap(wood2);
    map.Remap(nexButtonImage);
    map.Remap(confettiItems);
    for (auto& o : finalVisibleObject)
        map.Remap(o);
    map.Remap(clickAndSwipe);
    map.Remap(goodJobTxt);
    map.Remap(nextStepTxt);
    map.Remap(inButton);
    map.Remap(outButton);
    map.Remap(footer);
    map.Remap(homeButton);
    map.Remap(rightPanel);
    map.Remap(mainCamera);
    map.Remap(showRoomBg);
    map.Remap(canvas);
    map.Remap(ScreenShootcanvas);
    map.Remap(centerPosition);
    map.Remap(cardGlow);
    map.Remap(exportCard);
    map.Remap(confettiRain);
    map.Remap(exportFileText);
    map.Remap(omgText);
    map.Remap(sliderSource);
    map.Remap(load);
}

void showCaseController::Report(nlohmann::json& entry) const {
    entry["first"] = first;
    entry["woodIn"] = woodIn;
    entry["waiting"] = waiting;
    entry["scale"] = scale;
    entry["hasCopy"] = static_cast<bool>(wood2);
    entry["leaving"] = leaving_;
    entry["lastCapture"] = lastCapture_;
    entry["lastExport"] = lastExport_;
    // A missing material is reported as null, otherwise as an object whose "color" is an array of
    // four numbers.
    auto colour = [](const std::shared_ptr<engine::Material>& m) {
        nlohmann::json j;
        if (m)
            j = {{"color", {m->color.r, m->color.g, m->color.b, m->color.a}},
                 {"glossiness", m->GetFloat(kGlossiness)},
                 {"metallic", m->GetFloat(kMetallic)}};
        return j;
    };
    entry["matIn"] = colour(MatIn);
    entry["matOut"] = colour(MatOut);
}

}  // namespace screens
