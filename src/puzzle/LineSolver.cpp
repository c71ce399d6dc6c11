/*
 * Finds what a clue forces on a line without listing the arrangements. Tables records which
 * prefixes and suffixes of the line can hold which runs; Solve and StartRanges join the two at
 * each cell, so a placement counts only if both sides can be completed. The tables and line_
 * belong to the latest call.
 */
#include "puzzle/LineSolver.h"

namespace puzzle {

// The line is padded with one empty cell, and every run takes its cells plus the empty cell after
// it. forward_[i][j]: cells [0, i) can hold runs [0, j); backward_[i][j]: cells [i, n + 1) can hold
// runs [j, k). A run may start at i when the combination of both says so.
bool LineSolver::Tables(const std::vector<int>& clue, const std::vector<std::uint8_t>& line) {
    line_ = &line;
    n_ = static_cast<int>(line.size());
    const int k = static_cast<int>(clue.size());
    const int cells = n_ + 1;
    stride_ = k + 1;

    // Running count of known empty cells, so Fits tests a run with one comparison. The line
    // Unknown, Empty, Unknown gives 0 0 1 1 1, and a run of 2 at cell 0 fails since 1 differs from
    // 0.
    emptyBefore_.assign(cells + 1, 0);
    for (int i = 0; i < n_; ++i)
        emptyBefore_[i + 1] = emptyBefore_[i] + (line[i] == Empty ? 1 : 0);
    emptyBefore_[cells] = emptyBefore_[n_];

    forward_.assign(static_cast<std::size_t>(cells + 1) * stride_, 0);
    At(forward_, 0, 0) = 1;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!At(forward_, i, j))
                continue;
            if (CanEmpty(i))
                At(forward_, i + 1, j) = 1;
            if (j < k && Fits(i, clue[j]))
                At(forward_, i + clue[j] + 1, j + 1) = 1;
        }
    }
    if (!At(forward_, cells, k))
        return false;

    backward_.assign(static_cast<std::size_t>(cells + 1) * stride_, 0);
    At(backward_, cells, k) = 1;
    // Goes from the end because each entry reads ones farther right.
    for (int i = cells - 1; i >= 0; --i) {
        for (int j = 0; j <= k; ++j) {
            bool ok = CanEmpty(i) && At(backward_, i + 1, j);
            if (!ok && j < k && Fits(i, clue[j]))
                ok = At(backward_, i + clue[j] + 1, j + 1) != 0;
            At(backward_, i, j) = ok ? 1 : 0;
        }
    }
    return true;
}

bool LineSolver::Solve(const std::vector<int>& clue, std::vector<std::uint8_t>& line, bool& changed) {
    changed = false;
    if (!Tables(clue, line))
        return false;
    const int k = static_cast<int>(clue.size());
    const int cells = n_ + 1;

    // Each possible placement adds 1 at its start and takes 1 off after its last cell, so the
    // running sum tells whether a run can cover a cell. With clue 3 on 5 unknown cells the starts
    // are 0, 1 and 2 and the sums 1 2 3 2 1; only cell 2 can never be empty, so it becomes filled.
    fillDelta_.assign(cells + 1, 0);
    canBeEmpty_.assign(cells, 0);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!At(forward_, i, j))
                continue;
            if (CanEmpty(i) && At(backward_, i + 1, j))
                canBeEmpty_[i] = 1;
            if (j < k && Fits(i, clue[j]) && At(backward_, i + clue[j] + 1, j + 1)) {
                ++fillDelta_[i];
                --fillDelta_[i + clue[j]];
                canBeEmpty_[i + clue[j]] = 1;
            }
        }
    }

    int fillCount = 0;
    for (int i = 0; i < n_; ++i) {
        fillCount += fillDelta_[i];
        const bool canFill = fillCount > 0;
        if (!canFill && !canBeEmpty_[i])
            return false;
        if (line[i] != Unknown)
            continue;
        if (!canFill) {
            line[i] = Empty;
            changed = true;
        } else if (!canBeEmpty_[i]) {
            line[i] = Filled;
            changed = true;
        }
    }
    return true;
}

bool LineSolver::StartRanges(const std::vector<int>& clue, const std::vector<std::uint8_t>& line,
                             std::vector<int>& first, std::vector<int>& last) {
    const int k = static_cast<int>(clue.size());
    first.assign(k, -1);
    last.assign(k, -1);
    if (!Tables(clue, line))
        return false;
    // As i rises, the first hit sets first and later ones move last. Clue 1 2 on 5 unknown cells
    // gives starts 0 to 1 and 2 to 3.
    for (int i = 0; i < n_; ++i) {
        for (int j = 0; j < k; ++j) {
            if (At(forward_, i, j) && Fits(i, clue[j]) && At(backward_, i + clue[j] + 1, j + 1)) {
                if (first[j] < 0)
                    first[j] = i;
                last[j] = i;
            }
        }
    }
    return true;
}

}  // namespace puzzle
