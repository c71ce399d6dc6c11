/*
 * Builds the desktop services from one shared configuration and registers them with the engine's
 * interfaces. The option handlers write that configuration and Install reads it once, so the
 * command line must be handled first; later changes do not reach services already installed.
 * Uninstall clears all five slots by installing null.
 */
#include "platform/services/LocalServices.h"

#include <memory>

#include "engine/services/Advertising.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/Haptics.h"
#include "engine/services/MobileAds.h"
#include "engine/services/RateDialog.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalGallerySaver.h"
#include "platform/services/LocalMobileAds.h"
#include "platform/services/LocalRateDialog.h"
#include "platform/services/SdlHaptics.h"

namespace platform::services {

namespace es = engine::services;

// The function-local static is built on first use, so it is ready whenever a caller asks.
LocalServices::Config& LocalServices::config() {
    static Config c;
    return c;
}

std::vector<ServiceOption> LocalServices::CommandLineOptions() {
    return {
        {"--no-ads", false, "", "switch the local ad network off: no advertisement is ever ready",
         [](const std::string&, std::string&) {
             config().adsEnabled = false;
             return true;
         }},
        {"--pictures-dir", true, "DIR",
         "save gallery pictures under DIR instead of XDG_PICTURES_DIR or ~/Pictures",
         [](const std::string& value, std::string& error) {
             // An empty folder means "no override" to the saver, so accepting it would silently
             // ignore the option.
             if (value.empty()) {
                 error = "--pictures-dir needs a folder";
                 return false;
             }
             config().picturesDir = value;
             return true;
         }},
    };
}

void LocalServices::Install() {
    const Config& c = config();
    LocalAdSettings ads;
    LocalAdSettings::ReadContent(ads);
    // The switch and the house ad come from the configuration alone, since the content file sets
    // neither.
    ads.enabled = c.adsEnabled;
    ads.houseAd = c.houseAd;
    es::Advertising::Install(std::make_shared<LocalAdNetwork>(ads));
    // Each network gets its own copy of the settings and its own generator, so loads in one do not
    // shift the failures of the other.
    es::MobileAds::Install(std::make_shared<LocalMobileAds>(ads));
    es::GallerySaver::Install(std::make_shared<LocalGallerySaver>(c.picturesDir));
    es::RateDialog::Install(std::make_shared<LocalRateDialog>(c.rateTitle, c.storeUrl));
    // When no device opens, nothing is installed and the current haptics stay in place.
    if (c.deviceHaptics)
        if (std::shared_ptr<SdlHaptics> h = SdlHaptics::Open())
            es::Haptics::Install(h);
}

void LocalServices::Uninstall() {
    es::Advertising::Install(nullptr);
    es::MobileAds::Install(nullptr);
    es::GallerySaver::Install(nullptr);
    es::RateDialog::Install(nullptr);
    es::Haptics::Install(nullptr);
}

}  // namespace platform::services
