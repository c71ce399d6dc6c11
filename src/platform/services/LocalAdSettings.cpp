/*
 * Lays values from two JSON content files over settings that already hold defaults. Each value is
 * checked on its own and written when it passes, so a bad one is reported and its neighbours are
 * still read. The two parsers write separate fields, so the order in which the files are applied
 * does not matter.
 */
#include "platform/services/LocalAdSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"

namespace platform::services {

namespace {

// A missing key counts as success and leaves `out` alone; false means a value was present and
// refused. The checks run on the double, before it is narrowed to float.
bool ReadSeconds(const nlohmann::json& j, const char* key, float& out, const std::string& fileName) {
    if (!j.contains(key))
        return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<double>() < 0.0) {
        engine::ContentFile::Fault(fileName + ": " + key + " must be a number of seconds, 0 or more; kept " +
                                   std::to_string(out));
        return false;
    }
    out = j[key].get<float>();
    return true;
}

}  // namespace

bool LocalAdSettings::Parse(const std::string& text, const std::string& fileName, LocalAdSettings& out) {
    // With exceptions off, malformed text gives a discarded value to test instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::ContentFile::Fault(fileName + ": not a settings file (JSON object expected); defaults kept");
        return false;
    }
    bool ok = ReadSeconds(j, "loadSeconds", out.loadSeconds, fileName);
    // ReadSeconds stands left of && so that it still runs, and applies its value, after an earlier
    // key failed.
    ok = ReadSeconds(j, "rewardedSeconds", out.rewardedSeconds, fileName) && ok;
    if (j.contains("failureRate")) {
        if (j["failureRate"].is_number() && j["failureRate"].get<double>() >= 0.0 &&
            j["failureRate"].get<double>() <= 1.0) {
            out.failureRate = j["failureRate"].get<float>();
        } else {
            engine::ContentFile::Fault(fileName + ": failureRate must be a number from 0 to 1; kept");
            ok = false;
        }
    }
    if (j.contains("seed")) {
        // The JSON library stores 7 as unsigned, but -1 as signed and 7.0 as floating point, so
        // the latter two are refused.
        if (j["seed"].is_number_unsigned())
            out.seed = j["seed"].get<std::uint32_t>();
        else {
            engine::ContentFile::Fault(fileName + ": seed must be a whole number, 0 or more; kept");
            ok = false;
        }
    }
    if (j.contains("autoReload")) {
        if (j["autoReload"].is_boolean())
            out.autoReload = j["autoReload"].get<bool>();
        else {
            engine::ContentFile::Fault(fileName + ": autoReload must be true or false; kept");
            ok = false;
        }
    }
    return ok;
}

bool LocalAdSettings::ParseCap(const std::string& text, const std::string& fileName, LocalAdSettings& out) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::ContentFile::Fault(fileName + ": not a settings file (JSON object expected); no cap");
        return false;
    }
    // A file without a cap is valid: the settings keep what they had.
    if (!j.contains("interstitialCap"))
        return true;
    const nlohmann::json& cap = j["interstitialCap"];
    if (!cap.is_object()) {
        engine::ContentFile::Fault(fileName + ": interstitialCap must be an object; no cap");
        return false;
    }
    bool ok = ReadSeconds(cap, "firstRunQuietSeconds", out.interstitialCap.firstRunQuietSeconds, fileName);
    ok = ReadSeconds(cap, "secondsBetween", out.interstitialCap.secondsBetween, fileName) && ok;
    return ok;
}

void LocalAdSettings::ReadContent(LocalAdSettings& out) {
    auto apply = [&out](const char* file,
                        bool (*parse)(const std::string&, const std::string&, LocalAdSettings&)) {
        std::string path;
        // A file that gives no text is passed over. The parser's result is ignored, as it has
        // already reported its faults.
        if (const std::optional<std::string> text = engine::ContentFile::ReadText(file, &path))
            parse(*text, path, out);
    };
    apply(kPath, &Parse);
    apply(kCapPath, &ParseCap);
}

}  // namespace platform::services
