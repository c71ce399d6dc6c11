#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/HouseAd.h"
#include "platform/services/ServiceOption.h"

namespace platform::services {

// Installs the desktop stand-ins of the store-side plugins behind the engine's service interfaces:
// the local ad network (advertising package and mobile ads SDK), the gallery saver, the rate dialog and
// haptics (SDL rumble when a device has one, else counted). The command-line options write the
// configuration; Install() reads it.
class LocalServices {
public:
    struct Config {
        bool adsEnabled = true;             // --no-ads
        std::filesystem::path picturesDir;  // --pictures-dir DIR (empty: XDG / ~/Pictures)
        HouseAd houseAd;                    // what the ads advertise (our other game)
        std::string rateTitle = "Enjoying Turnery?";
        std::string storeUrl;       // what "Rate" opens; empty: no store link (the card says thanks)
        bool deviceHaptics = true;  // try SDL rumble
    };

    static Config& config();
    // "--no-ads" and "--pictures-dir DIR", writing config().
    static std::vector<ServiceOption> CommandLineOptions();
    // Installs every service from config() (and the ad timings of ads/local-network.json).
    static void Install();
    // Puts the engine's stand-ins back (tests).
    static void Uninstall();
};

}  // namespace platform::services
