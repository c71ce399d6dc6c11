#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/UIEvent.h"

namespace ads {

// Shows the game's advertisements through the advertising package: an interstitial before scene
// changes, a rewarded advertisement when the player asks to unlock a chisel. rewardFinish is raised
// only when a rewarded advertisement was watched to the end.
class AdController : public engine::Behaviour {
    ENGINE_COMPONENT(AdController)

public:
    static inline engine::Ref<AdController> Instance;

    engine::UIEvent<> rewardFinish;

    void ShowInterstitialAds();
    void ShowRewardedAds();
    void RewardedAdCompletedHandler(const std::string& network, const std::string& placement);
    void RewardedAdSkippedHandler(const std::string& network, const std::string& placement);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int completedId_ = 0;
    int skippedId_ = 0;
};

}  // namespace ads
