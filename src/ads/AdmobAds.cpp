/*
 * Runs a cycle around one interstitial: Start creates and loads it, and its closed handler calls
 * newAds, which destroys it and loads a successor. ShowAd starts a coroutine that looks once a
 * frame until an ad can be shown.
 */
#include "ads/AdmobAds.h"

#include "ads/AdSettings.h"
#include "engine/NextFrame.h"
#include "engine/services/MobileAds.h"

namespace ads {

using engine::services::InterstitialAd;
using engine::services::MobileAds;

AdmobAds::AdmobAds() {
    const AdSettings& s = AdSettings::Get();
    playStoreKey = s.playStoreKey;
    iosKey = s.iosKey;
}

void AdmobAds::Awake() {
    Instance = this;
}

void AdmobAds::Start() {
    MobileAds::SetiOSAppPauseOnBackground(true);
    // Copied here, not in the constructor, so a playStoreKey set in between takes effect.
    adsKey = playStoreKey;
    newAds(nullptr, InterstitialAd::EventArgs{});
}

void AdmobAds::newAds(InterstitialAd*, const InterstitialAd::EventArgs&) {
    if (AdsObject)
        AdsObject->Destroy();
    AdsObject = MobileAds::CreateInterstitial(adsKey);
    engine::Ref<AdmobAds> self(this);
    AdsObject->AddClosedHandler([self](InterstitialAd* sender, const InterstitialAd::EventArgs& args) {
        if (AdmobAds* a = self.get())
            a->newAds(sender, args);
    });
    AdsObject->LoadAd(engine::services::AdRequest::Default());
}

void AdmobAds::ShowAd() {
    StartCoroutine(ShowAdNum());
}

engine::Coroutine AdmobAds::ShowAdNum() {
    for (;;) {
        // AdsObject is read afresh each frame, so a wait continues with the new ad after a reload.
        if (AdsObject && AdsObject->IsLoaded()) {
            AdsObject->Show();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace ads
