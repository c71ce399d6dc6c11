#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace puzzle {

// The notes kept beside a folder of level pictures, `levels.json`: for each picture its name and its
// difficulty mark (LevelDifficulty), in the folder's order:
//
//     { "levels": [ { "file": "01_heart.png", "name": "heart", "difficulty": 1 }, ... ] }
//
// The game shows the marks on the level tiles; `puzzle-lab check` holds them against the solver.
class LevelList {
public:
    struct Entry {
        std::string file;
        std::string name;
        int difficulty = 0;  // 1..5; 0 when not known
    };

    static constexpr const char* kFileName = "levels.json";
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;

    // The entries of folder/levels.json; empty with the reason in error when the file is missing or is
    // not such a list (an entry without a file name or with a mark outside 1..5 spoils the whole file).
    static std::optional<std::vector<Entry>> Read(const std::filesystem::path& folder, std::string& error);
    static std::optional<std::vector<Entry>> Parse(const std::string& text, std::string& error);
    static std::string Write(const std::vector<Entry>& entries);

    // The entry of `file`, or null.
    static const Entry* Find(const std::vector<Entry>& entries, const std::string& file);
};

}  // namespace puzzle
