#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/PictureClues.h"

namespace puzzle {

// A collection of published puzzles with their known verdicts, one puzzle a line:
//
//     NAME WxH unique|multiple line|guess ROWS COLS
//
// ROWS are the rows from the top, each its runs from left to right joined by '.', rows joined by
// '/'; COLS the columns from the left with runs from the top; "0" is a line without runs. "line"
// means line reasoning alone solves it. '#' starts a comment line.
class PuzzleSet {
public:
    struct Entry {
        std::string name;
        // In the board's order (rows from the bottom, column runs from the bottom); no cells.
        PictureClues clues;
        bool unique = true;
        bool lineSolvable = false;
    };

    // Empty, with the reason in error, when the file is missing or a line does not parse.
    static std::vector<Entry> Load(const std::filesystem::path& file, std::string* error = nullptr);
    static bool ParseLine(const std::string& line, Entry& entry, std::string* error = nullptr);
};

}  // namespace puzzle
