#include "engine/PlayerPrefs.h"

#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace engine {

namespace {
struct PrefsState {
    std::map<std::string, std::int32_t> values;
    std::string path;
};
PrefsState& S() {
    static PrefsState s;
    return s;
}
}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().values.count(key) != 0;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto it = S().values.find(key);
    return it == S().values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    auto it = S().values.find(key);
    if (it != S().values.end() && it->second == value)
        return;
    S().values[key] = value;
    Persist();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().values.erase(key))
        Persist();
}

void PlayerPrefs::DeleteAll() {
    S().values.clear();
    Persist();
}

const std::map<std::string, std::int32_t>& PlayerPrefs::All() {
    return S().values;
}

const std::string& PlayerPrefs::filePath() {
    return S().path;
}

void PlayerPrefs::Open(const std::string& folder) {
    PrefsState& s = S();
    s.values.clear();
    s.path.clear();
    if (folder.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    s.path = (std::filesystem::path(folder) / "prefs.json").string();
    // A temporary left by a crash mid-write is never half of the real file; drop it.
    std::filesystem::remove(AtomicFile::TempPathFor(s.path), ec);
    if (!std::filesystem::exists(s.path, ec))
        return;
    std::string error;
    auto bytes = AtomicFile::Read(s.path, &error);
    nlohmann::json doc;
    bool ok = false;
    if (bytes) {
        doc = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        ok = !doc.is_discarded() && doc.is_object();
        error = "not a JSON object";
    }
    if (!ok) {
        std::string aside = s.path + ".damaged";
        std::filesystem::rename(s.path, aside, ec);
        Debug::LogError("PlayerPrefs - " + s.path + " is damaged (" + error + "); moved to " + aside +
                        ", using defaults");
        return;
    }
    for (auto& [key, v] : doc.items()) {
        if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<std::int32_t>::min() &&
            v.get<long long>() <= std::numeric_limits<std::int32_t>::max()) {
            s.values[key] = static_cast<std::int32_t>(v.get<long long>());
        } else {
            Debug::LogError("PlayerPrefs - ignoring \"" + key + "\" in " + s.path + ": not a 32-bit integer");
        }
    }
}

void PlayerPrefs::Persist() {
    PrefsState& s = S();
    if (s.path.empty())
        return;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [k, v] : s.values)
        doc[k] = v;
    std::string error;
    if (!AtomicFile::Write(s.path, doc.dump(2) + "\n", &error))
        Debug::LogError("PlayerPrefs - " + error);
}

}  // namespace engine
