/*
 * Requests an advertisement, stores any exit flag in PlayerPrefs, destroys the carried piece
 * unless the showcase is next, and only then loads the target scene.
 */
#include "screens/myLoad.h"

#include "ads/AdController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "screens/woodObject.h"

namespace screens {

using engine::PlayerPrefs;
using engine::SceneManager;

void myLoad::AskInterstitial() {
    if (ads::AdController* ads = ads::AdController::Instance.get())
        ads->ShowInterstitialAds();
    else
        engine::Debug::Log("myLoad: no AdController in this scene; no interstitial asked for");
}

void myLoad::DropCarrier() {
    if (woodObject* carrier = woodObject::Instance.get())
        engine::Destroy(carrier->gameObject());
}

void myLoad::Start() {
    PlayerPrefs::SetInt("restartBt", 0);
    PlayerPrefs::SetInt("homeBt", 0);
}

void myLoad::PlayBt() {
    AskInterstitial();
    DropCarrier();
    SceneManager::LoadScene(kGame);
}

void myLoad::homeBt() {
    AskInterstitial();
    // Stored ahead of the load so that the value is already in place when the menu scene comes up.
    PlayerPrefs::SetInt("homeBt", 1);
    DropCarrier();
    SceneManager::LoadScene(kMenu);
}

void myLoad::restartBt() {
    AskInterstitial();
    PlayerPrefs::SetInt("restartBt", 1);
    DropCarrier();
    SceneManager::LoadScene(kGame);
}

// No DropCarrier here: the showcase copies its piece from the carrier, so destroying it would
// leave the stand empty.
void myLoad::finalStep() {
    AskInterstitial();
    SceneManager::LoadScene(kShowCase);
}

}  // namespace screens
