#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/LineSolver.h"
#include "puzzle/PictureClues.h"

namespace CaDiCaL {
class Solver;
}

namespace puzzle {

// A picture-logic puzzle as a SAT formula, for the questions line reasoning cannot settle. One
// variable per cell; each run of each line gets "starts at or before position j" variables (so the
// runs keep their order with one clause per position) and "covers cell i" variables tying the runs
// to the cells. Cells already settled enter as unit clauses, and each run only gets the positions
// left between its first and last start that fit them.
class NonogramSat {
public:
    enum class Answer { Found, None, OutOfBudget };

    // known: cells[x + y * width] as LineSolver cells (Unknown, Filled, Empty).
    NonogramSat(const PictureClues& clues, const std::vector<std::uint8_t>& known);
    ~NonogramSat();
    NonogramSat(const NonogramSat&) = delete;
    NonogramSat& operator=(const NonogramSat&) = delete;

    // Looks for a solution that none of the forbidden ones equals; on Found, cells holds it (1 for
    // filled). Stops with OutOfBudget once conflicts() reaches maxConflicts.
    Answer Find(long maxConflicts, std::vector<std::uint8_t>& cells);
    // Rules out this exact solution for the following Find calls.
    void Forbid(const std::vector<std::uint8_t>& cells);
    // Conflicts met so far, over every Find call.
    long conflicts() const;

private:
    struct Counter;
    int NewVar() { return ++vars_; }
    void AddLine(const std::vector<int>& runs, const std::vector<int>& cellVars);

    static constexpr int kTrue = 1 << 30;
    static constexpr int kFalse = -kTrue;
    // A clause over variables and the constants kTrue/kFalse: dropped when it holds a kTrue, kFalse
    // left out.
    void Clause(std::initializer_list<int> lits);
    void Clause(const std::vector<int>& lits);

    std::unique_ptr<CaDiCaL::Solver> sat_;
    std::unique_ptr<Counter> counter_;
    const PictureClues& c_;
    std::vector<std::uint8_t> known_;
    int vars_ = 0;
    std::vector<int> clause_;
    LineSolver lineSolver_;
    std::vector<std::uint8_t> line_;
};

}  // namespace puzzle
