/*
 * Counts a puzzle's solutions as far as two, using line reasoning first and the SAT formula only
 * when cells stay open. LineReasoning makes a short-lived solver that refers to the caller's
 * clues, checks their sizes and runs Propagate over a grid of Unknown cells. Propagate takes line
 * ids from a queue, and SolveLine copies one line out of the grid, solves it and writes the
 * changes back, naming the crossing lines to look at again. Solve turns the finished grid, or the
 * SAT answers, into a Result.
 */
#include "puzzle/NonogramSolver.h"

#include <algorithm>
#include <deque>

#include "puzzle/LineSolver.h"
#include "puzzle/NonogramSat.h"

namespace puzzle {

bool NonogramSolver::CluesFit() const {
    return c_.width >= 0 && c_.height >= 0 && c_.rows.size() == static_cast<std::size_t>(c_.height) &&
           c_.cols.size() == static_cast<std::size_t>(c_.width);
}

// Line ids: 0..H-1 are rows (y), H..H+W-1 are columns (x).
bool NonogramSolver::SolveLine(std::vector<std::uint8_t>& grid, int id, std::vector<int>& touched) {
    touched.clear();
    const bool isRow = id < c_.height;
    const int index = isRow ? id : id - c_.height;
    const int n = isRow ? c_.width : c_.height;
    line_.resize(n);
    for (int i = 0; i < n; ++i)
        line_[i] = grid[CellIndex(isRow, index, i)];
    bool changed = false;
    // The solver works on the copy in line_, so a contradiction leaves the grid as it was.
    if (!lineSolver_.Solve(isRow ? c_.rows[index] : c_.cols[index], line_, changed))
        return false;
    if (!changed)
        return true;
    for (int i = 0; i < n; ++i) {
        // On a board 5 rows high, a change at position 3 of row 2 touches id 5 + 3 = 8, column 3;
        // a change at position 3 of a column touches row 3.
        std::size_t at = CellIndex(isRow, index, i);
        if (grid[at] != line_[i]) {
            grid[at] = line_[i];
            touched.push_back(isRow ? c_.height + i : i);  // the crossing line
        }
    }
    return true;
}

std::size_t NonogramSolver::CellIndex(bool isRow, int index, int i) const {
    return isRow ? static_cast<std::size_t>(i) + static_cast<std::size_t>(index) * c_.width
                 : static_cast<std::size_t>(index) + static_cast<std::size_t>(i) * c_.width;
}

// Each line is queued once at the start and again only when a crossing line changes one of its
// cells. The queued flags keep an id from standing in the queue twice.
bool NonogramSolver::Propagate(std::vector<std::uint8_t>& grid) {
    std::vector<std::uint8_t> queued(LineCount(), 1);
    std::deque<int> queue;
    for (int id = 0; id < LineCount(); ++id)
        queue.push_back(id);
    std::vector<int> touched;
    while (!queue.empty()) {
        int id = queue.front();
        queue.pop_front();
        queued[id] = 0;
        if (!SolveLine(grid, id, touched))
            return false;
        for (int t : touched) {
            if (!queued[t]) {
                queued[t] = 1;
                queue.push_back(t);
            }
        }
    }
    return true;
}

NonogramSolver::Result NonogramSolver::Solve(const PictureClues& clues, long maxConflicts) {
    Result result;
    const std::vector<std::uint8_t> known = LineReasoning(clues);
    if (known.empty())
        return result;  // the clues do not fit the size, or a line contradicts itself
    if (std::find(known.begin(), known.end(), LineSolver::Unknown) == known.end()) {
        result.outcome = Outcome::Unique;
        result.lineSolvable = true;
        result.solution.resize(known.size());
        for (std::size_t i = 0; i < known.size(); ++i)
            result.solution[i] = known[i] == LineSolver::Filled ? 1 : 0;
        return result;
    }

    NonogramSat sat(clues, known);
    NonogramSat::Answer answer = sat.Find(maxConflicts, result.solution);
    if (answer == NonogramSat::Answer::Found) {
        // Without this clause the second search could return the same solution. Conflicts add up
        // over both calls, so the second gets only what the first left of maxConflicts.
        sat.Forbid(result.solution);
        answer = sat.Find(maxConflicts, result.other);
        result.outcome = answer == NonogramSat::Answer::Found  ? Outcome::Multiple
                         : answer == NonogramSat::Answer::None ? Outcome::Unique
                                                               : Outcome::Undecided;
        if (result.outcome != Outcome::Multiple)
            result.other.clear();
    } else {
        result.solution.clear();
        result.outcome = answer == NonogramSat::Answer::None ? Outcome::NoSolution : Outcome::Undecided;
    }
    result.conflicts = sat.conflicts();
    return result;
}

std::vector<std::uint8_t> NonogramSolver::LineReasoning(const PictureClues& clues) {
    NonogramSolver solver(clues);
    if (!solver.CluesFit())
        return {};
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(clues.width) * clues.height, LineSolver::Unknown);
    if (!solver.Propagate(grid))
        return {};
    return grid;
}

long NonogramSolver::DefaultConflictsFor(int width, int height) {
    // At least one cell is assumed, so the division cannot be by zero. A 10x10 board gets
    // 100,000,000 / 100 = 1,000,000 conflicts; a 5x5 one would get 4,000,000 and is held to
    // 2,000,000.
    const long cells = std::max(1L, static_cast<long>(width) * static_cast<long>(height));
    return std::clamp(kDefaultWork / cells, 1L, kDefaultConflicts);
}

const char* NonogramSolver::OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Unique:
            return "unique";
        case Outcome::Multiple:
            return "multiple";
        case Outcome::NoSolution:
            return "none";
        case Outcome::Undecided:
            return "undecided";
    }
    return "undecided";
}

}  // namespace puzzle
