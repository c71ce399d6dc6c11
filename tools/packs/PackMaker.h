#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "IconFont.h"
#include "IconQuality.h"

namespace packs {

// Makes the level packs: every listed icon at every board size through the level maker (the fewest
// flips the search finds, within a tenth of the cells), judged by the picture measure; each icon that
// reads well at some size becomes one level, at the size that has the fewest levels so far among those
// it passes at, so the packs stay even. The levels are sorted into packs by size and difficulty.
//
// Output, replacing the folder whole: packs.json (the packs in the order the game lists them),
// NOTES.md (the icons' licence and every level's icon), and one folder a pack with NNN_name.png
// levels and their levels.json.
class PackMaker {
public:
    struct Icon {
        std::string icon;  // the name in the font
        std::string name;  // the name the level gets
    };

    struct Level {
        Icon icon;
        int size = 0;
        int difficulty = 0;
        int flipped = 0;
        std::vector<std::uint8_t> cells;  // top row first, 1 filled
        IconQuality::Verdict verdict;
    };

    struct Pack {
        std::string folder;
        std::string title;
        int size = 0;
        std::vector<Level> levels;
    };

    static constexpr int kSizes[] = {10, 15, 20, 25};

    // "icon: name" lines ('#' comments); unknown icons and repeated names are left out with a line on log.
    static std::vector<Icon> ReadList(const std::filesystem::path& file, const IconFont& font,
                                      std::ostream& log);

    // One icon at one size: made, judged, measured (verdict.ok says whether it may ship).
    static Level MakeLevel(const std::optional<puzzle::LevelMaker::Picture>& picture, const Icon& icon,
                           int size);

    // Every icon at every size on `jobs` threads, then the choice of one size per icon and the packs.
    static std::vector<Pack> MakePacks(const IconFont& font, const std::vector<Icon>& icons, int jobs,
                                       std::ostream& log);

    // Writes the packs into out (replaced whole); false with the reason in error.
    static bool Write(const std::vector<Pack>& packs, const std::filesystem::path& out, std::string& error);
};

}  // namespace packs
