/*
 * Moves an advertisement through idle, loading, loaded and showing without a timer of its own.
 * LoadAd fixes when the load ends and whether it fails, and the result takes effect only when
 * IsLoaded or Show next asks through Refresh. The ad holds the SDK weakly, and once the SDK is
 * gone it can neither load nor be shown.
 */
#include "platform/services/LocalInterstitialAd.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "platform/services/LocalMobileAds.h"

namespace platform::services {

using engine::Debug;

namespace {
double Now() {
    return static_cast<double>(engine::Time::unscaledTime());
}
}  // namespace

LocalInterstitialAd::LocalInterstitialAd(std::string adUnitId, std::weak_ptr<LocalMobileAds> sdk)
    : InterstitialAd(std::move(adUnitId)), sdk_(std::move(sdk)) {}

// A call while loading or already loaded starts over with a new wait and a new draw; only a
// showing ad is left alone.
void LocalInterstitialAd::LoadAd(const engine::services::AdRequest&) {
    std::shared_ptr<LocalMobileAds> sdk = sdk_.lock();
    if (destroyed_ || !sdk || state_ == State::Showing)
        return;
    if (!sdk->settings().enabled)
        return;
    if (adUnitId().empty()) {
        Debug::LogError("mobile ads: an interstitial without an ad unit id cannot load");
        return;
    }
    state_ = State::Loading;
    // A load asked for at 10.0 with loadSeconds 1.5 is settled by the first query at 11.5 or
    // later.
    readyAt_ = Now() + sdk->settings().loadSeconds;
    willFail_ = sdk->DrawFailure();
    Debug::LogDebug("mobile ads: loading interstitial " + adUnitId());
}

void LocalInterstitialAd::Refresh() {
    if (state_ != State::Loading || Now() < readyAt_)
        return;
    if (willFail_) {
        state_ = State::Idle;
        Debug::Log("mobile ads: interstitial " + adUnitId() + " failed to load (no fill)");
    } else {
        state_ = State::Loaded;
    }
}

bool LocalInterstitialAd::IsLoaded() {
    Refresh();
    // Still loaded while on screen, as the SDK's is; it is used up when it closes.
    return !destroyed_ && (state_ == State::Loaded || state_ == State::Showing);
}

void LocalInterstitialAd::Show() {
    // IsLoaded also runs Refresh, so a load whose time has just passed can be shown at once.
    if (!IsLoaded())
        return;
    if (state_ == State::Showing) {
        Debug::LogDebug("mobile ads: interstitial " + adUnitId() + " is already on screen");
        return;
    }
    std::shared_ptr<LocalMobileAds> sdk = sdk_.lock();
    // The ad stays loaded when another one is up, so Show can be tried again later.
    if (!sdk || AdOverlay::Showing()) {
        Debug::LogDebug("mobile ads: interstitial asked for while an advertisement is up");
        return;
    }
    // Set before the presenter runs, because a presenter may report the end at once and Closed
    // must have the last word on the state.
    state_ = State::Showing;
    // The overlay may outlast the ad, so its callback holds only a weak pointer.
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    sdk->presenter()(AdOverlay::Kind::Interstitial, [weak](AdOverlay::Result) {
        if (std::shared_ptr<InterstitialAd> self = weak.lock())
            static_cast<LocalInterstitialAd*>(self.get())->Closed();
    });
}

void LocalInterstitialAd::Closed() {
    state_ = State::Idle;
    if (!destroyed_)
        RaiseClosed();
}

void LocalInterstitialAd::Destroy() {
    // An ad destroyed while on screen stays in Showing until the overlay ends; Closed then resets
    // it without raising the event.
    destroyed_ = true;
    if (state_ != State::Showing)
        state_ = State::Idle;
}

}  // namespace platform::services
