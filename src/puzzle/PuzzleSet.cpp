/*
 * Reads a text file of puzzles, one to a line, and gives all of them or none. Load skips blank and
 * # lines and hands each other line to ParseLine, which checks six fields and uses ParseLines,
 * Split and ParseNumber to turn the clue fields into runs. Failures are told through the optional
 * error text; a file without puzzles leaves it untouched.
 */
#include "puzzle/PuzzleSet.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace puzzle {

namespace {

// Fails on an empty text, on leftovers as in "12a", on -1 and on a number too large for int.
bool ParseNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    // getline reports no piece after a final separator, so without this "3/" would lose its
    // second, empty line and fail the count check in ParseLines.
    if (!text.empty() && text.back() == sep)
        parts.emplace_back();
    return parts;
}

bool ParseLines(const std::string& text, std::size_t count, std::vector<std::vector<int>>& lines) {
    const std::vector<std::string> parts = Split(text, '/');
    if (parts.size() != count)
        return false;
    lines.clear();
    for (const std::string& part : parts) {
        std::vector<int> runs;
        for (const std::string& run : Split(part, '.')) {
            int v = 0;
            if (!ParseNumber(run, v))
                return false;
            // A 0 stands for a line without runs: "2.1/0/3" gives {2, 1}, {} and {3}.
            if (v > 0)
                runs.push_back(v);
        }
        lines.push_back(std::move(runs));
    }
    return true;
}

}  // namespace

bool PuzzleSet::ParseLine(const std::string& line, Entry& entry, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    std::istringstream in(line);
    std::string size, verdict, reasoning, rows, cols, extra;
    // A seventh word means the line has too much. The name is read straight into entry, so it can
    // change even when the line is refused.
    if (!(in >> entry.name >> size >> verdict >> reasoning >> rows >> cols) || (in >> extra))
        return fail("expected NAME WxH VERDICT LINE ROWS COLS");
    const auto x = size.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(size.substr(0, x), w) || !ParseNumber(size.substr(x + 1), h) ||
        w < 1 || h < 1)
        return fail("bad size '" + size + "'");
    if (verdict != "unique" && verdict != "multiple")
        return fail("verdict '" + verdict + "' is neither unique nor multiple");
    if (reasoning != "line" && reasoning != "guess")
        return fail("'" + reasoning + "' is neither line nor guess");
    PictureClues clues;
    clues.width = w;
    clues.height = h;
    if (!ParseLines(rows, static_cast<std::size_t>(h), clues.rows))
        return fail("the rows do not read as " + std::to_string(h) + " lines of runs");
    if (!ParseLines(cols, static_cast<std::size_t>(w), clues.cols))
        return fail("the columns do not read as " + std::to_string(w) + " lines of runs");
    // The file reads top down; the board counts rows and column runs from the bottom.
    std::reverse(clues.rows.begin(), clues.rows.end());
    // Runs within a row stay left to right; a column given as 2.1 from the top is kept as 1, 2.
    for (auto& col : clues.cols)
        std::reverse(col.begin(), col.end());
    entry.clues = std::move(clues);
    entry.unique = verdict == "unique";
    entry.lineSolvable = reasoning == "line";
    return true;
}

std::vector<PuzzleSet::Entry> PuzzleSet::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error)
            *error = "cannot read " + file.string();
        return {};
    }
    std::vector<Entry> entries;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Skipped lines are counted too, so the number in an error matches the file.
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        Entry entry;
        std::string why;
        if (!ParseLine(line, entry, &why)) {
            if (error)
                *error = file.string() + ":" + std::to_string(number) + ": " + why;
            return {};
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace puzzle
