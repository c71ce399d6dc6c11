#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/LineSolver.h"
#include "puzzle/PictureClues.h"

namespace puzzle {

// Solves a picture-logic puzzle from its clues alone: line reasoning until nothing changes, then
// trying both values of an open cell, and so on. It stops at the second solution, so it tells a fair
// level (exactly one solution) from an ambiguous one.
class NonogramSolver {
public:
    enum class Outcome { Unique, Multiple, NoSolution, GaveUp };

    struct Result {
        Outcome outcome = Outcome::NoSolution;
        // The first solution found, cells[x + y * width], 1 for filled; empty when there is none.
        std::vector<std::uint8_t> solution;
        // A second, different solution when the outcome is Multiple.
        std::vector<std::uint8_t> other;
        // Search nodes visited (1 when line reasoning alone settles every cell, so no guess is needed).
        long nodes = 0;
    };

    // Only rows, cols, width and height of the clues are read. The search gives up after maxNodes
    // guesses, so a pathological clue set cannot hang the caller.
    static Result Solve(const PictureClues& clues, long maxNodes = 200000);

    // What line reasoning alone settles, without any guess: cells[x + y * width] as LineSolver cells
    // (Unknown where it gets stuck). Empty when the clues contradict themselves. A level whose grid
    // here has no Unknown cell can be solved by a player without trial and error.
    static std::vector<std::uint8_t> LineReasoning(const PictureClues& clues);

    static const char* OutcomeName(Outcome o);

private:
    NonogramSolver(const PictureClues& clues, long maxNodes) : c_(clues), maxNodes_(maxNodes) {}
    Result Run();
    int LineCount() const { return c_.height + c_.width; }
    std::size_t CellIndex(bool isRow, int index, int i) const;
    bool SolveLine(std::vector<std::uint8_t>& grid, int id, std::vector<int>& touched);
    bool Propagate(std::vector<std::uint8_t>& grid, const std::vector<int>& start);
    void Visit(std::vector<std::uint8_t>& grid, int guessX, int guessY);

    const PictureClues& c_;
    long maxNodes_;
    long nodes_ = 0;
    bool gaveUp_ = false;
    std::vector<std::vector<std::uint8_t>> solutions_;
    LineSolver lineSolver_;
    std::vector<std::uint8_t> line_;
};

}  // namespace puzzle
