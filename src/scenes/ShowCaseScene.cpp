/*
 * Builds the studio where a finished piece is shown and wires its controls to a
 * showCaseController. Build makes the camera, light, wall and turntable first, then loads three
 * layouts and fills the controller's fields while its object is inactive. When the last result
 * belongs to the order being played, the stars, the match and the next order are filled in too.
 * Only then is the object activated, and after that the buttons and sliders get listeners that
 * call the controller. The piece itself is not made here: the controller is given the display
 * point on the turntable.
 */
#include "scenes/ShowCaseScene.h"

#include <functional>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "audio/SoundListFile.h"
#include "audio/SoundManagerv2.h"
#include "engine/Camera.h"
#include "engine/CameraFit.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "lathe/RevolvedSolid.h"
#include "screens/ConfettiRain.h"
#include "screens/OrderBook.h"
#include "screens/PieceStand.h"
#include "screens/ShowcaseContent.h"
#include "screens/WideSpot.h"
#include "screens/buttonClickController.h"
#include "screens/hover_controller.h"
#include "screens/myLoad.h"
#include "screens/showCaseController.h"

namespace scenes {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using engine::Vector2;

namespace {

// Where the piece is shown: its centre at this height, on the upright axis x = z = 0.
constexpr float kShowHeight = 0.72f;

// Makes an object with a turned mesh whose axis is its local x, so the caller has to rotate it
// into place. In the profile x runs along the axis and the radius is written as a negative y,
// while the radius argument is positive. Both callers pass one material twice, which gives the
// whole object a single look.
GameObject* Turned(const char* name, engine::Transform* parent, const std::vector<Vector2>& profile,
                   float radius, std::vector<std::shared_ptr<Material>> mats, int segments) {
    GameObject* g = GameObject::Create(name, parent);
    auto* filter = g->AddComponent<engine::MeshFilter>();
    g->AddComponent<engine::MeshRenderer>()->set_sharedMaterials(std::move(mats));
    lathe::RevolvedSolid::Build(*filter->mesh(), profile, radius, segments);
    return g;
}

}  // namespace

// The burst is aimed up and towards the camera, which stands on the negative z side of the piece.
// No start colour is set here, unlike the confetti, because the paint is not known yet. The caller
// shares ownership of the template, and Build leaves it with the controller.
std::shared_ptr<GameObject> ShowCaseScene::PaintBurstTemplate() {
    auto root = GameObject::CreateTemplate("Paint burst");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->count = 36;
    ps->startLifetime = 0.9f;
    ps->startSpeed = 0.9f;
    ps->spreadAngle = 70.0f;
    ps->direction = {0.0f, 0.6f, -1.0f};
    ps->startSize = 0.022f;
    ps->gravityModifier = 0.25f;
    ps->material = std::make_shared<Material>(ShaderKind::Unlit, Color::white());
    return root;
}

void ShowCaseScene::MakeConfetti(GameObject* parent) {
    const std::vector<Color> colours = screens::ShowcaseContent::Read().colors;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        GameObject* go = GameObject::Create("Confetti " + std::to_string(i), parent->transform());
        const float x = -0.55f + 1.1f * static_cast<float>(i) / static_cast<float>(colours.size());
        // The height is 0.72 + 0.75 = 1.47, well above the piece's centre, and slightly nearer the
        // camera than the piece.
        go->transform()->localPosition = {x, kShowHeight + 0.75f, -0.2f};
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->count = 26;
        ps->startLifetime = 2.6f;
        ps->startSpeed = 0.6f;
        ps->spreadAngle = 70.0f;
        ps->direction = {0.0f, 1.0f, 0.0f};
        ps->startSize = 0.028f;
        ps->startColor = colours[i];
        ps->gravityModifier = 0.06f;
        // Each system gets its own seed (977, 1954, 2931 and so on), so the colours do not all fly
        // in the same pattern; i + 1 keeps the first seed from being zero.
        ps->seed = 977u * static_cast<std::uint32_t>(i + 1);
        ps->material = std::make_shared<Material>(ShaderKind::Unlit, Color::white());
    }
}

void ShowCaseScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

// The order of the steps matters: the scene objects and layouts come before the controller that
// refers to them, and the controller is activated only when its fields are filled.
void ShowCaseScene::Build() {
    // ---- the studio ----
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = {0.0f, 0.5f, -1.7f};
    auto* cam = camObj->AddComponent<engine::Camera>();
    // From the camera's starting place at z = -1.7 the piece is 1.7 away and the wall about 3.1,
    // both well inside these planes.
    cam->nearClipPlane = 0.2f;
    cam->farClipPlane = 20.0f;
    cam->clearFlags = engine::Camera::ClearFlags::Gradient;
    cam->backgroundColor = {0.24f, 0.17f, 0.13f, 1.0f};
    cam->backgroundBottomColor = {0.08f, 0.06f, 0.05f, 1.0f};
    auto* fit = camObj->AddComponent<engine::CameraFit>();
    fit->halfWidth = 0.62f;
    fit->halfHeight = 1.0f;
    fit->wideShift = 0.4f;  // on a desktop window the piece stands left of the controls
    GameObject* lightObj = GameObject::Create("Key Light");
    lightObj->transform()->set_localEulerAngles({32.0f, 38.0f, 0.0f});
    lightObj->AddComponent<engine::Light>();

    // The show room: a warm wall behind the stand, hidden when the piece is finished.
    auto wall = Material::Lit(ShaderKind::Standard, "Show room", {0.62f, 0.45f, 0.32f, 1.0f}, 0.1f, 0.0f);
    // The profile makes a flat disc 0.1 thick with a radius of 8. It has no parent, so it stays
    // still when the turntable is dragged. The quarter turn about y below lays its axis along z,
    // which makes the flat side face the camera.
    GameObject* bg =
        Turned("Show room", nullptr, {{-0.05f, 0.0f}, {-0.05f, -8.0f}, {0.05f, -8.0f}, {0.05f, 0.0f}}, 8.0f,
               {wall, wall}, 48);
    bg->transform()->localPosition = {0.0f, 0.5f, 1.4f};
    bg->transform()->set_localEulerAngles({0.0f, 90.0f, 0.0f});

    // The turntable: the stand and the display point the piece stands on, turned by a drag.
    GameObject* table = GameObject::Create("Turntable");
    auto* turner = table->AddComponent<screens::PieceStand>();
    auto standMat = Material::Lit(ShaderKind::Standard, "Stand", {0.3f, 0.2f, 0.14f, 1.0f}, 0.45f, 0.0f);
    // The last profile points, at x = 0, are the top of the stand: the quarter turn about z points
    // local x upwards. The top is then at height 0.72 - 0.3 = 0.42 with a radius of 0.16, and the
    // foot 0.13 lower at 0.29.
    GameObject* standObj = Turned("Stand", table->transform(),
                                  {{-0.13f, 0.0f},
                                   {-0.13f, -0.2f},
                                   {-0.11f, -0.22f},
                                   {-0.08f, -0.22f},
                                   {-0.06f, -0.15f},
                                   {-0.015f, -0.13f},
                                   {0.0f, -0.16f},
                                   {0.0f, 0.0f}},
                                  0.22f, {standMat, standMat}, 48);
    standObj->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});
    standObj->transform()->localPosition = {0.0f, kShowHeight - 0.3f, 0.0f};
    turner->stand = standObj->transform();
    // A child of the turntable like the stand, so both turn together and keep their places
    // relative to each other.
    GameObject* display = GameObject::Create("Display point", table->transform());
    display->transform()->localPosition = {0.0f, kShowHeight, 0.0f};
    display->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});  // the lathe axis stands upright

    GameObject* confetti = GameObject::Create("Confetti");
    confetti->SetActive(false);  // each burst plays when the finish shows it
    // The parent is already inactive here, so no system can start before its settings are in
    // place.
    MakeConfetti(confetti);

    // ---- the screen ----
    if (!audio::SoundManagerv2::Instance)
        audio::SoundListFile::CreateRegistry();
    GameObject::Create("AdController")->AddComponent<ads::AdController>();
    auto* load = GameObject::Create("Navigation")->AddComponent<screens::myLoad>();
    engine::UIFactory::CreateEventSystem();
    // The finish and the capture overlay are layouts of their own, not parts of the main one, so
    // the main canvas can be hidden without taking them along.
    engine::UiLayout ui = engine::UiLayout::Load(kLayout);
    engine::UiLayout finish = engine::UiLayout::Load(kFinishLayout);
    engine::UiLayout shot = engine::UiLayout::Load(kCaptureLayout);

    GameObject* screenObj = GameObject::Create("ShowCase");
    screenObj->SetActive(false);  // every reference set before it wakes
    auto* c = screenObj->AddComponent<screens::showCaseController>();
    const screens::ShowcaseContent content = screens::ShowcaseContent::Read();
    c->colors = content.colors;
    c->minScale = content.minScale;
    c->MaxScale = content.MaxScale;
    // With five colours the paths run from C0 to C4, and a colour without a button is skipped. A
    // button's index in colorButtons equals its colour's index only if no earlier button is
    // missing, so the layout must number them without gaps.
    for (std::size_t i = 0; i < content.colors.size(); ++i)
        if (GameObject* b = ui.Find("Footer/Colors/C" + std::to_string(i)))
            c->colorButtons.push_back(b->GetComponent<Button>());
    c->smoothnessSlider = ui.Get<engine::Slider>("Footer/Smoothness");
    c->metalicSlider = ui.Get<engine::Slider>("Footer/Metallic");
    c->nexButtonImage = ui.Get<engine::Image>("Top/Next");
    c->confettiItems = confetti;
    c->finalVisibleObject = {ui.GetObject("Footer/Hint"), ui.GetObject("Side/Export")};
    c->clickAndSwipe = ui.GetObject("Footer/Hint");
    c->goodJobTxt = ui.GetObject("GoodJob");
    c->nextStepTxt = ui.Get<engine::Text>("Top/Next/Label");
    c->inButton = ui.Get<Button>("Footer/In");
    c->outButton = ui.Get<Button>("Footer/Out");
    c->footer = ui.GetObject("Footer");
    c->homeButton = ui.GetObject("Top/Home");
    c->rightPanel = finish.GetObject("RightPanel");
    c->mainCamera = camObj->transform();
    c->showRoomBg = bg;
    c->canvas = ui.root();
    c->ScreenShootcanvas = shot.GetObject("Overlay");
    c->cardGlow = shot.GetObject("Glow");
    c->exportCard = shot.GetObject("ExportCard");
    c->exportFileText = shot.Get<engine::Text>("ExportCard/File");
    // The picture's card and the export's answer the player but never stand in the way of a press.
    for (GameObject* over : {shot.GetObject("Overlay"), shot.GetObject("Glow"), shot.GetObject("ExportCard")})
        for (engine::Graphic* g : over->GetComponentsInChildren<engine::Graphic>(true))
            g->raycastTarget = false;
    c->omgText = finish.GetObject("Omg");
    // In a wide window the cheer and the card stand right of the piece (which the camera keeps left).
    for (auto [element, spot] : {std::pair{"Omg", "OmgWide"}, std::pair{"RightPanel", "RightPanelWide"}})
        finish.GetObject(element)->AddComponent<screens::WideSpot>()->wideSpot = finish.GetObject(spot);
    auto* rain = finish.GetObject("Confetti")->AddComponent<screens::ConfettiRain>();
    rain->area = finish.GetObject("Confetti");
    rain->colours = content.colors;
    c->confettiRain = rain;
    c->activeColor = {1.0f, 0.55f, 0.26f, 1.0f};
    c->disabledColor = {1.0f, 0.97f, 0.93f, 1.0f};
    c->colorEffectPrefab = PaintBurstTemplate();
    c->centerPosition = display->transform();
    c->load = load;
    // A piece turned for an order shows how well it matches, and leads on to the next open order.
    const screens::OrderBook::Result& result = screens::OrderBook::LastResult();
    // Both tests are needed: the second keeps an older order's result off this piece, and the
    // first stops two negative values, which are equal too, from passing as an order.
    if (result.order >= 0 && result.order == screens::OrderBook::Playing()) {
        ui.GetObject("Score")->SetActive(true);
        ui.GetObject("Score")->AddComponent<screens::WideSpot>()->wideSpot = ui.GetObject("ScoreWide");
        const engine::Color earned = engine::UiStyleSheet::Current().ColorNamed("sun").value_or(
            engine::Color{1.0f, 0.77f, 0.24f, 1.0f});
        // Star k is lit when k is at most the number earned: with two stars, 1 and 2 get the
        // earned colour and 3 stays dim. The finish card below follows the same rule.
        for (int k = 1; k <= 3; ++k)
            ui.Get<engine::Text>("Score/Star" + std::to_string(k))->color =
                k <= result.stars ? earned : engine::Color{0.55f, 0.5f, 0.45f, 0.35f};
        ui.Get<engine::Text>("Score/Text")->text = std::to_string(result.percent) + "% match";
        c->finalVisibleObject.push_back(ui.GetObject("Score"));  // the finish's card shows it large
        for (int k = 1; k <= 3; ++k)
            finish.Get<engine::Text>("RightPanel/Stars/Star" + std::to_string(k))->color =
                k <= result.stars ? earned : engine::Color{0.55f, 0.5f, 0.45f, 0.35f};
        finish.Get<engine::Text>("RightPanel/Stars/Score")->text = std::to_string(result.percent) + "%";
        // The order's name can be read here because this branch is entered only while an order is
        // being played.
        const lathe::OrderList::Order* order = screens::OrderBook::PlayingOrder();
        finish.Get<engine::Text>("RightPanel/Title")->text =
            result.stars == 3 ? "Perfect " + order->name + "!" : order->name + " delivered";
        // The Next handler below reads the sign of this value: zero or more is an order to go on
        // to, a negative one means home.
        c->nextOrder = screens::OrderBook::NextOpen(result.order);
    } else {
        finish.GetObject("RightPanel/Stars")->SetActive(false);  // free carving: no score
    }
    // The loop runs to the end, so if several entries are named "hover" the last one is kept.
    // Without a sound manager or such an entry the field is left as it was.
    if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get())
        for (const audio::soundClass& s : sounds->soundList)
            if (s.soundName == "hover")
                c->sliderClip = s.clip;  // the soft tick of the buttons
    // Whatever the controller reads on waking must be set above this line. The listeners can
    // follow, since they run only when the player uses a control.
    screenObj->SetActive(true);

    // The handlers each hold a copy of this reference and test it before use, so a press that
    // arrives when the controller is gone does nothing.
    engine::Ref<screens::showCaseController> screen(c);
    // Looks only in the main layout, which is why the Rate button of the finish layout is wired by
    // hand further down. It borrows ui and so must not be kept after Build returns; the actions
    // passed to it capture their values by copy.
    auto wire = [&ui](const std::string& path, std::function<void()> action) {
        Button* b = ui.Get<Button>(path);
        b->onClick.AddListener(std::move(action));
        b->gameObject()->AddComponent<screens::hover_controller>();
        b->gameObject()->AddComponent<screens::buttonClickController>();
        return b;
    };
    // The glyphs are looked up once and copied into the handler, which runs long after Build's
    // local variables are gone.
    const std::string homeGlyph = engine::UiStyleSheet::Current().Icon("home").value_or("");
    engine::Ref<engine::Text> nextIcon(ui.Get<engine::Text>("Top/Next/Icon"));
    const std::string nextGlyph = engine::UiStyleSheet::Current().Icon("navigate_next").value_or("");
    wire("Top/Next", [screen, nextIcon, homeGlyph, nextGlyph] {
        if (!screen)
            return;
        // NextButton runs first, so that the test of first and the icon follow the state this
        // press leaves behind. Order 0 is a real order, hence the comparison with >= 0.
        screen->NextButton();
        if (screen->first && nextIcon)  // the finished piece's next step: the next order, or home
            nextIcon->text = screen->nextOrder >= 0 ? nextGlyph : homeGlyph;
    });
    wire("Top/Home", [screen] {
        if (screen)
            screen->GoHome();
    });
    wire("Top/Restart", [screen] {
        if (screen)
            screen->restartButton();
    });
    wire("Side/Picture", [screen] {
        if (screen)
            screen->screenShotButton();
    });
    wire("Side/Export", [screen] {
        if (screen)
            screen->exportButton();
    });
    Button* rate = finish.Get<Button>("RightPanel/Rate");
    rate->gameObject()->AddComponent<screens::hover_controller>();
    rate->gameObject()->AddComponent<screens::buttonClickController>();
    rate->onClick.AddListener([screen] {
        if (screen)
            screen->selectRateBox();
    });
    wire("Footer/In", [screen] {
        if (screen)
            screen->inButtonClick();
    });
    wire("Footer/Out", [screen] {
        if (screen)
            screen->inOutBt();
    });
    // The paint buttons get only this component here, no click listener. An entry may be empty if
    // the layout object had no Button on it.
    for (const engine::Ref<Button>& b : c->colorButtons)
        if (b)
            b->gameObject()->AddComponent<screens::buttonClickController>();
    // One handler serves both sliders: the flag tells the controller which one moved, false for
    // smoothness and true for metallic. The new value is ignored because the controller already
    // holds both sliders.
    for (auto [path, metal] : {std::pair{"Footer/Smoothness", false}, std::pair{"Footer/Metallic", true}}) {
        auto* slider = ui.Get<engine::Slider>(path);
        // The flag is copied into m because C++17 does not let a lambda capture a structured
        // binding directly.
        slider->onValueChanged.AddListener([screen, m = metal](float) {
            if (!screen)
                return;
            screen->sliderChance(m);
            screen->scrollSounds();
        });
        slider->gameObject()->AddComponent<screens::buttonClickController>();
    }
}

}  // namespace scenes
