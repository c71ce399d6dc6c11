#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/services/MobileAds.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/LocalAdSettings.h"

namespace platform::services {

// The mobile ads SDK of a desktop build: its interstitials load from the local ad network (same load
// time, failure rate and switch as the advertising package) and show as the same overlay.
class LocalMobileAds : public engine::services::MobileAds,
                       public std::enable_shared_from_this<LocalMobileAds> {
public:
    using Presenter = std::function<void(AdOverlay::Kind, AdOverlay::Done)>;

    explicit LocalMobileAds(LocalAdSettings settings = {});

    const LocalAdSettings& settings() const { return settings_; }
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    const Presenter& presenter() const { return presenter_; }
    // Whether the next load fails (drawn from the seeded generator at the failure rate).
    bool DrawFailure();

protected:
    std::shared_ptr<engine::services::InterstitialAd> DoCreateInterstitial(
        const std::string& adUnitId) override;

private:
    LocalAdSettings settings_;
    Presenter presenter_;
    std::mt19937 random_;
};

}  // namespace platform::services
