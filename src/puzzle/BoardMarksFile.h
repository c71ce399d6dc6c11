#pragma once

#include <string>
#include <string_view>

#include "puzzle/BoardModel.h"

namespace puzzle {

// What a level's progress picture cannot hold, in a small file of the game's own beside it
// ("GAME_<level>.marks" in the data folder): every cell's mark with the crosses, the undo history
// and the time played on the board. The picture stays the progress every build reads; this file only
// adds to it, and counts only when its filled cells are exactly the picture's.
class BoardMarksFile {
public:
    // The most bytes the file may hold: a full history of a 25x25 board fits many times over.
    static constexpr std::size_t kMaxBytes = std::size_t{8} << 20;

    struct Extra {
        double seconds = 0.0;  // time played on this board
    };

    static std::string GetFileName(int lvl);

    // The file's text for a board.
    static std::string Encode(const BoardModel& board, const Extra& extra);
    // Reads `text` into `board`, which holds the progress picture's filled cells: the crosses and the
    // history are taken when the file is for a board of this size, well formed, and its filled cells
    // are the board's. Otherwise `board` is left as it was and `why` says what was wrong.
    static bool Decode(std::string_view text, BoardModel& board, Extra& extra, std::string& why);

    // Reads level `lvl`'s file into `board` as Decode does. A missing file, or one that is not taken,
    // leaves the board as it is with one line in the log.
    static bool Load(int lvl, BoardModel& board, Extra& extra);
    // Writes the file in one step (the old one stays whole on a failure, which is logged).
    static bool Save(int lvl, const BoardModel& board, const Extra& extra);
};

}  // namespace puzzle
