/*
 * Registers a scene builder that shows a copy of the piece held by the woodObject carrier, with
 * buttons to go home or carve again. Build runs when the scene manager calls the registered
 * function, and creates the camera and light first, then the turning piece, then navigation and
 * the layout's buttons. The carrier is only read here, and without a piece the rest of the scene
 * is still built, so the player can leave.
 */
#include "scenes/FinishedPieceScene.h"

#include "ads/AdController.h"
#include "engine/Camera.h"
#include "engine/CameraFit.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UiLayout.h"
#include "screens/hover_controller.h"
#include "screens/myLoad.h"
#include "screens/rotateDisket.h"
#include "screens/woodObject.h"

namespace scenes {

using engine::GameObject;

void FinishedPieceScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

void FinishedPieceScene::Build() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->localPosition = {0.0f, 0.0f, -10.0f};
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::Gradient;
    cam->backgroundColor = {0.5f, 0.36f, 0.26f, 1.0f};
    cam->backgroundBottomColor = {0.14f, 0.1f, 0.08f, 1.0f};
    auto* fit = camObj->AddComponent<engine::CameraFit>();
    fit->halfWidth = 2.8f;
    fit->halfHeight = 3.0f;
    GameObject* lightObj = GameObject::Create("Key Light");
    lightObj->transform()->set_localEulerAngles({35.0f, 30.0f, 0.0f});
    lightObj->AddComponent<engine::Light>();

    // A copy of the carried piece to show; the carrier itself stays until the player leaves.
    // It turns about the lathe axis as it did on the lathe: the holder stands on its side and spins
    // about its own upright axis, the piece turned back to lie along x.
    GameObject* holder = GameObject::Create("Shown piece");
    holder->transform()->set_localEulerAngles({0.0f, 0.0f, 90.0f});
    holder->AddComponent<screens::rotateDisket>();
    screens::woodObject* carrier = screens::woodObject::Instance.get();
    // Either the carrier or its piece may be absent; both cases end in the log line below.
    if (GameObject* wood = carrier ? carrier->wood.get() : nullptr) {
        GameObject* shown = engine::Instantiate(*wood, holder->transform());
        // An offset kept from the original would make the piece circle the holder instead of
        // turning in place.
        shown->transform()->localPosition = engine::Vector3::zero();
        // Cancels the holder's 90 degrees about z: the piece's x axis points along the holder's
        // -y, which the holder turns back to the scene's +x.
        shown->transform()->set_localEulerAngles({0.0f, 0.0f, -90.0f});
        shown->SetActive(true);
    } else {
        engine::Debug::Log("showCase: no finished piece was carried here");
    }

    GameObject::Create("AdController")->AddComponent<ads::AdController>();
    auto* load = GameObject::Create("Navigation")->AddComponent<screens::myLoad>();
    engine::UIFactory::CreateEventSystem();
    engine::UiLayout ui = engine::UiLayout::Load(kLayout);
    // The click handlers hold this Ref and test it on each click, so they do nothing once the
    // navigation component is gone.
    engine::Ref<screens::myLoad> nav(load);
    engine::Button* home = ui.Get<engine::Button>("Footer/Home");
    home->onClick.AddListener([nav] {
        if (nav)
            nav->homeBt();
    });
    engine::Button* again = ui.Get<engine::Button>("Footer/Restart");
    again->onClick.AddListener([nav] {
        if (nav)
            nav->restartBt();
    });
    for (engine::Button* b : {home, again})
        b->gameObject()->AddComponent<screens::hover_controller>();
}

}  // namespace scenes
