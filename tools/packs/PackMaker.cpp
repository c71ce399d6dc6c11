/*
 * Carries a list of icons through to a folder of level packs. The list is checked against the
 * font, each icon is drawn once, and worker threads make and judge a level from it at every board
 * size. A single-threaded pass then picks one size per icon and splits the levels into packs by
 * difficulty. Writing builds the whole output beside the target and swaps it in at the end. Grids
 * here have the top row first, while the level maker and the texture take rows in the opposite
 * order, so rows are turned on the way in and on the way out.
 */
#include "PackMaker.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/AtomicFile.h"
#include "engine/Texture2D.h"
#include "puzzle/LevelDifficulty.h"
#include "puzzle/LevelList.h"
#include "puzzle/LevelMaker.h"

namespace packs {

namespace {

std::string Trim(const std::string& s) {
    // The carriage return is stripped too, so a list with Windows line ends reads the same.
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The difficulty bands a size's levels are sorted into, each its own pack.
struct Band {
    // Both ends are inclusive.
    int low, high;
    const char* word;
};
// The bands must cover each mark a level can get without overlapping: a mark outside them drops
// the level from the packs without a log line, and one in two bands would put it in both.
constexpr Band kBands[] = {{1, 2, "easy"}, {3, 5, "tricky"}};

std::string Capital(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Place 3 and "coffee cup" give 003_coffee_cup.png; the zero padding keeps files in level order
// when sorted by name. Only spaces are replaced, so any other character of the name reaches the
// file system as it is.
std::string FileName(int place, const std::string& name) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d_", place);
    std::string file = number;
    for (char c : name)
        file += c == ' ' ? '_' : c;
    return file + ".png";
}

}  // namespace

std::vector<PackMaker::Icon> PackMaker::ReadList(const std::filesystem::path& file, const IconFont& font,
                                                 std::ostream& log) {
    std::vector<Icon> icons;
    std::ifstream in(file);
    if (!in) {
        log << "turnery-packs: cannot read " << file.string() << "\n";
        return icons;
    }
    std::set<std::string> names, seen;
    std::string line;
    // Counted in the loop header so that blank lines and comments, which are skipped, still
    // advance the number shown in the log.
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto colon = line.find(':');
        // Without a colon, substr(0, npos) takes the whole line as the icon.
        Icon icon{Trim(line.substr(0, colon)),
                  colon == std::string::npos ? "" : Trim(line.substr(colon + 1))};
        // Also reached by "local_cafe:" with nothing after the colon; both forms name the level
        // "local cafe".
        if (icon.name.empty()) {
            icon.name = icon.icon;
            std::replace(icon.name.begin(), icon.name.end(), '_', ' ');
        }
        if (!font.Has(icon.icon)) {
            log << file.string() << ":" << number << ": no icon \"" << icon.icon
                << "\" in the font, left out\n";
            continue;
        }
        // Icons and level names must each be unique; MakePacks sorts by name and counts on no
        // ties. The test stops at a repeated icon, so that line does not reserve its name, whereas
        // a line dropped for its name has already used up its icon.
        if (!seen.insert(icon.icon).second || !names.insert(icon.name).second) {
            log << file.string() << ":" << number << ": \"" << icon.icon << "\" (" << icon.name
                << ") is listed already, left out\n";
            continue;
        }
        icons.push_back(icon);
    }
    return icons;
}

// The verdict starts as not ok, so each early return only has to give the reason. It touches no
// shared state, which lets MakePacks call it from several threads.
PackMaker::Level PackMaker::MakeLevel(const std::optional<puzzle::LevelMaker::Picture>& picture,
                                      const Icon& icon, int size) {
    Level level;
    level.icon = icon;
    level.size = size;
    if (!picture) {
        level.verdict.problem = "the font draws no ink for it";
        return level;
    }
    const int count = size * size;
    // The flips allowed are a tenth of the cells: 10 on a 10x10 board, 62 on a 25x25 one.
    const auto made = puzzle::LevelMaker::Make(*picture, size, size, std::max(2, count / 10));
    if (!made.made) {
        level.verdict.problem = made.blank ? "every cell comes out one shade"
                                           : "line reasoning leaves cells open within the flips allowed";
        return level;
    }
    // The maker's shades and threshold, top row first like the picture; its level counts rows from the
    // bottom.
    const std::vector<float> shade = puzzle::LevelMaker::Scale(*picture, size, size);
    const float threshold = puzzle::LevelMaker::Threshold(shade);
    std::vector<float> coverage(shade.size());
    std::vector<std::uint8_t> start(shade.size()), cells(shade.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::size_t top = static_cast<std::size_t>(x + y * size);
            coverage[top] = 1.0f - shade[top];
            start[top] = shade[top] < threshold ? 1 : 0;
            // Turns the rows over: on a 10x10 board, x 3 of the top row is read from index 3 + 9 *
            // 10 = 93. Without this the level would be compared with an upside-down icon.
            cells[top] = made.cells[static_cast<std::size_t>(x + (size - 1 - y) * size)];
        }
    level.verdict = IconQuality::Judge(size, size, coverage, start, cells);
    level.cells = cells;
    level.flipped = made.flipped;
    // Takes the maker's own cells, in the maker's row order, not the turned copy.
    level.difficulty = puzzle::LevelDifficulty::OfCells(size, size, made.cells).mark;
    // A mark of 0 stands for no measurement and fits no band, so the level is rejected here, where
    // the reason gets logged.
    if (level.verdict.ok && level.difficulty == 0) {
        level.verdict.ok = false;
        level.verdict.problem = "no difficulty measured";
    }
    return level;
}

std::vector<PackMaker::Pack> PackMaker::MakePacks(const IconFont& font, const std::vector<Icon>& icons,
                                                  int jobs, std::ostream& log) {
    constexpr int kSizeCount = static_cast<int>(std::size(kSizes));
    // The font is drawn from one thread; the levels are made on all of them.
    std::vector<std::optional<puzzle::LevelMaker::Picture>> pictures;
    for (const Icon& icon : icons)
        pictures.push_back(font.Draw(icon.icon));
    // One slot per icon and size, the sizes of an icon side by side: slot 6 is icon 1 at
    // kSizes[2], which is 20. The vector is never resized while the workers run.
    std::vector<Level> made(icons.size() * kSizeCount);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, jobs); ++j)
        workers.emplace_back([&] {
            // The atomic counter hands each slot to exactly one worker, so the writes need no
            // lock. A worker stops when it draws a number past the end.
            for (std::size_t k; (k = next++) < made.size();)
                made[k] = MakeLevel(pictures[k / kSizeCount], icons[k / kSizeCount], kSizes[k % kSizeCount]);
        });
    for (auto& w : workers)
        w.join();

    // Filled in list order after all workers have finished, so the choice of sizes does not depend
    // on thread timing. The map also puts the packs in ascending size.
    std::map<int, std::vector<Level>> bySize;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        int best = -1;
        for (int s = 0; s < kSizeCount; ++s) {
            const Level& l = made[i * kSizeCount + s];
            if (!l.verdict.ok) {
                log << "left out " << icons[i].icon << " at " << l.size << "x" << l.size << ": "
                    << l.verdict.problem << "\n";
                continue;
            }
            // The strict comparison gives ties to the smaller size. If nothing is placed yet and
            // two icons both pass at 15 and 25 only, the first goes to 15 and the second to 25.
            if (best < 0 || bySize[kSizes[s]].size() < bySize[kSizes[best]].size())
                best = s;
        }
        if (best >= 0)
            bySize[kSizes[best]].push_back(made[i * kSizeCount + best]);
    }

    std::vector<Pack> packs;
    for (const auto& [size, levels] : bySize) {
        for (const Band& band : kBands) {
            Pack pack;
            pack.size = size;
            pack.folder = std::to_string(size) + "x" + std::to_string(size) + "-" + band.word;
            pack.title = std::to_string(size) + "\u00d7" + std::to_string(size) + " " + Capital(band.word);
            for (const Level& l : levels)
                if (l.difficulty >= band.low && l.difficulty <= band.high)
                    pack.levels.push_back(l);
            // The name settles equal difficulties, so the order, and with it the file numbers, is
            // the same on each run.
            std::sort(pack.levels.begin(), pack.levels.end(), [](const Level& a, const Level& b) {
                return a.difficulty != b.difficulty ? a.difficulty < b.difficulty : a.icon.name < b.icon.name;
            });
            if (!pack.levels.empty())
                packs.push_back(std::move(pack));
        }
    }
    return packs;
}

// Every failure before the final swap returns with the old folder untouched.
bool PackMaker::Write(const std::vector<Pack>& packs, const std::filesystem::path& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path fresh = out.string() + ".new";
    // Clears what an interrupted run may have left, so stale levels cannot end up in the new
    // packs. The next call overwrites ec, so only a failure to create the folder is reported.
    fs::remove_all(fresh, ec);
    fs::create_directories(fresh, ec);
    if (ec) {
        error = "cannot make " + fresh.string() + ": " + ec.message();
        return false;
    }
    nlohmann::json list = nlohmann::json::array();
    std::string notes =
        "# Level packs\n\n"
        "Drawn by `tools/packs` from the Material Design icons (Debian's "
        "fonts-material-design-icons-iconfont):\n"
        "each icon rendered large, averaged to the board, and made into a level that line reasoning alone\n"
        "solves (`puzzle-lab make`), kept only when it still reads as its icon. The game lists these packs\n"
        "after the 48 shipped levels in the order of packs.json; a level's place in that list names its\n"
        "progress file, so new packs go at the end.\n\n"
        "## Licence\n\n"
        "The icons are Copyright 2014-2020 Material Design Authors and 2019-2022 Jossef Harush, licensed "
        "under\n"
        "the Apache License, Version 2.0 (http://www.apache.org/licenses/LICENSE-2.0). The levels are\n"
        "derived from them: a picture of each icon reduced to a grid, with a few cells changed.\n\n"
        "## Levels and their icons\n";
    for (const Pack& pack : packs) {
        list.push_back({{"folder", pack.folder}, {"title", pack.title}, {"size", pack.size}});
        notes += "\n### " + pack.title + " (" + pack.folder + ")\n\n";
        std::vector<puzzle::LevelList::Entry> entries;
        const fs::path dir = fresh / pack.folder;
        fs::create_directories(dir, ec);
        int place = 1;
        for (const Level& l : pack.levels) {
            // Numbers start at 1 in each pack and follow the sorted order, the same order in which
            // the entries go into the list file.
            const std::string file = FileName(place++, l.icon.name);
            engine::Texture2D tex(l.size, l.size);
            for (int y = 0; y < l.size; ++y)
                for (int x = 0; x < l.size; ++x)
                    tex.SetPixel32(x, l.size - 1 - y,
                                   l.cells[static_cast<std::size_t>(x + y * l.size)]
                                       ? engine::Color32{0, 0, 0, 255}
                                       : engine::Color32{255, 255, 255, 255});
            if (!engine::AtomicFile::Write((dir / file).string(), tex.EncodeToPNG(), &error))
                return false;
            entries.push_back({file, l.icon.name, l.difficulty});
            notes += "- " + file + ": icon `" + l.icon.icon + "`, difficulty " +
                     std::to_string(l.difficulty) + ", " + std::to_string(l.flipped) + " cells flipped\n";
        }
        if (!engine::AtomicFile::Write((dir / puzzle::LevelList::kFileName).string(),
                                       puzzle::LevelList::Write(entries), &error))
            return false;
    }
    // Laid out by hand to put each pack on a line of its own, with a comma after all but the last;
    // dump() without an indent keeps an object on one line.
    std::string packsText = "{\n  \"packs\": [\n";
    for (std::size_t i = 0; i < list.size(); ++i)
        packsText += "    " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
    packsText += "  ]\n}\n";
    if (!engine::AtomicFile::Write((fresh / "packs.json").string(), packsText, &error) ||
        !engine::AtomicFile::Write((fresh / "NOTES.md").string(), notes, &error))
        return false;
    // The old folder has to go first, because a rename does not replace a directory that still has
    // files in it. An error from the removal is overwritten, but shows up again as a failed
    // rename. If the rename fails, the finished packs are still in the ".new" folder until the
    // next run clears it.
    fs::remove_all(out, ec);
    fs::rename(fresh, out, ec);
    if (ec) {
        error = "cannot move " + fresh.string() + " to " + out.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace packs
