#include "puzzle/NonogramSolver.h"

#include <deque>

#include "puzzle/LineSolver.h"

namespace puzzle {

NonogramSolver::Result NonogramSolver::Run() {
    NonogramSolver::Result result;
    if (c_.rows.size() != static_cast<std::size_t>(c_.height) ||
        c_.cols.size() != static_cast<std::size_t>(c_.width)) {
        return result;
    }
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(c_.width) * c_.height, LineSolver::Unknown);
    Visit(grid, -1, -1);
    result.nodes = nodes_;
    if (solutions_.size() >= 2) {
        result.outcome = NonogramSolver::Outcome::Multiple;
        result.other = solutions_[1];
    } else if (gaveUp_) {
        result.outcome = NonogramSolver::Outcome::GaveUp;
    } else if (solutions_.size() == 1) {
        result.outcome = NonogramSolver::Outcome::Unique;
    }
    if (!solutions_.empty())
        result.solution = solutions_[0];
    return result;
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
    if (!lineSolver_.Solve(isRow ? c_.rows[index] : c_.cols[index], line_, changed))
        return false;
    if (!changed)
        return true;
    for (int i = 0; i < n; ++i) {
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

bool NonogramSolver::Propagate(std::vector<std::uint8_t>& grid, const std::vector<int>& start) {
    std::vector<std::uint8_t> queued(LineCount(), 0);
    std::deque<int> queue;
    for (int id : start) {
        if (!queued[id]) {
            queued[id] = 1;
            queue.push_back(id);
        }
    }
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

void NonogramSolver::Visit(std::vector<std::uint8_t>& grid, int guessX, int guessY) {
    if (solutions_.size() >= 2 || gaveUp_)
        return;
    if (++nodes_ > maxNodes_) {
        gaveUp_ = true;
        return;
    }
    std::vector<int> start;
    if (guessX < 0) {
        for (int id = 0; id < LineCount(); ++id)
            start.push_back(id);
    } else {
        start = {guessY, c_.height + guessX};
    }
    if (!Propagate(grid, start))
        return;

    // Guess in the open cell whose row has the fewest open cells: it settles fastest.
    int bestX = -1, bestY = -1, bestOpen = 1 << 30;
    for (int y = 0; y < c_.height; ++y) {
        int open = 0, firstX = -1;
        for (int x = 0; x < c_.width; ++x) {
            if (grid[x + static_cast<std::size_t>(y) * c_.width] == LineSolver::Unknown) {
                if (firstX < 0)
                    firstX = x;
                ++open;
            }
        }
        if (open > 0 && open < bestOpen) {
            bestOpen = open;
            bestX = firstX;
            bestY = y;
        }
    }
    if (bestX < 0) {
        std::vector<std::uint8_t> solved(grid.size());
        for (std::size_t i = 0; i < grid.size(); ++i)
            solved[i] = grid[i] == LineSolver::Filled ? 1 : 0;
        solutions_.push_back(std::move(solved));
        return;
    }
    for (LineSolver::Cell value : {LineSolver::Filled, LineSolver::Empty}) {
        std::vector<std::uint8_t> copy = grid;
        copy[bestX + static_cast<std::size_t>(bestY) * c_.width] = value;
        Visit(copy, bestX, bestY);
        if (solutions_.size() >= 2 || gaveUp_)
            return;
    }
}

NonogramSolver::Result NonogramSolver::Solve(const PictureClues& clues, long maxNodes) {
    return NonogramSolver(clues, maxNodes).Run();
}

std::vector<std::uint8_t> NonogramSolver::LineReasoning(const PictureClues& clues) {
    NonogramSolver solver(clues, 1);
    if (clues.rows.size() != static_cast<std::size_t>(clues.height) ||
        clues.cols.size() != static_cast<std::size_t>(clues.width)) {
        return {};
    }
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(clues.width) * clues.height, LineSolver::Unknown);
    std::vector<int> all;
    for (int id = 0; id < solver.LineCount(); ++id)
        all.push_back(id);
    if (!solver.Propagate(grid, all))
        return {};
    return grid;
}

const char* NonogramSolver::OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Unique:
            return "unique";
        case Outcome::Multiple:
            return "multiple";
        case Outcome::NoSolution:
            return "none";
        case Outcome::GaveUp:
            return "undecided";
    }
    return "undecided";
}

}  // namespace puzzle
