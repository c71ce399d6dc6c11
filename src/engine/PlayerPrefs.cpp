#include "engine/PlayerPrefs.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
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

// A key as it can stand in a log line (quoted, control characters escaped).
std::string Shown(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The JSON reader refuses a whole document for one number beyond a double (1e400); such a number can
// never be a setting, so it is read as null and skipped like any other value that is not one.
std::string WithoutOverflowingNumbers(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() &&
                   (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                    text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string token = text.substr(i, end - i);
            const bool exponent = token.find_first_of("eE") != std::string::npos;
            errno = 0;
            const double value = exponent ? std::strtod(token.c_str(), nullptr) : 0.0;
            out += exponent && (errno == ERANGE && std::isinf(value)) ? std::string("null") : token;
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

constexpr std::size_t kMaxPrefsBytes = std::size_t{256} << 10;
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
    AtomicFile::RemoveTemporariesFor(s.path);
    if (!std::filesystem::exists(std::filesystem::symlink_status(s.path, ec)))
        return;  // no file yet
    std::string error;
    // A settings file is a few hundred bytes; a FIFO, a device or anything huge is not one.
    auto bytes = AtomicFile::Read(s.path, &error, kMaxPrefsBytes);
    nlohmann::json doc;
    bool ok = false;
    if (bytes) {
        doc = nlohmann::json::parse(WithoutOverflowingNumbers(std::string(bytes->begin(), bytes->end())),
                                    nullptr, false);
        ok = !doc.is_discarded() && doc.is_object();
        error = "not a JSON object";
    }
    if (!ok) {
        std::string aside = s.path + ".damaged";
        std::filesystem::rename(s.path, aside, ec);
        if (ec)
            Debug::LogError("PlayerPrefs - " + s.path + " is damaged (" + error +
                            ") and could not be moved to " + aside + " (" + ec.message() +
                            "), using defaults");
        else
            Debug::LogError("PlayerPrefs - " + s.path + " is damaged (" + error + "); moved to " + aside +
                            ", using defaults");
        return;
    }
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    for (auto& [key, v] : doc.items()) {
        // Unsigned first: a value past the signed 64-bit range must not wrap into one that fits.
        const bool fits = v.is_number_unsigned()  ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                          : v.is_number_integer() ? v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi
                                                  : false;
        if (fits)
            s.values[key] = static_cast<std::int32_t>(v.get<std::int64_t>());
        else
            Debug::LogError("PlayerPrefs - ignoring " + Shown(key) + " in " + s.path +
                            ": not a 32-bit integer");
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
