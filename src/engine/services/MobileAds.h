#pragma once

#include <memory>
#include <string>

#include "engine/services/InterstitialAd.h"

namespace engine::services {

// The mobile ads SDK: makes interstitials for ad unit identifiers and holds the iOS setting that pauses
// the game while an advertisement covers it. The platform installs the implementation at start-up;
// until then (and in tests that install none) a stand-in is used whose interstitials never load.
class MobileAds {
public:
    virtual ~MobileAds() = default;

    // ---- what game code calls ----
    static std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
    // iOS only: pause the game while an advertisement is shown. Kept, without effect elsewhere.
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground() { return iosPause_; }

    // ---- what the platform provides ----
    static void Install(std::shared_ptr<MobileAds> impl);
    static MobileAds& Current();

protected:
    virtual std::shared_ptr<InterstitialAd> DoCreateInterstitial(const std::string& adUnitId);

private:
    static inline bool iosPause_ = false;
    static inline std::shared_ptr<MobileAds> current_;
};

}  // namespace engine::services
