/*
 * Builds the menu screen: a 3D piece turning on a plinth, the main buttons, and the settings,
 * privacy and orders panels over them. Build sets up the studio and the controller objects first,
 * because the button handlers wired afterwards hold references to those controllers and test them
 * on each press. Starting to carve takes two steps in a fixed order: OrderBook::Play chooses what
 * goes on the lathe, then myLoad::PlayBt leaves the menu. The on-screen piece comes from
 * PieceProfile, whose points BuildStudio also measures to find the radius of the solid.
 */
#include "scenes/MenuScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdController.h"
#include "audio/SoundButtonv2.h"
#include "audio/SoundListFile.h"
#include "audio/SoundManagerv2.h"
#include "engine/BackKey.h"
#include "engine/Camera.h"
#include "engine/CameraFit.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "scenes/Turned.h"
#include "screens/OrderBook.h"
#include "screens/hover_controller.h"
#include "screens/menuController.h"
#include "screens/myLoad.h"
#include "screens/rotateDisket.h"

namespace scenes {

using engine::Button;
using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using engine::Vector2;

namespace {

// The studio: camera, light, and the piece standing on its turned stand, turning about its upright axis.
void BuildStudio() {
    GameObject* camObj = GameObject::Create("Main Camera");
    // Aimed a little low, so the piece on its stand stands clear above the Play button on a phone.
    camObj->transform()->localPosition = {0.0f, -0.2f, -10.0f};
    auto* cam = camObj->AddComponent<engine::Camera>();
    // With the camera at z = -10 and the plinth 1.35 in radius, the solids lie roughly 8.6 to 11.4
    // units away, well inside these clip planes.
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 100.0f;
    cam->clearFlags = engine::Camera::ClearFlags::Gradient;
    cam->backgroundColor = {0.5f, 0.36f, 0.26f, 1.0f};
    cam->backgroundBottomColor = {0.14f, 0.1f, 0.08f, 1.0f};
    auto* fit = camObj->AddComponent<engine::CameraFit>();
    fit->halfWidth = 2.1f;
    fit->halfHeight = 4.15f;
    fit->wideShift = 0.62f;  // on a desktop window the piece stands left of the menu, clear of it

    GameObject* lightObj = GameObject::Create("Key Light");
    lightObj->transform()->set_localEulerAngles({35.0f, 30.0f, 0.0f});
    lightObj->AddComponent<engine::Light>();

    auto outer =
        Material::Lit(ShaderKind::WoodOuter, "Piece surface", {1.0f, 0.9f, 0.78f, 1.0f}, 0.35f, 0.0f);
    auto inner = Material::Lit(ShaderKind::WoodInner, "Piece cut", {1.0f, 0.86f, 0.7f, 1.0f}, 0.5f, 0.0f);
    auto stand = Material::Lit(ShaderKind::Standard, "Stand", {0.2f, 0.14f, 0.11f, 1.0f}, 0.55f, 0.0f);

    // The stand: a low turned plinth. Turned solids run along x; standing them up turns x into y.
    GameObject* standObj = Turned("Stand", nullptr,
                                  {{-0.35f, 0.0f},
                                   {-0.35f, -1.25f},
                                   {-0.25f, -1.35f},
                                   {0.0f, -1.35f},
                                   {0.05f, -1.1f},
                                   {0.3f, -1.0f},
                                   {0.35f, 0.0f}},
                                  1.35f, {stand, stand}, 36);
    // The plinth's profile runs from -0.35 to 0.35, so upright at this height it fills y = -1.75
    // to -1.05.
    standObj->transform()->localPosition = {0.0f, -1.4f, 0.0f};
    standObj->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});

    // The parent turns and the child keeps the fixed 90 degree tilt, so the turning never has to
    // account for the tilt. Scaled by 0.82, the 3.8 long piece spans about y = -1.18 to 1.94; its
    // foot reaches about 0.13 below the plinth's top, so no gap shows between them. Changing the
    // scale or either height means working this out again.
    GameObject* disket = GameObject::Create("Piece");
    disket->transform()->localPosition = {0.0f, 0.38f, 0.0f};
    disket->transform()->localScale = {0.82f, 0.82f, 0.82f};
    disket->AddComponent<screens::rotateDisket>();
    // Profile radii are stored as negative y, so the largest radius is the maximum of -y. Here
    // that is 0.95, at the foot.
    const std::vector<Vector2> profile = MenuScene::PieceProfile();
    float radius = 0.0f;
    for (const Vector2 p : profile)
        radius = std::max(radius, -p.y);
    GameObject* piece = Turned("Turned piece", disket->transform(), profile, radius, {inner, outer}, 36);
    piece->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});
}

}  // namespace

// Returns the outline as {x, -radius} points with x rising from -1.9 to 1.9. The first and last
// points have radius 0, which closes both ends on the axis.
std::vector<Vector2> MenuScene::PieceProfile() {
    // A candlestick: a foot, a bead, a long cove to a slim neck, a second bead and a cup at the top.
    std::vector<Vector2> p;
    p.push_back({-1.9f, 0.0f});
    p.push_back({-1.9f, -0.95f});
    // Appends n samples of r over x0 to x1. Counting starts at k = 1 because the previous section
    // has already added the point at x0; starting at 0 would put two points at the same x.
    auto curve = [&p](float x0, float x1, int n, auto r) {
        for (int k = 1; k <= n; ++k) {
            const float x = x0 + (x1 - x0) * static_cast<float>(k) / static_cast<float>(n);
            p.push_back({x, -r(x)});
        }
    };
    // The foot narrows along a parabola, from 0.95 at x = -1.9 to 0.95 - 0.2 = 0.75 at x = -1.5.
    curve(-1.9f, -1.5f, 6, [](float x) { return 0.95f - 0.5f * (x + 1.9f) * (x + 1.9f) / 0.16f * 0.4f; });
    // Half an ellipse on a base radius of 0.55, peaking at 0.77 where x = -1.25. Its first sample,
    // at x = -1.45, has u = -0.8 and radius 0.55 + 0.22 * 0.6 = 0.682. The max keeps rounding at
    // the ends, where u is 1 or -1, from passing a negative number to sqrt.
    curve(-1.5f, -1.0f, 10, [](float x) {
        const float u = (x + 1.25f) / 0.25f;
        return 0.55f + 0.22f * std::sqrt(std::max(0.0f, 1.0f - u * u));
    });
    // The cove is 0.55 at both ends, meeting the bead on either side without a step, and 0.27 at
    // its slimmest, x = -0.05.
    curve(-1.0f, 0.9f, 24, [](float x) {
        const float u = (x + 0.05f) / 0.95f;
        return 0.27f + 0.28f * u * u;
    });
    curve(0.9f, 1.3f, 8, [](float x) {
        const float u = (x - 1.1f) / 0.2f;
        return 0.55f + 0.16f * std::sqrt(std::max(0.0f, 1.0f - u * u));
    });
    // The cup widens in a straight line to 0.8 at the top. Its first sample, at x = 1.36, is 0.53,
    // just inside the 0.55 where the bead ends, which leaves a slight crease.
    curve(1.3f, 1.9f, 10, [](float x) { return 0.5f + 0.3f * (x - 1.3f) / 0.6f; });
    p.push_back({1.9f, 0.0f});
    return p;
}

// Needs the menu layout already loaded, for its Orders button, and a navigation object for the
// rows to use. Stars and locks are read once, while the rows are made, so later progress shows
// only when the scene is built again.
void MenuScene::BuildOrders(const engine::UiLayout& menu, engine::Ref<screens::myLoad> nav) {
    engine::UiLayout orders = engine::UiLayout::Load(kOrdersLayout);
    engine::Ref<GameObject> panel(orders.GetObject("OrdersPanel"));
    // One action serves the Orders button, the Close button and the back key, since it flips
    // whatever state the panel is in.
    auto toggle = [panel] {
        if (panel)
            panel->SetActive(!panel->activeSelf());
    };
    auto wire = [](Button* b, std::function<void()> action) {
        b->onClick.AddListener(std::move(action));
        b->gameObject()->AddComponent<screens::hover_controller>();
    };
    wire(menu.Get<Button>("Orders"), toggle);
    wire(orders.Get<Button>("OrdersPanel/Card/Close"), toggle);
    auto* key = panel->AddComponent<engine::BackKey>();
    // The key takes the sort order of the panel's own canvas, tying its rank to how the panels are
    // stacked. Without a canvas at the root it keeps its default order.
    if (const auto* canvas = panel->transform()->root()->gameObject()->GetComponent<engine::Canvas>())
        key->order = canvas->sortOrder;
    key->onBack = toggle;

    // One row per order: its number and name, the stars it has earned, a lock until the one before it
    // has a star. An open order puts itself on the lathe and goes to the carving screen.
    GameObject* tmpl = orders.Get<Button>("OrdersPanel/Card/Template")->gameObject();
    GameObject* list = orders.GetObject("OrdersPanel/Card/List/Viewport/Content");
    const auto& all = screens::OrderBook::List().orders;
    const engine::Color earned =
        engine::UiStyleSheet::Current().ColorNamed("sun").value_or(engine::Color{1.0f, 0.77f, 0.24f, 1.0f});
    const engine::Color missing{0.55f, 0.5f, 0.45f, 0.35f};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int index = static_cast<int>(i);
        // Each copy is switched on explicitly, so the rows show whatever state the template was
        // left in. The name, stars and lock are optional parts of a row, but the Button is
        // required: the template itself was looked up by it.
        GameObject* row = engine::Instantiate(*tmpl, list->transform());
        row->set_name("Order" + std::to_string(i));
        row->SetActive(true);
        const bool open = screens::OrderBook::Unlocked(index);
        const int stars = screens::OrderBook::Stars(index);
        if (engine::Transform* name = row->transform()->Find("Name"))
            if (auto* t = name->gameObject()->GetComponent<engine::Text>())
                t->text = std::to_string(i + 1) + ". " + all[i].name;
        // With 2 stars, Star1 and Star2 get the earned colour and Star3 the faint one.
        for (int k = 1; k <= 3; ++k)
            if (engine::Transform* star = row->transform()->Find("Star" + std::to_string(k)))
                if (auto* t = star->gameObject()->GetComponent<engine::Text>())
                    t->color = k <= stars ? earned : missing;
        if (engine::Transform* lock = row->transform()->Find("Lock"))
            lock->gameObject()->SetActive(!open);
        auto* button = row->GetComponent<Button>();
        button->set_interactable(open);
        // The index is captured by value, as the handler runs long after the loop has ended. If
        // Play refuses the order, the player stays on the menu.
        wire(button, [nav, index] {
            if (!screens::OrderBook::Play(index))
                return;
            if (nav)
                nav->PlayBt();
        });
    }
}

void MenuScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void MenuScene::Build() {
    BuildStudio();

    // A sound manager that is already live is kept, so coming back to the menu does not make a
    // second one.
    if (!audio::SoundManagerv2::Instance)
        audio::SoundListFile::CreateRegistry();
    GameObject::Create("AdController")->AddComponent<ads::AdController>();
    auto* load = GameObject::Create("Navigation")->AddComponent<screens::myLoad>();
    auto* menu = GameObject::Create("Menu")->AddComponent<screens::menuController>();
    // Read before the privacy panel is wired, because the link button's visibility below depends
    // on it.
    menu->policyLink = screens::menuController::ReadPolicyLink();

    engine::UIFactory::CreateEventSystem();
    engine::UiLayout ui = engine::UiLayout::Load(kLayout);
    // The two panels cover the menu on canvases of their own, drawn over it.
    engine::UiLayout settings = engine::UiLayout::Load(kSettingsLayout);
    engine::UiLayout privacy = engine::UiLayout::Load(kPrivacyLayout);
    menu->settingPanel = settings.GetObject("SettingsPanel");
    menu->privacyPolicyPanel = privacy.GetObject("PrivacyPanel");

    engine::Ref<screens::menuController> m(menu);
    engine::Ref<screens::myLoad> nav(load);
    // Looks up a button by path, adds the action and the hover behaviour, and returns the button
    // so that callers can adjust it further.
    auto wire = [](const engine::UiLayout& layout, const char* path, std::function<void()> action) {
        Button* b = layout.Get<Button>(path);
        b->onClick.AddListener(std::move(action));
        b->gameObject()->AddComponent<screens::hover_controller>();
        return b;
    };
    // The order is chosen before the scene changes; -1 stands for no order, while the rows in
    // BuildOrders pass 0 and up.
    wire(ui, "Play", [nav] {
        screens::OrderBook::Play(-1);  // free carving
        if (nav)
            nav->PlayBt();
    });
    BuildOrders(ui, nav);
    wire(ui, "Footer/Settings", [m] {
        if (m)
            m->switchSettingPanel();
    });
    wire(settings, "SettingsPanel/Card/Close", [m] {
        if (m)
            m->switchSettingPanel();
    });
    wire(ui, "Footer/Rate", [m] {
        if (m)
            m->selectRateBox();
    });
    wire(ui, "Footer/Privacy", [m] {
        if (m)
            m->switchPrivacyPanel();
    });
    wire(privacy, "PrivacyPanel/Card/Close", [m] {
        if (m)
            m->switchPrivacyPanel();
    });
    Button* link = wire(privacy, "PrivacyPanel/Card/Link", [m] {
        if (m)
            m->clickPrivacyPolcyButton();
    });
    // The back key closes whichever panel is open (a BackKey is live only while its panel shows).
    auto back = [](engine::GameObject* panel, std::function<void()> close) {
        auto* key = panel->AddComponent<engine::BackKey>();
        if (const auto* canvas = panel->transform()->root()->gameObject()->GetComponent<engine::Canvas>())
            key->order = canvas->sortOrder;
        key->onBack = std::move(close);
    };
    back(settings.GetObject("SettingsPanel"), [m] {
        if (m)
            m->switchSettingPanel();
    });
    back(privacy.GetObject("PrivacyPanel"), [m] {
        if (m)
            m->switchPrivacyPanel();
    });
    // No address set: the note stands on its own, without a button that would open nothing.
    link->gameObject()->SetActive(!menu->policyLink.empty());
    // Haptics is a plain button handled by menuController, which is given the button's image,
    // unlike the Vibration toggle below, which works through SoundButtonv2.
    Button* haptics = wire(settings, "SettingsPanel/Card/Haptics", [m] {
        if (m)
            m->switchHaptic();
    });
    menu->hapticBt = haptics->gameObject()->GetComponent<engine::Image>();

    // The switches: each toggle shows its switch's state and flips it.
    const std::pair<const char*, audio::SoundButtonv2::type> toggles[] = {
        {"SettingsPanel/Card/Sound", audio::SoundButtonv2::type::Sound},
        {"SettingsPanel/Card/Music", audio::SoundButtonv2::type::Music},
        {"SettingsPanel/Card/Vibration", audio::SoundButtonv2::type::Vibrate},
    };
    // No listener is added here: SoundButtonv2 does the switching, and btType tells it which of
    // the three settings this toggle stands for.
    for (const auto& [path, kind] : toggles) {
        auto* toggle = settings.Get<engine::Toggle>(path);
        toggle->gameObject()->AddComponent<audio::SoundButtonv2>()->btType = kind;
        toggle->gameObject()->AddComponent<screens::hover_controller>();
    }
}

}  // namespace scenes
