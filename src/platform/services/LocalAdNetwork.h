#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/services/Advertising.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/InterstitialPacing.h"
#include "platform/services/LocalAdSettings.h"

namespace platform::services {

// The advertising package of a desktop build: a local ad network. A load takes `loadSeconds` of game
// time (unscaled) and fails at `failureRate` (drawn from a seeded generator, so a run repeats); a
// ready advertisement is shown as an overlay (AdOverlay). A rewarded one raises rewarded-completed when
// it has run to the end and rewarded-skipped when the player skips it. With `autoReload` the next
// advertisement of a placement starts loading as soon as one was shown or a load failed, as the
// package's own caching does on a phone. Interstitials are paced as a real network caps them
// (InterstitialPacing, from the settings' cap): while the cap holds, a loaded interstitial reports no
// fill. Whether this is the first run is kept in the preferences under "localAdsRunBefore". Switched off
// (`enabled` false), nothing is ever ready.
class LocalAdNetwork : public engine::services::Advertising,
                       public std::enable_shared_from_this<LocalAdNetwork> {
public:
    // Puts an advertisement on screen and reports how it ended; the overlay by default.
    using Presenter = std::function<void(AdOverlay::Kind, AdOverlay::Done)>;

    static constexpr const char* kInterstitialPlacement = "interstitial";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    // Preference key: 1 once a run has initialised the network in this data folder.
    static constexpr const char* kRunBeforeKey = "localAdsRunBefore";

    explicit LocalAdNetwork(LocalAdSettings settings = {});

    const LocalAdSettings& settings() const { return settings_; }
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // Counts, for logs and tests.
    int loadsStarted() const { return loadsStarted_; }
    int loadsFailed() const { return loadsFailed_; }
    int shows() const { return shows_; }

protected:
    bool DoIsInitialized() override { return initialized_; }
    void DoInitialize() override;
    bool DoIsInterstitialReady() override { return Ready(interstitial_); }

    void DoLoadInterstitial() override { Load(interstitial_); }
    void DoShowInterstitial() override { Show(interstitial_); }
    bool DoIsRewardedReady() override { return Ready(rewarded_); }
    void DoLoadRewarded() override { Load(rewarded_); }
    void DoShowRewarded() override { Show(rewarded_); }

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Placement {
        AdOverlay::Kind kind;
        const char* name;
        State state = State::Idle;
        double readyAt = 0.0;
        bool willFail = false;
    };

    void Load(Placement& p);
    void Refresh(Placement& p);
    bool Ready(Placement& p);
    void Show(Placement& p);
    void Ended(Placement& p, AdOverlay::Result result);
    static double Now();
    // False, with one line for each question turned away, while the interstitials' cap holds.
    bool Paced(const Placement& p);

    LocalAdSettings settings_;
    Presenter presenter_;
    std::mt19937 random_;
    InterstitialPacing pacing_;
    bool initialized_ = false;
    bool offLogged_ = false;
    Placement interstitial_{AdOverlay::Kind::Interstitial, kInterstitialPlacement};
    Placement rewarded_{AdOverlay::Kind::Rewarded, kRewardedPlacement};
    int loadsStarted_ = 0;
    int loadsFailed_ = 0;
    int shows_ = 0;
};

}  // namespace platform::services
