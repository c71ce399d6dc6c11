/*
 * Creates interstitials that all draw on one set of settings, one failure generator and one
 * presenter.
 */
#include "platform/services/LocalMobileAds.h"

#include "platform/services/LocalInterstitialAd.h"

namespace platform::services {

// The generator reads the seed from settings_, as the parameter is already moved from; this needs
// settings_ declared before random_.
LocalMobileAds::LocalMobileAds(LocalAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed + 1u) {
    presenter_ = [this](AdOverlay::Kind kind, AdOverlay::Done done) {
        AdOverlay::Open(kind, settings_.houseAd, settings_.rewardedSeconds, std::move(done));
    };
}

bool LocalMobileAds::DrawFailure() {
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    // At rate 0.1 a draw of 0.05 fails and 0.5 passes; rate 0 never fails.
    return chance(random_) < settings_.failureRate;
}

std::shared_ptr<engine::services::InterstitialAd> LocalMobileAds::DoCreateInterstitial(
    const std::string& adUnitId) {
    return std::make_shared<LocalInterstitialAd>(adUnitId, weak_from_this());
}

}  // namespace platform::services
