/*
 * Runs the chisel choice of the carving screen and the way on to the showcase. Start sets up the
 * buttons, music and camera, then installs a first free chisel. Each choice goes through
 * selectedKnife, which moves the highlight and has PushChisel pass the number and shavings colour
 * to the wood and the chisel control. A locked chisel's number waits in selectLockId between
 * rewardKnifeSelect and rewardFinishEvent, and nextButton copies the finished piece before
 * leaving.
 */
#include "screens/MyGameManager.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdController.h"
#include "audio/SoundManagerv2.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CameraFit.h"
#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rigidbody.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lathe/MoveCutter.h"
#include "lathe/Wood.h"
#include "screens/Button_Cutter.h"
#include "screens/myLoad.h"
#include "screens/woodObject.h"

namespace screens {

using engine::Debug;

// A tablet is a mobile device with a long side of 800 pixels or more and a diagonal of at least
// 6.5 inches: 2048 x 1536 at 264 dpi gives about 9.7, 1080 x 1920 at 400 dpi only 5.5.
bool MyGameManager::IsTablet(int width, int height, float dpi, engine::RuntimePlatform platform) {
    if ((width > height ? width : height) < 800)
        return false;
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer)
        return false;
    const float w = static_cast<float>(width) / dpi;
    const float h = static_cast<float>(height) / dpi;
    const float diagonal = std::sqrt(w * w + h * h);  // a density of 0 gives infinity
    return diagonal >= 6.5f;
}

bool MyGameManager::IsTablet() {
    return IsTablet(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi(),
                    engine::Application::platform());
}

void MyGameManager::Awake() {
    Instance = this;
}

// A valid number only means the slot exists; its animator may still be unset, so callers check
// that as well.
bool MyGameManager::ValidKnife(int knifeNo) const {
    return knifeNo >= 0 && static_cast<std::size_t>(knifeNo) < cutterButtons.size();
}

// Searches by the button's own knifeId, not by its slot, and gives null when no button has that
// number.
Button_Cutter* MyGameManager::ButtonOf(int knifeId) const {
    for (const auto& animator : cutterButtons)
        if (animator)
            if (auto* b = animator->gameObject()->GetComponent<Button_Cutter>(); b && b->knifeId == knifeId)
                return b;
    return nullptr;
}

void MyGameManager::Start() {
    // The chosen chisel's animator runs; the others wait still, their locks shown.
    for (std::size_t i = 1; i < cutterButtons.size(); ++i) {
        engine::Animator* animator = cutterButtons[i].get();
        if (!animator)
            continue;
        animator->set_enabled(false);
        if (auto* b = animator->gameObject()->GetComponent<Button_Cutter>(); b && b->locked)
            b->ShowLock(true);
    }

    if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get())
        sounds->playMusic("main", sounds->otherSceneMusicLevel);
    else
        Debug::Log("MyGameManager: no sound registry; the music is not started");
    // Pushed before any chisel is installed, so the wood and the control have their values even if
    // InstallStartChisel finds every chisel locked.
    PushChisel();

    if (IsTablet()) {
        if (engine::Camera* cam = engine::Camera::main()) {
            cam->fieldOfView = kTabletFieldOfView;
            // The tablet's view is fixed: the phone framing must not widen it again every frame.
            if (auto* fit = cam->gameObject()->GetComponent<engine::CameraFit>())
                fit->set_enabled(false);
        }
    }

    InstallStartChisel();
}

// Takes the first button that is marked and free, else the first free one in slot order: if only
// chisel 3 is marked but locked and chisel 0 is free, chisel 0 is installed. Marks on locked
// buttons are cleared on the way.
void MyGameManager::InstallStartChisel() {
    Button_Cutter* start = nullptr;
    for (const auto& animator : cutterButtons) {
        auto* b = animator ? animator->gameObject()->GetComponent<Button_Cutter>() : nullptr;
        if (b && b->isSelect && !start) {
            if (b->IsLockedNow())
                Debug::Log("MyGameManager: chisel " + std::to_string(b->knifeId) +
                           " is marked to start selected but is locked; it is not installed");
            else
                start = b;
        }
        if (b && b->IsLockedNow())
            b->isSelect = false;
    }
    for (std::size_t i = 0; !start && i < cutterButtons.size(); ++i) {
        auto* b = cutterButtons[i] ? cutterButtons[i]->gameObject()->GetComponent<Button_Cutter>() : nullptr;
        if (b && !b->IsLockedNow())
            start = b;
    }
    if (!start) {
        Debug::Log("MyGameManager: every chisel is locked; none is installed");
        return;
    }
    // Comes before Install, which makes a cut at once: the wood and the control then already hold
    // this chisel's number and colour. selectedKnife uses the number as a slot index, so knifeId
    // and slot must agree.
    selectedKnife(start->knifeId);
    start->Install();
}

void MyGameManager::rewardKnifeSelect(int lockedId) {
    // Stored before the advertisement is asked for, since rewardFinishEvent reads it; a newer
    // request replaces the one waiting.
    selectLockId = lockedId;
    if (ads::AdController* ads = ads::AdController::Instance.get())
        ads->ShowRewardedAds();
    else
        Debug::Log("MyGameManager: no AdController in this scene; no rewarded advertisement asked for");
}

void MyGameManager::rewardFinishEvent() {
    Button_Cutter* granted = nullptr;
    for (const auto& animator : cutterButtons) {
        auto* b = animator ? animator->gameObject()->GetComponent<Button_Cutter>() : nullptr;
        if (b && b->knifeId == selectLockId) {
            granted = b;
            break;
        }
    }
    if (!granted || !ValidKnife(selectLockId)) {
        // Nothing waits under that number: grant nothing rather than store a key no chisel reads.
        Debug::Log("MyGameManager: a rewarded advertisement finished but no chisel " +
                   std::to_string(selectLockId) + " waits for it; nothing is unlocked");
        return;
    }
    // Unlocked before selectCutter, because pressing a locked chisel would ask for another
    // advertisement instead of installing it.
    granted->locked = false;
    granted->ShowLock(false);
    granted->selectCutter();
    engine::PlayerPrefs::SetInt("knife" + std::to_string(selectLockId), 1);
    selectedKnife(selectLockId);
}

void MyGameManager::selectedKnife(int knifeNo) {
    if (!ValidKnife(knifeNo)) {
        Debug::LogWarning("MyGameManager: no chisel button " + std::to_string(knifeNo) +
                          "; the choice is kept");
        return;
    }
    auto highlight = [this](int at, const char* state, bool pressable) {
        // The previous choice comes through here too and may not name a slot, so it is checked
        // again.
        if (!ValidKnife(at))
            return;
        engine::Animator* animator = cutterButtons[static_cast<std::size_t>(at)].get();
        if (!animator)
            return;
        // Start switched off the animators after the first slot, so the animator is enabled before
        // it is told to play.
        animator->set_enabled(true);
        animator->Play(state);
        if (auto* button = animator->gameObject()->GetComponent<engine::Button>())
            button->set_interactable(pressable);
    };
    // The old button is released before the new one is marked. When both are the same chisel, the
    // last call wins and it ends up selected and not pressable; the other order would leave it
    // unselected.
    highlight(selectKnife, "Unselect", true);
    highlight(knifeNo, "Select", false);
    // Must be set before PushChisel, which reads it.
    selectKnife = knifeNo;
    PushChisel();
}

void MyGameManager::PushChisel() const {
    if (lathe::Wood* w = wood.get()) {
        w->knifeSound = selectKnife;
        w->explosionPrefab = explosionPrefab;
    }
    if (lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get()) {
        // A number outside the colour list clears the shavings colour, so the previous chisel's
        // colour does not stay: with 4 colours, chisel 4 gets none.
        const bool known =
            selectKnife >= 0 && static_cast<std::size_t>(selectKnife) < particleColorList.size();
        control->shavingsColor =
            known ? std::optional<engine::Color>(particleColorList[static_cast<std::size_t>(selectKnife)])
                  : std::nullopt;
    }
}

bool MyGameManager::CarryToShowcase(lathe::Wood* w) {
    engine::GameObject* piece = w ? w->piece() : nullptr;
    if (!piece)
        return false;
    engine::GameObject* carrierObj = engine::GameObject::Create("Wood");
    auto* carrier = carrierObj->AddComponent<woodObject>();
    // The showcase gets a copy, inactive and without its physics parts; the piece on the lathe is
    // left as it was.
    engine::GameObject* copy = engine::Instantiate(*piece, carrierObj->transform());
    copy->SetActive(false);
    // The joint goes before the body, because a hinge joint needs the rigidbody it is attached to.
    if (auto* hinge = copy->GetComponent<engine::HingeJoint>())
        copy->RemoveComponent(hinge);
    if (auto* body = copy->GetComponent<engine::Rigidbody>())
        copy->RemoveComponent(body);
    carrier->wood = copy;
    carrier->profile = w->contour;
    carrier->blank = w->Size;
    return true;
}

void MyGameManager::nextButton() {
    myLoad::AskInterstitial();

    // Has to happen before finalStep leaves this screen. A missing piece is only logged, and the
    // navigation still goes ahead.
    if (!CarryToShowcase(wood.get()))
        Debug::Log("MyGameManager: no piece on the lathe to carry to the showcase");

    if (myLoad* nav = load.get())
        nav->finalStep();
    else
        Debug::Log("MyGameManager: no navigation on this screen; the showcase is not loaded");
}

void MyGameManager::OnCloned(const engine::CloneMap& map) {
    // Without this the clone's references would still point at the source's buttons, wood and
    // navigation.
    for (auto& a : cutterButtons)
        map.Remap(a);
    map.Remap(wood);
    map.Remap(load);
}

void MyGameManager::Report(nlohmann::json& entry) const {
    entry["selectKnife"] = selectKnife;
    entry["selectLockId"] = selectLockId;
    entry["particleColors"] = static_cast<int>(particleColorList.size());
    entry["cutterButtons"] = static_cast<int>(cutterButtons.size());
}

}  // namespace screens
