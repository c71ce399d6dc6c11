#pragma once

#include <cstdint>
#include <string>

#include "platform/services/HouseAd.h"
#include "platform/services/InterstitialPacing.h"

namespace platform::services {

// How the local ad network behaves. Defaults are what a desktop run gets; the content file
// ads/local-network.json may change them:
//   { "loadSeconds": 1.5, "failureRate": 0.1, "rewardedSeconds": 5, "seed": 7, "autoReload": true }
// The interstitials' frequency cap belongs with the ad units, in ads/settings.json:
//   { ..., "interstitialCap": { "firstRunQuietSeconds": 120, "secondsBetween": 180 } }
struct LocalAdSettings {
    bool enabled = true;           // false: the network serves nothing (--no-ads)
    float loadSeconds = 1.5f;      // game time from a load request to a ready advertisement
    float failureRate = 0.1f;      // share of loads that fail, 0..1
    float rewardedSeconds = 5.0f;  // how long a rewarded advertisement runs
    std::uint32_t seed = 7;        // the failures come from a generator with this seed
    bool autoReload = true;        // load the next advertisement after one was shown or failed
    InterstitialPacing::Settings interstitialCap;  // none unless the content sets one
    std::string network = "turnery-local";
    HouseAd houseAd;

    static constexpr const char* kPath = "ads/local-network.json";
    static constexpr const char* kCapPath = "ads/settings.json";

    // Takes the values of a settings text over `out`; a bad file or value is logged and the value kept.
    static bool Parse(const std::string& text, const std::string& fileName, LocalAdSettings& out);
    // Takes the "interstitialCap" of an ad settings text over `out`; a bad value is logged and kept.
    static bool ParseCap(const std::string& text, const std::string& fileName, LocalAdSettings& out);
    // Applies ads/local-network.json and the cap of ads/settings.json from the content folders when there is
    // one.
    static void ReadContent(LocalAdSettings& out);
};

}  // namespace platform::services
