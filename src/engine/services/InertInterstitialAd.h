#pragma once

#include "engine/services/InterstitialAd.h"

namespace engine::services {

// An interstitial that never loads: what a build without an ads SDK gets.
class InertInterstitialAd final : public InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;
    void LoadAd(const AdRequest&) override {}
    bool IsLoaded() override { return false; }
    void Show() override {}
    void Destroy() override { destroyed_ = true; }
    bool destroyed() const override { return destroyed_; }

private:
    bool destroyed_ = false;
};

}  // namespace engine::services
