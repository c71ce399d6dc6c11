/*
 * Turns the ad settings text into one process-wide value that is loaded lazily. Get fills an empty
 * cache through Parse, Set fills it directly, and Reset empties it so that the next Get reads
 * again.
 */
#include "ads/AdSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"

namespace ads {

namespace {
std::optional<AdSettings>& Cached() {
    static std::optional<AdSettings> settings;
    return settings;
}
}  // namespace

bool AdSettings::Parse(const std::string& text, const std::string& fileName, AdSettings& out) {
    out = AdSettings{};
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::ContentFile::Fault(fileName +
                                   ": not an ad settings file (JSON object expected); no ad units");
        return false;
    }
    try {
        out.playStoreKey = j.value("playStoreKey", std::string());
        out.iosKey = j.value("iosKey", std::string());
    } catch (const std::exception& ex) {
        engine::ContentFile::Fault(fileName + ": " + ex.what() + "; no ad units");
        // playStoreKey may already be filled when a non-string iosKey throws, so both are cleared
        // together.
        out = AdSettings{};
        return false;
    }
    return true;
}

const AdSettings& AdSettings::Get() {
    std::optional<AdSettings>& cached = Cached();
    if (!cached) {
        AdSettings s;
        std::string path;
        if (const std::optional<std::string> text = engine::ContentFile::ReadText(kPath, &path))
            Parse(*text, path, s);
        // Stored even when nothing could be read or parsed, so the file is not tried again until
        // Reset.
        cached = std::move(s);
    }
    return *cached;
}

void AdSettings::Set(AdSettings settings) {
    Cached() = std::move(settings);
}

void AdSettings::Reset() {
    // Destroys the object Get returned; a reference kept from before must not be used.
    Cached().reset();
}

}  // namespace ads
