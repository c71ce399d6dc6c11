#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace puzzle {
class PictureClues;
}

// The level designer's command-line tool: clue numbers of a picture, a solve from the clues alone,
// the check that every shipped level is a fair puzzle, and making a level from any picture.
class PuzzleLab {
public:
    // Exit statuses (the same list is in the usage text and the README).
    static constexpr int kOk = 0;  // unique / every level passes / level written
    static constexpr int kNo =
        1;  // not unique (ambiguous or no solution) / a level fails / no level near the picture
    static constexpr int kUsage = 2;      // bad command line
    static constexpr int kUndecided = 3;  // the search budget ran out before the answer was settled
    static constexpr int kFileError = 4;  // a picture or folder could not be read, or OUT not written

    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // The largest board side the puzzle screen lays out.
    static constexpr int kMaxSide = 25;
    // The largest picture the tool decodes at all: a few times a board, so an oversized drawing gets
    // its clues or its "larger than" line, while a forged header (8192x8192 in 8 KB) is refused before
    // any memory is taken for its pixels.
    static constexpr int kMaxPictureSide = 256;
    // The largest board solve takes: its clauses alone grow past 2 GB at 256x256, and the public
    // puzzle sets stop at 60 a side.
    static constexpr int kMaxSolveSide = 128;

private:
    struct Options;
    static int Clues(const std::filesystem::path& picture, std::ostream& out, std::ostream& err);
    static int Solve(const std::filesystem::path& picture, const Options& options, std::ostream& out,
                     std::ostream& err);
    static int Check(const std::filesystem::path& folder, const Options& options, std::ostream& out,
                     std::ostream& err);
    static int Make(const std::filesystem::path& picture, const std::filesystem::path& level,
                    const Options& options, std::ostream& out, std::ostream& err);
    static int Endless(const std::filesystem::path& level, const Options& options, std::ostream& out,
                       std::ostream& err);
    static bool WriteLevel(const std::filesystem::path& level, int width, int height,
                           const std::vector<std::uint8_t>& cells, std::ostream& err);
    static void PrintClues(const puzzle::PictureClues& clues, std::ostream& out);
};
