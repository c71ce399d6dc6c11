/*
 * Stands in for the two ad services so that tests can run without a real SDK. The test sets the
 * ready and loaded flags by hand, the code under test calls in through the service interfaces, and
 * each call is only counted or recorded. Loads never make anything ready and shows never use
 * anything up, so a flag keeps its value until the test changes it. Closing an interstitial raises
 * the real base class event, which reaches the handlers the code under test attached.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/Advertising.h"
#include "engine/services/MobileAds.h"

namespace ads_testing {

// The advertising package, scripted: the test says what is ready and raises the events.
class FakeAdvertising : public engine::services::Advertising {
public:
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    int initializes = 0, interstitialLoads = 0, interstitialShows = 0, rewardedLoads = 0, rewardedShows = 0;

protected:
    bool DoIsInitialized() override { return initialized; }
    void DoInitialize() override {
        ++initializes;
        // Stays set from here on, so a second controller sees a package that is already
        // initialised.
        initialized = true;
    }
    bool DoIsInterstitialReady() override { return interstitialReady; }
    void DoLoadInterstitial() override { ++interstitialLoads; }
    void DoShowInterstitial() override { ++interstitialShows; }
    bool DoIsRewardedReady() override { return rewardedReady; }
    void DoLoadRewarded() override { ++rewardedLoads; }
    void DoShowRewarded() override { ++rewardedShows; }
};

// One SDK interstitial, scripted: the test decides when it has loaded and closes it.
class FakeInterstitial : public engine::services::InterstitialAd {
public:
    using InterstitialAd::InterstitialAd;
    bool loaded = false;
    bool isDestroyed = false;
    int loads = 0, shows = 0;

    void LoadAd(const engine::services::AdRequest&) override { ++loads; }
    bool IsLoaded() override { return loaded; }
    void Show() override { ++shows; }
    // Only sets a flag. The object lives on while a shared pointer holds it, so a test can still
    // inspect an ad after it was destroyed.
    void Destroy() override { isDestroyed = true; }
    bool destroyed() const override { return isDestroyed; }
    void Close() { RaiseClosed(); }
};

class FakeMobileAds : public engine::services::MobileAds {
public:
    // Keeps the interstitials in creation order, replaced ones included: index 0 is the first ad,
    // index 1 the one made after its close.
    std::vector<std::shared_ptr<FakeInterstitial>> made;

protected:
    std::shared_ptr<engine::services::InterstitialAd> DoCreateInterstitial(const std::string& id) override {
        made.push_back(std::make_shared<FakeInterstitial>(id));
        return made.back();
    }
};

}  // namespace ads_testing
