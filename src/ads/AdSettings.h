#pragma once

#include <string>

namespace ads {

// The ad unit identifiers of the mobile ads SDK, read once from the content file ads/settings.json:
//   { "playStoreKey": "ca-app-pub-...", "iosKey": "ca-app-pub-..." }
// The first content folder that has the file wins, so a build or a package can ship its own. A missing
// or damaged file gives empty identifiers and one log line (no advertisement then loads).
struct AdSettings {
    std::string playStoreKey;
    std::string iosKey;

    static constexpr const char* kPath = "ads/settings.json";

    // The settings in use: read from the content folders the first time they are asked for.
    static const AdSettings& Get();
    // Replaces the settings in use (tests, and builds that take them from elsewhere).
    static void Set(AdSettings settings);
    // Forgets the settings in use, so the next Get reads the file again.
    static void Reset();
    // Parses a settings text; false, with one log line naming `fileName`, when it is not valid.
    static bool Parse(const std::string& text, const std::string& fileName, AdSettings& out);
};

}  // namespace ads
