#include "puzzle/LineSolver.h"

namespace puzzle {

// The line is padded with one empty cell, and every run takes its cells plus the empty cell after
// it. forward_[i][j]: cells [0, i) can hold runs [0, j); backward_[i][j]: cells [i, n + 1) can hold
// runs [j, k). A run may start at i when the combination of both says so.
bool LineSolver::Solve(const std::vector<int>& clue, std::vector<std::uint8_t>& line, bool& changed) {
    changed = false;
    const int n = static_cast<int>(line.size());
    const int k = static_cast<int>(clue.size());
    const int cells = n + 1;
    const int stride = k + 1;

    emptyBefore_.assign(cells + 1, 0);
    for (int i = 0; i < n; ++i)
        emptyBefore_[i + 1] = emptyBefore_[i] + (line[i] == Empty ? 1 : 0);
    emptyBefore_[cells] = emptyBefore_[n];

    auto canEmpty = [&](int i) { return i >= n || line[i] != Filled; };
    auto fits = [&](int i, int len) {
        return len >= 1 && i + len <= n && emptyBefore_[i + len] == emptyBefore_[i] && canEmpty(i + len);
    };
    auto at = [stride](std::vector<std::uint8_t>& t, int i, int j) -> std::uint8_t& {
        return t[static_cast<std::size_t>(i) * stride + j];
    };

    forward_.assign(static_cast<std::size_t>(cells + 1) * stride, 0);
    at(forward_, 0, 0) = 1;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!at(forward_, i, j))
                continue;
            if (canEmpty(i))
                at(forward_, i + 1, j) = 1;
            if (j < k && fits(i, clue[j]))
                at(forward_, i + clue[j] + 1, j + 1) = 1;
        }
    }
    if (!at(forward_, cells, k))
        return false;

    backward_.assign(static_cast<std::size_t>(cells + 1) * stride, 0);
    at(backward_, cells, k) = 1;
    for (int i = cells - 1; i >= 0; --i) {
        for (int j = 0; j <= k; ++j) {
            bool ok = canEmpty(i) && at(backward_, i + 1, j);
            if (!ok && j < k && fits(i, clue[j]))
                ok = at(backward_, i + clue[j] + 1, j + 1) != 0;
            at(backward_, i, j) = ok ? 1 : 0;
        }
    }

    fillDelta_.assign(cells + 1, 0);
    canBeEmpty_.assign(cells, 0);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!at(forward_, i, j))
                continue;
            if (canEmpty(i) && at(backward_, i + 1, j))
                canBeEmpty_[i] = 1;
            if (j < k && fits(i, clue[j]) && at(backward_, i + clue[j] + 1, j + 1)) {
                ++fillDelta_[i];
                --fillDelta_[i + clue[j]];
                canBeEmpty_[i + clue[j]] = 1;
            }
        }
    }

    int fillCount = 0;
    for (int i = 0; i < n; ++i) {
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

}  // namespace puzzle
