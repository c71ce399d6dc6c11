#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "engine/services/InterstitialAd.h"

namespace ads {

// Keeps one interstitial of the mobile ads SDK loaded from start-up on and reloads it every time it is
// closed; ShowAd shows it as soon as it has loaded. The ad unit identifiers are settings
// (assets/ads/settings.json), filled in when the component is made and open to the scene to override.
class AdmobAds : public engine::Behaviour {
    ENGINE_COMPONENT(AdmobAds)

public:
    static inline engine::Ref<AdmobAds> Instance;

    std::shared_ptr<engine::services::InterstitialAd> AdsObject;
    std::string playStoreKey;
    std::string iosKey;
    std::string adsKey;

    AdmobAds();

    void ShowAd();
    void newAds(engine::services::InterstitialAd* sender,
                const engine::services::InterstitialAd::EventArgs& args);

    void Awake() override;
    void Start() override;

private:
    engine::Coroutine ShowAdNum();
};

}  // namespace ads
