#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// The key-value store of 32-bit integers the games keep their settings in. Backed by "prefs.json" in
// the persistent data folder, replaced atomically on every change; a damaged file (or anything that is
// no regular file of a few hundred kilobytes at most) is moved aside to "prefs.json.damaged" with one
// log line and the defaults are used, while a single value that is no 32-bit integer is skipped with
// one line of its own. Without a folder it lives in memory.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save() {}  // every change is already on disk
    static const std::map<std::string, std::int32_t>& All();

    // Loads the store of `folder` (created if missing); empty: memory only.
    static void Open(const std::string& folder);
    static const std::string& filePath();

private:
    static void Persist();
};

}  // namespace engine
