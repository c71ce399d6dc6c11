#include "scenes/GameScene.h"

#include <utility>
#include <vector>

#include "ads/AdController.h"
#include "audio/SoundListFile.h"
#include "audio/SoundManager.h"
#include "audio/SoundManagerv2.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/CameraFit.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "lathe/Cutter.h"
#include "lathe/MoveCutter.h"
#include "lathe/VariedBurst.h"
#include "lathe/Wood.h"
#include "lathe/WoodChips.h"
#include "scenes/Turned.h"
#include "screens/Button_Cutter.h"
#include "screens/CarvingFraming.h"
#include "screens/CarvingHint.h"
#include "screens/CarvingUndo.h"
#include "screens/ChiselIcon.h"
#include "screens/MyGameManager.h"
#include "screens/OrderBook.h"
#include "screens/OrderGhost.h"
#include "screens/WideSpot.h"
#include "screens/hover_controller.h"
#include "screens/myLoad.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::ShaderKind;
using engine::Vector2;
using engine::Vector3;

namespace {

std::shared_ptr<Material> MakeMaterial(ShaderKind kind, const char* name,
                                       const lathe::ChiselList::Finish& f) {
    return Material::Lit(kind, name, f.color, f.glossiness, f.metallic);
}

// A turned solid on a template (no scene): a child of `parent`, placed and turned.
void TurnedPart(GameObject& parent, const char* name, Vector3 pos, Vector3 euler,
                const std::vector<Vector2>& profile, float radius,
                std::vector<std::shared_ptr<Material>> mats, int segments = 24) {
    auto part = std::make_unique<GameObject>(name);
    part->transform()->localPosition = pos;
    part->transform()->set_localEulerAngles(euler);
    AddTurnedMesh(*part, profile, radius, std::move(mats), segments);
    parent.AdoptChild(std::move(part));
}

// The lathe around the blank: the headstock with its spur drive on the left, the tailstock with its live
// centre on the right, the bed behind and below. Only the blank is carved; these stand still.
// Returns the world height of the bed's top.
float BuildLathe(Vector3 axis, float halfLength, float radius) {
    auto iron = Material::Lit(ShaderKind::Metal, "Cast iron", {0.23f, 0.29f, 0.3f, 1.0f}, 0.35f, 0.6f);
    auto steel = Material::Lit(ShaderKind::Metal, "Centre steel", {0.8f, 0.81f, 0.84f, 1.0f}, 0.85f, 1.0f);
    const float gap = 0.02f;

    GameObject* lathe = GameObject::Create("Lathe");
    lathe->transform()->localPosition = axis;

    // Headstock: a housing, the spindle nose and a spur drive biting into the blank's left end.
    const float left = -halfLength - gap;
    Turned("Headstock", lathe->transform(), {left - 0.55f, 0.0f, 0.6f},
           {{-3.0f, 0.0f}, {-3.0f, -1.35f}, {-0.15f, -1.35f}, {0.0f, -1.2f}, {0.0f, 0.0f}}, 1.35f,
           {iron, iron});
    Turned("Spur drive", lathe->transform(), {left, 0.0f, 0.0f},
           {{-0.6f, 0.0f}, {-0.6f, -0.34f}, {-0.25f, -0.34f}, {-0.2f, -0.22f}, {0.0f, -0.05f}, {0.0f, 0.0f}},
           0.34f, {steel, steel});

    // Tailstock: the body, its quill and the live centre's cone at the blank's right end.
    const float right = halfLength + gap;
    Turned("Tailstock", lathe->transform(), {right + 1.0f, 0.0f, 0.5f},
           {{0.0f, 0.0f}, {0.0f, -0.95f}, {0.1f, -1.05f}, {2.6f, -1.05f}, {2.6f, 0.0f}}, 1.05f, {iron, iron});
    Turned("Quill", lathe->transform(), {right + 0.35f, 0.0f, 0.0f},
           {{0.0f, 0.0f}, {0.0f, -0.3f}, {0.8f, -0.3f}, {0.8f, 0.0f}}, 0.3f, {steel, steel});
    Turned("Live centre", lathe->transform(), {right, 0.0f, 0.0f},
           {{0.0f, 0.0f}, {0.35f, -0.22f}, {0.35f, 0.0f}}, 0.22f, {steel, steel});

    // The bed: two ways running the lathe's length behind the work, low enough to clear the chisel.
    const float bedAxis = -radius - 2.6f, bedRadius = 0.42f;
    for (float z : {1.4f, 2.6f})
        Turned("Bed way", lathe->transform(), {-8.0f, bedAxis, z},
               {{0.0f, 0.0f}, {0.0f, -bedRadius}, {16.0f, -bedRadius}, {16.0f, 0.0f}}, bedRadius,
               {iron, iron}, 12);
    return axis.y + bedAxis + bedRadius;
}

}  // namespace

std::shared_ptr<GameObject> GameScene::ChiselTemplate(const lathe::ChiselList::Chisel& chisel,
                                                      std::shared_ptr<Material> blade) {
    // The handle, built pointing up from the blade's foot; the chisel turns it half round so it hangs
    // below the blade: a brass ferrule, then a turned handle in the chisel's colour.
    auto handle = GameObject::CreateTemplate("Handle");
    auto brass = Material::Lit(ShaderKind::Metal, "Ferrule brass", {0.93f, 0.74f, 0.42f, 1.0f}, 0.7f, 1.0f);
    auto paint = Material::Lit(ShaderKind::Standard, "Handle paint", chisel.color, 0.55f, 0.0f);
    auto endGrain = Material::Lit(ShaderKind::WoodInner, "Handle end", {0.8f, 0.6f, 0.45f, 1.0f}, 0.3f, 0.0f);
    const Vector3 alongY{0.0f, 0.0f, 90.0f};
    TurnedPart(*handle, "Ferrule", {0.0f, 0.0f, 0.0f}, alongY,
               {{0.0f, 0.0f}, {0.0f, -0.19f}, {0.32f, -0.19f}, {0.32f, 0.0f}}, 0.19f, {brass, brass});
    std::vector<Vector2> hp{{0.32f, 0.0f}, {0.32f, -0.2f}, {0.42f, -0.25f}};
    for (int k = 0; k <= 10; ++k) {
        const float x = 0.55f + 1.45f * static_cast<float>(k) / 10.0f;
        const float u = (x - 1.45f) / 0.9f;
        hp.push_back({x, -(0.27f - 0.05f * u * u)});
    }
    hp.push_back({2.12f, -0.2f});
    hp.push_back({2.18f, 0.0f});
    TurnedPart(*handle, "Grip", {0.0f, 0.0f, 0.0f}, alongY, hp, 0.27f, {endGrain, paint});

    auto tmpl = GameObject::CreateTemplate("Chisel: " + chisel.name);
    auto* cutter = tmpl->AddComponent<lathe::Cutter>();
    cutter->contour = chisel.tip;
    cutter->Size = chisel.size;
    cutter->MaterialChisel = std::move(blade);
    cutter->chiselPrefab = std::move(handle);
    return tmpl;
}

std::shared_ptr<GameObject> GameScene::ShavingsTemplate() {
    // The root stands where the control puts it (above the chisel's foot); the emitter sits at the
    // cutting edge, in front of the blank, and throws the ribbons toward the player and down.
    auto root = GameObject::CreateTemplate("Shavings");
    auto emitter = std::make_unique<GameObject>("Emitter");
    emitter->transform()->localPosition = {0.0f, -0.55f, -1.15f};
    // The control colours this system per chisel; the chips take the same colour and fly with its
    // fine dust.
    auto* ps = emitter->AddComponent<engine::ParticleSystem>();
    emitter->AddComponent<lathe::VariedBurst>();
    ps->count = 4;
    ps->startLifetime = 0.7f;
    ps->startSpeed = 2.6f;
    ps->spreadAngle = 60.0f;
    ps->direction = {0.0f, -0.3f, -1.0f};
    ps->startSize = 0.035f;
    ps->gravityModifier = 1.1f;
    ps->material = std::make_shared<Material>(ShaderKind::Unlit, Color::white());
    auto* chips = emitter->AddComponent<lathe::WoodChips>();
    chips->count = 2;
    chips->direction = ps->direction;
    root->AdoptChild(std::move(emitter));
    return root;
}

std::shared_ptr<GameObject> GameScene::BurstTemplate() {
    auto root = GameObject::CreateTemplate("Burst");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->count = 24;
    ps->startLifetime = 1.1f;
    ps->startSpeed = 4.0f;
    ps->spreadAngle = 80.0f;
    ps->direction = {0.0f, 0.2f, -1.0f};
    ps->startSize = 0.05f;
    ps->startColor = {0.66f, 0.5f, 0.34f, 1.0f};
    ps->gravityModifier = 1.4f;
    ps->material = std::make_shared<Material>(ShaderKind::Unlit, Color::white());
    // Where a piece breaks off, a handful of chips of the cut wood's colour.
    auto* chips = root->AddComponent<lathe::WoodChips>();
    chips->count = 10;
    chips->speed = 4.5f;
    chips->spreadAngle = 80.0f;
    chips->lifetime = 1.4f;
    chips->direction = ps->direction;
    return root;
}

void GameScene::Register() {
    engine::SceneManager::Register(kName, [] {
        lathe::ChiselList content;
        lathe::ChiselList::Read(lathe::ChiselList::kDefaultPath, content);
        Build(content);
    });
}

void GameScene::Build(const lathe::ChiselList& content) {
    // Camera and light: a warm workshop, the blank lit from the upper left.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = {0.0f, kCameraY, kCameraZ};
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 400.0f;
    cam->clearFlags = engine::Camera::ClearFlags::Gradient;
    cam->backgroundColor = {0.44f, 0.38f, 0.33f, 1.0f};
    cam->backgroundBottomColor = {0.13f, 0.11f, 0.095f, 1.0f};
    auto* fit = camObj->AddComponent<engine::CameraFit>();
    fit->halfWidth = kViewHalfWidth;
    fit->halfHeight = kViewHalfHeight;

    GameObject* lightObj = GameObject::Create("Key Light");
    lightObj->transform()->set_localEulerAngles({40.0f, 35.0f, 0.0f});
    lightObj->AddComponent<engine::Light>();

    // Sounds: the registry when no earlier screen made one, and this screen's chisel sounds.
    if (!audio::SoundManagerv2::Instance)
        audio::SoundListFile::CreateRegistry();
    GameObject* soundObj = GameObject::Create("SoundManager");
    auto* knife = soundObj->AddComponent<engine::AudioSource>();
    knife->set_playOnAwake(false);
    knife->set_loop(true);
    knife->set_volume(0.8f);
    auto* crack = soundObj->AddComponent<engine::AudioSource>();
    crack->set_playOnAwake(false);
    crack->set_clip(engine::AudioClip::Load("crack"));
    auto* sounds = soundObj->AddComponent<audio::SoundManager>();
    sounds->knifeSounds = knife;
    sounds->cuteSounds = crack;
    for (const lathe::ChiselList::Chisel& c : content.chisels)
        sounds->knifeClips.push_back(engine::AudioClip::Load(c.clip));

    // Advertisements and navigation: every change of scene asks for an interstitial first.
    auto* ads = GameObject::Create("AdController")->AddComponent<ads::AdController>();
    auto* load = GameObject::Create("Navigation")->AddComponent<screens::myLoad>();

    // The carving-screen state and its manager; a rewarded advertisement watched to the end grants
    // the chisel it waits for.
    GameObject* managerObj = GameObject::Create("GameManager");
    auto* manager = managerObj->AddComponent<screens::MyGameManager>();
    for (const lathe::ChiselList::Chisel& c : content.chisels)
        manager->particleColorList.push_back(c.shavings);
    manager->explosionPrefab = BurstTemplate();
    manager->load = load;
    ads->rewardFinish.AddListener([m = engine::Ref<screens::MyGameManager>(manager)] {
        if (m)
            m->rewardFinishEvent();
    });

    // The lathe and the blank between its centres.
    const float bedTop = BuildLathe(content.blankPosition, content.blankSize.x, content.blankSize.y);
    GameObject* woodObj = GameObject::Create("Wood");
    woodObj->transform()->localPosition = content.blankPosition;
    auto* wood = woodObj->AddComponent<lathe::Wood>();
    wood->bedTop = bedTop;
    wood->dropThinNecks = true;  // no piece left standing on a pin over a waste disc
    wood->Size = content.blankSize;
    wood->MaterialIn = MakeMaterial(ShaderKind::WoodInner, "WoodIn", content.cut);
    wood->MaterialOut = MakeMaterial(ShaderKind::WoodOuter, "WoodOut", content.surface);
    manager->wood = wood;

    // The controls (assets/ui/carving.json) come before the chisel control, which looks for the
    // interface when it is made, so a press on a button never cuts.
    engine::UIFactory::CreateEventSystem();
    BuildControls(content, *manager, *load, *wood);

    // A window wider than tall: the blank large under the top bar, the chisel bar upright at the right.
    auto* framing = camObj->AddComponent<screens::CarvingFraming>();
    framing->camera = cam;
    framing->fit = fit;
    framing->blankTop = content.blankPosition.y + content.blankSize.y;
    framing->blankHalfLength = content.blankSize.x;
    framing->blankRadius = content.blankSize.y;
    {
        auto find = [](const char* path) {
            return GameObject::FindByPath(std::string(kLayout) + "/" + path);
        };
        framing->topBar = find("Top");
        if (GameObject* content = find("Chisels/List/Viewport/Content"))
            framing->chiselGrid = content->GetComponent<engine::GridLayoutGroup>();
        for (auto [element, spot] : {std::pair{"Chisels", "ChiselsWide"}, std::pair{"Order", "HintWide"}})
            if (GameObject* go = find(element)) {
                auto* wide = go->AddComponent<screens::WideSpot>();
                wide->wideSpot = find(spot);
                wide->wideAspect = framing->wideAspect;
            }
    }

    GameObject* control = GameObject::Create("Chisel Control");
    auto* move = control->AddComponent<lathe::MoveCutter>();
    move->PS_shavings = ShavingsTemplate();
}

void GameScene::BuildControls(const lathe::ChiselList& content, screens::MyGameManager& manager,
                              screens::myLoad& load, lathe::Wood& wood) {
    using engine::Button;
    engine::UiLayout ui = engine::UiLayout::Load(kLayout);

    engine::Ref<screens::myLoad> nav(&load);
    engine::Ref<screens::MyGameManager> mgr(&manager);
    auto feedback = [](Button* b) { b->gameObject()->AddComponent<screens::hover_controller>(); };

    Button* home = ui.Get<Button>("Top/Home");
    home->onClick.AddListener([nav] {
        if (nav)
            nav->homeBt();
    });
    Button* restart = ui.Get<Button>("Top/Restart");
    restart->onClick.AddListener([nav] {
        if (nav)
            nav->restartBt();
    });
    Button* next = ui.Get<Button>("Top/Next");
    engine::Ref<lathe::Wood> carved(&wood);
    next->onClick.AddListener([mgr, carved] {
        // An order's piece is scored as it is handed in; free carving hands in nothing.
        if (carved)
            screens::OrderBook::HandIn(carved->contour, carved->Size);
        if (mgr)
            mgr->nextButton();
    });

    // An order on the lathe: its name over the blank and its shape as a ghost on it.
    if (const lathe::OrderList::Order* order = screens::OrderBook::PlayingOrder()) {
        GameObject* card = ui.GetObject("Order");
        card->SetActive(true);
        ui.Get<engine::Text>("Order/Text")->text =
            "Order " + std::to_string(screens::OrderBook::Playing() + 1) + ": " + order->name;
        GameObject* ghostImage = ui.GetObject("Ghost");
        ghostImage->SetActive(true);
        auto* ghost = GameObject::Create("Order Ghost")->AddComponent<screens::OrderGhost>();
        ghost->image = ghostImage->GetComponent<engine::Image>();
        ghost->centre = wood.transform()->position();
        ghost->blank = wood.Size;
        ghost->target = order->profile;
    }
    auto* undo = GameObject::Create("Undo")->AddComponent<screens::CarvingUndo>();
    undo->wood = &wood;
    undo->undoButton = ui.Get<Button>("Top/Undo");
    undo->undoButton->onClick.AddListener([u = engine::Ref<screens::CarvingUndo>(undo)] {
        if (u)
            u->Undo();
    });
    for (Button* b : {home, restart, next, undo->undoButton.get()})
        feedback(b);

    auto* hint = GameObject::Create("Hint")->AddComponent<screens::CarvingHint>();
    hint->hint = ui.GetObject("Hint");
    hint->wideSpot = ui.GetObject("HintWide");
    // An order's card stands where the hint does: it waits for the hint to go.
    if (screens::OrderBook::PlayingOrder())
        hint->waiting = ui.GetObject("Order");

    // One button per chisel of the list, made from the layout's template into the chisel bar: its
    // picture is the chisel's own blade in its colour; choosing it grows and lights it up.
    GameObject* tmpl = ui.Get<Button>("Chisels/Template")->gameObject();
    GameObject* list = ui.GetObject("Chisels/List/Viewport/Content");
    auto blade = MakeMaterial(ShaderKind::Metal, "Blade steel", content.blade);
    const engine::Color highlight =
        engine::UiStyleSheet::Current().ColorNamed("sun").value_or(engine::Color{1.0f, 0.77f, 0.24f, 1.0f});
    for (std::size_t i = 0; i < content.chisels.size(); ++i) {
        const lathe::ChiselList::Chisel& c = content.chisels[i];
        GameObject* go = engine::Instantiate(*tmpl, list->transform());
        go->set_name("Chisel" + std::to_string(i));
        go->SetActive(true);
        auto* button = go->GetComponent<Button>();
        button->colors.disabledColor = engine::Color::white();  // the chosen chisel is lit, not greyed

        auto* animator = go->AddComponent<engine::Animator>();
        engine::Animator::State select;
        select.name = "Select";
        select.duration = 0.18f;
        select.scale = engine::Vector3{1.12f, 1.12f, 1.0f};
        select.color = highlight;
        select.ease = engine::Animator::Ease::Back;
        animator->AddState(select);
        engine::Animator::State unselect;
        unselect.name = "Unselect";
        unselect.duration = 0.14f;
        unselect.scale = engine::Vector3{1.0f, 1.0f, 1.0f};
        unselect.color = go->GetComponent<engine::Image>()->color;
        animator->AddState(unselect);

        engine::Transform* picture = go->transform()->Find("Picture");
        auto* cutter = go->AddComponent<screens::Button_Cutter>();
        cutter->knifeId = static_cast<int>(i);
        cutter->locked = c.locked;
        cutter->isSelect = i == 0;
        cutter->prefab = ChiselTemplate(c, blade);
        if (picture) {
            auto* image = picture->gameObject()->GetComponent<engine::Image>();
            image->sprite = screens::ChiselIcon::Make(c.size, c.tip, 96);
            image->preserveAspect = true;
            image->color = c.color;
            image->raycastTarget = false;
            cutter->knifeImage = image;
        }
        if (engine::Transform* lock = go->transform()->Find("Lock"))
            cutter->lockedImage = lock->gameObject()->GetComponent<engine::Graphic>();
        manager.cutterButtons.push_back(animator);
    }
}

}  // namespace scenes
