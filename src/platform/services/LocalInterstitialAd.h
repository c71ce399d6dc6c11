#pragma once

#include <memory>
#include <string>

#include "engine/services/InterstitialAd.h"

namespace platform::services {

class LocalMobileAds;

// One interstitial of the local mobile ads SDK. Loading takes the network's load time (game time,
// unscaled) and may fail; a failed load stays unloaded until it is loaded again. Showing puts up the
// interstitial overlay (showing it again while it is up does nothing); closing it raises the closed
// event, after which the advertisement is used up (not loaded) like the SDK's. An interstitial without an ad
// unit identifier never loads.
class LocalInterstitialAd final : public engine::services::InterstitialAd {
public:
    LocalInterstitialAd(std::string adUnitId, std::weak_ptr<LocalMobileAds> sdk);

    void LoadAd(const engine::services::AdRequest& request) override;
    bool IsLoaded() override;
    void Show() override;
    void Destroy() override;
    bool destroyed() const override { return destroyed_; }

    bool loading() const { return state_ == State::Loading; }
    bool showing() const { return state_ == State::Showing; }

private:
    enum class State { Idle, Loading, Loaded, Showing };
    void Refresh();
    void Closed();

    std::weak_ptr<LocalMobileAds> sdk_;
    State state_ = State::Idle;
    double readyAt_ = 0.0;
    bool willFail_ = false;
    bool destroyed_ = false;
};

}  // namespace platform::services
