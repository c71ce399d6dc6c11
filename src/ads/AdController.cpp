/*
 * Connects the advertising package to the game. Handlers are registered while the component is
 * enabled, the first ads are requested in Start, and the Show methods display one if it is ready.
 * A completed rewarded ad travels from the package's handler to rewardFinish, while a skipped one
 * reaches only the log.
 */
#include "ads/AdController.h"

#include "engine/Debug.h"
#include "engine/services/Advertising.h"
#include "engine/services/MobileAds.h"

namespace ads {

using engine::services::Advertising;

void AdController::Awake() {
    Instance = this;
    engine::services::MobileAds::SetiOSAppPauseOnBackground(true);
    if (!Advertising::IsInitialized())
        Advertising::Initialize();
}

void AdController::OnEnable() {
    // The handlers capture a Ref instead of a raw this, and a call does nothing when the Ref gives
    // null.
    engine::Ref<AdController> self(this);
    completedId_ = Advertising::AddRewardedCompletedHandler(
        [self](const std::string& network, const std::string& placement) {
            if (AdController* c = self.get())
                c->RewardedAdCompletedHandler(network, placement);
        });
    skippedId_ = Advertising::AddRewardedSkippedHandler(
        [self](const std::string& network, const std::string& placement) {
            if (AdController* c = self.get())
                c->RewardedAdSkippedHandler(network, placement);
        });
}

void AdController::OnDisable() {
    Advertising::RemoveRewardedCompletedHandler(completedId_);
    Advertising::RemoveRewardedSkippedHandler(skippedId_);
    // Back to the value held before OnEnable, so that ids already removed are not kept.
    completedId_ = skippedId_ = 0;
}

void AdController::Start() {
    if (!Advertising::IsInterstitialReady())
        Advertising::LoadInterstitial();
    if (!Advertising::IsRewardedReady())
        Advertising::LoadRewarded();
}

void AdController::ShowInterstitialAds() {
    if (Advertising::IsInterstitialReady())
        Advertising::ShowInterstitial();
}

void AdController::ShowRewardedAds() {
    // With no ad ready the call returns at once; it neither waits nor reports.
    if (Advertising::IsRewardedReady())
        Advertising::ShowRewarded();
}

void AdController::RewardedAdCompletedHandler(const std::string&, const std::string&) {
    rewardFinish.Invoke();
    engine::Debug::Log("Rewarded ad has completed. The user should be rewarded now.");
}

void AdController::RewardedAdSkippedHandler(const std::string&, const std::string&) {
    engine::Debug::Log("Rewarded ad was skipped. The user should NOT be rewarded.");
}

}  // namespace ads
