#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/LineSolver.h"
#include "puzzle/PictureClues.h"

namespace puzzle {

// Decides a picture-logic puzzle from its clues alone: how many solutions it has (none, one, more)
// and whether line reasoning alone reaches the solution, so a player never has to guess.
//
// First it reasons line by line until nothing changes. When that settles every cell, the puzzle has
// exactly that one solution. Otherwise the open cells go to a SAT solver (CaDiCaL): one question for
// a solution, and, with that solution forbidden, one for a second. Clause learning settles in
// milliseconds puzzles on which trying both values of a cell and backtracking runs for minutes.
class NonogramSolver {
public:
    enum class Outcome {
        Unique,
        Multiple,
        NoSolution,
        // The budget ran out before the question was settled: neither "one" nor "more than one".
        Undecided,
    };

    struct Result {
        Outcome outcome = Outcome::NoSolution;
        // The first solution found, cells[x + y * width], 1 for filled; empty when none was found.
        // An Undecided result may carry one (then only whether a second one exists is open).
        std::vector<std::uint8_t> solution;
        // A second, different solution when the outcome is Multiple.
        std::vector<std::uint8_t> other;
        // Line reasoning alone settles every cell (so the solution is unique and needs no guess).
        bool lineSolvable = false;
        // Conflicts the SAT solver met; 0 when line reasoning settled the puzzle on its own.
        long conflicts = 0;
    };

    // The default budget: far above what any puzzle of the public test sets needs (a few thousand),
    // low enough that a pathological clue set cannot hang the caller for long.
    static constexpr long kDefaultConflicts = 2'000'000;
    // A conflict costs more the larger the board (a random 128x128 board spent 512 s on 2,000,000), so
    // the default for a board is kDefaultWork conflict-cells at most: seconds on any board, and still
    // far above what the public puzzles need (a 60x35 one gets 47,000).
    static constexpr long kDefaultWork = 100'000'000;
    static long DefaultConflictsFor(int width, int height);

    // Only rows, cols, width and height of the clues are read. The search stops with Undecided after
    // maxConflicts conflicts in total; the count is deterministic, so the same clues and budget
    // always give the same answer.
    static Result Solve(const PictureClues& clues, long maxConflicts = kDefaultConflicts);

    // What line reasoning alone settles, without any guess: cells[x + y * width] as LineSolver cells
    // (Unknown where it gets stuck). Empty when the clues contradict themselves. A level whose grid
    // here has no Unknown cell can be solved by a player without trial and error.
    static std::vector<std::uint8_t> LineReasoning(const PictureClues& clues);

    static const char* OutcomeName(Outcome o);

private:
    explicit NonogramSolver(const PictureClues& clues) : c_(clues) {}
    bool CluesFit() const;
    int LineCount() const { return c_.height + c_.width; }
    std::size_t CellIndex(bool isRow, int index, int i) const;
    bool SolveLine(std::vector<std::uint8_t>& grid, int id, std::vector<int>& touched);
    bool Propagate(std::vector<std::uint8_t>& grid);

    const PictureClues& c_;
    LineSolver lineSolver_;
    std::vector<std::uint8_t> line_;
};

}  // namespace puzzle
