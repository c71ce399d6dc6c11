/*
 * Passes interstitial creation to the current implementation and keeps the iOS pause flag in a
 * static, so that flag survives an Install.
 */
#include "engine/services/MobileAds.h"

#include "engine/services/InertInterstitialAd.h"

namespace engine::services {

std::shared_ptr<InterstitialAd> MobileAds::CreateInterstitial(const std::string& adUnitId) {
    return Current().DoCreateInterstitial(adUnitId);
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    iosPause_ = pause;
}

void MobileAds::Install(std::shared_ptr<MobileAds> impl) {
    current_ = std::move(impl);
}

MobileAds& MobileAds::Current() {
    if (!current_)
        current_ = std::make_shared<MobileAds>();
    return *current_;
}

// An inert object instead of null lets callers load, query and show as usual.
std::shared_ptr<InterstitialAd> MobileAds::DoCreateInterstitial(const std::string& adUnitId) {
    return std::make_shared<InertInterstitialAd>(adUnitId);
}

}  // namespace engine::services
