// The puzzle's marks file (GAME_<level>.marks beside the progress picture: crosses, the undo history
// and the time played), given any bytes: it is taken whole or not at all, never changes the filled
// cells of the progress picture, and a board taken from it walks its whole history back and forth.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "puzzle/BoardMarksFile.h"
#include "puzzle/BoardModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using puzzle::BoardModel;
    using puzzle::TypeCheck;
    // A 5 by 5 board, a ring, with the progress picture's two filled cells.
    std::vector<bool> ring(25, false);
    for (int i = 0; i < 5; ++i)
        ring[static_cast<std::size_t>(i)] = ring[static_cast<std::size_t>(20 + i)] =
            ring[static_cast<std::size_t>(i * 5)] = ring[static_cast<std::size_t>(i * 5 + 4)] = true;
    BoardModel board(5, 5, ring);
    board.Set({0, 0}, TypeCheck::Yes);
    board.Set({2, 2}, TypeCheck::Yes);
    const BoardModel before = board;

    puzzle::BoardMarksFile::Extra extra;
    std::string why;
    const bool taken = puzzle::BoardMarksFile::Decode(
        std::string_view(reinterpret_cast<const char*>(data), size), board, extra, why);
    if (!taken) {
        fuzz::Require(board.marks() == before.marks() && board.undoCount() == 0,
                      "a refused file changes nothing");
        fuzz::Require(!why.empty(), "a refused file says why");
        return 0;
    }
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            fuzz::Require((board.At(x, y) == TypeCheck::Yes) == (before.At(x, y) == TypeCheck::Yes),
                          "the filled cells are the progress picture's");
    fuzz::Require(extra.seconds >= 0.0, "the time played is not negative");
    // Written again and read back, the board is the same.
    BoardModel again = before;
    puzzle::BoardMarksFile::Extra extra2;
    fuzz::Require(
        puzzle::BoardMarksFile::Decode(puzzle::BoardMarksFile::Encode(board, extra), again, extra2, why),
        "a board written is read back");
    fuzz::Require(again.marks() == board.marks() && again.undoCount() == board.undoCount() &&
                      again.redoCount() == board.redoCount(),
                  "the same board comes back");
    // Every step taken back and put again ends where it began.
    const std::vector<TypeCheck> marks = board.marks();
    const std::size_t done = board.undoCount();
    while (board.CanUndo())
        board.Undo();
    for (std::size_t k = 0; k < done; ++k)
        board.Redo();
    fuzz::Require(board.marks() == marks, "undo and redo walk the history back to the same marks");
    return 0;
}
