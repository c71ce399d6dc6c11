/*
 * Converts between the JSON text of a level list and a vector of entries, and looks entries up by
 * file name. Read loads the bytes under a size cap and passes them to Parse, which accepts the
 * whole list or returns nothing with a reason. The functions share no state: the caller holds the
 * vector, and Find points into it.
 */
#include "puzzle/LevelList.h"

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "puzzle/LevelDifficulty.h"

namespace puzzle {

std::optional<std::vector<LevelList::Entry>> LevelList::Read(const std::filesystem::path& folder,
                                                             std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    std::string why;
    const auto bytes = engine::AtomicFile::Read(file.string(), &why, kMaxBytes);
    if (!bytes) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    // Parse puts its reason in why, so the path can go in front of it; on success error is left
    // untouched.
    auto entries = Parse(std::string(bytes->begin(), bytes->end()), why);
    if (!entries)
        error = file.string() + ": " + why;
    return entries;
}

std::optional<std::vector<LevelList::Entry>> LevelList::Parse(const std::string& text, std::string& error) {
    // With exceptions off, malformed text gives a discarded value. The contains test must precede
    // the indexing, since [] on a const object requires the key to exist.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        error = "not a list of levels ({\"levels\": [...]})";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const auto& item : doc["levels"]) {
        const std::size_t at = entries.size();
        if (!item.is_object() || !item.contains("file") || !item["file"].is_string()) {
            error = "level " + std::to_string(at) + " has no file name";
            return std::nullopt;
        }
        Entry e;
        e.file = item["file"].get<std::string>();
        if (item.contains("name") && item["name"].is_string())
            e.name = item["name"].get<std::string>();
        if (item.contains("difficulty")) {
            const auto& d = item["difficulty"];
            // The range is checked before narrowing to int: 4294967297 would otherwise turn into 1
            // and pass.
            if (!d.is_number_integer() || d.get<long long>() < LevelDifficulty::kEasiest ||
                d.get<long long>() > LevelDifficulty::kHardest) {
                error = e.file + ": the difficulty is not a whole number from 1 to 5";
                return std::nullopt;
            }
            e.difficulty = static_cast<int>(d.get<long long>());
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string LevelList::Write(const std::vector<Entry>& entries) {
    // One level a line, so a change to the list reads well in a diff.
    std::string out = "{\n  \"levels\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        nlohmann::json item = {
            {"file", entries[i].file}, {"name", entries[i].name}, {"difficulty", entries[i].difficulty}};
        out += "    " + item.dump() + (i + 1 < entries.size() ? ",\n" : "\n");
    }
    out += "  ]\n}\n";
    return out;
}

// The first match wins when a file is listed twice. The pointer is valid only while the vector
// lives and is not reallocated.
const LevelList::Entry* LevelList::Find(const std::vector<Entry>& entries, const std::string& file) {
    for (const Entry& e : entries)
        if (e.file == file)
            return &e;
    return nullptr;
}

}  // namespace puzzle
