#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace puzzle {
class PictureClues;
}

// The level designer's command-line tool: clue numbers of a picture, a solve from the clues alone,
// and the check that every shipped level is a fair puzzle.
class PuzzleLab {
public:
    // Exit codes: 0 success, 1 a failed solve or check (or an unreadable picture), 2 bad usage.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The largest board side the puzzle screen lays out.
    static constexpr int kMaxSide = 25;
    // The largest picture the tool decodes at all: a few times a board, so an oversized drawing gets
    // its clues or its "larger than" line, while a forged header (8192x8192 in 8 KB) is refused before
    // any memory is taken for its pixels.
    static constexpr int kMaxPictureSide = 256;

private:
    static int Clues(const std::filesystem::path& picture, std::ostream& out, std::ostream& err);
    static int Solve(const std::filesystem::path& picture, std::ostream& out, std::ostream& err);
    static int Check(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
    static void PrintClues(const puzzle::PictureClues& clues, std::ostream& out);
};
