#include "puzzle/NonogramSat.h"

#include <cadical.hpp>

#include <algorithm>
#include <climits>

#include "puzzle/LineSolver.h"

namespace puzzle {

// Counts conflicts (one learned clause each) and stops the search when the budget is spent.
struct NonogramSat::Counter : CaDiCaL::Learner, CaDiCaL::Terminator {
    bool learning(int) override {
        ++count;
        return false;  // the clause itself is not wanted
    }
    void learn(int) override {}
    bool terminate() override { return count >= limit; }

    long count = 0;
    long limit = 0;
};

NonogramSat::NonogramSat(const PictureClues& clues, const std::vector<std::uint8_t>& known)
    : sat_(std::make_unique<CaDiCaL::Solver>()),
      counter_(std::make_unique<Counter>()),
      c_(clues),
      known_(known) {
    const int w = c_.width, h = c_.height;
    vars_ = w * h;  // cell (x, y) is variable 1 + x + y * w
    std::vector<int> cells;
    for (int y = 0; y < h; ++y) {
        cells.clear();
        for (int x = 0; x < w; ++x)
            cells.push_back(1 + x + y * w);
        AddLine(c_.rows[y], cells);
    }
    for (int x = 0; x < w; ++x) {
        cells.clear();
        for (int y = 0; y < h; ++y)
            cells.push_back(1 + x + y * w);
        AddLine(c_.cols[x], cells);
    }
    for (std::size_t i = 0; i < known_.size(); ++i) {
        const int z = static_cast<int>(i) + 1;
        if (known_[i] == LineSolver::Filled)
            Clause({z});
        else if (known_[i] == LineSolver::Empty)
            Clause({-z});
    }
    sat_->connect_learner(counter_.get());
    sat_->connect_terminator(counter_.get());
}

NonogramSat::~NonogramSat() {
    sat_->disconnect_learner();
    sat_->disconnect_terminator();
}

void NonogramSat::AddLine(const std::vector<int>& runs, const std::vector<int>& cellVars) {
    const int n = static_cast<int>(cellVars.size());
    const int k = static_cast<int>(runs.size());
    if (k == 0) {
        for (int z : cellVars)
            Clause({-z});
        return;
    }
    // Run t starts somewhere in [first[t], last[t]]: the arrangements that fit the settled cells.
    std::vector<int> first, last;
    line_.resize(n);
    bool open = false;
    for (int i = 0; i < n; ++i) {
        line_[i] = known_[cellVars[i] - 1];
        open = open || line_[i] == LineSolver::Unknown;
    }
    if (!open)
        return;  // line reasoning settled it, so its unit clauses say it all
    if (!lineSolver_.StartRanges(runs, line_, first, last)) {
        Clause(std::vector<int>{});  // no arrangement at all: nothing can solve the puzzle
        return;
    }
    // startsBy[t][j - first[t]]: run t starts at or before position j, for first[t] <= j < last[t].
    std::vector<std::vector<int>> startsBy(k);
    for (int t = 0; t < k; ++t)
        for (int j = first[t]; j < last[t]; ++j)
            startsBy[t].push_back(NewVar());
    auto by = [&](int t, int j) {
        if (j < first[t])
            return kFalse;
        if (j >= last[t])
            return kTrue;
        return startsBy[t][j - first[t]];
    };
    for (int t = 0; t < k; ++t) {
        for (int j = first[t]; j < last[t]; ++j) {
            Clause({-by(t, j), by(t, j + 1)});
            // The next run starts at least one empty cell after this one ends.
            if (t + 1 < k)
                Clause({-by(t + 1, j + runs[t] + 1), by(t, j)});
        }
    }
    // covers[i]: the variables "run t covers cell i", each true exactly when the run starts in
    // (i - length, i].
    std::vector<std::vector<int>> covers(n);
    for (int t = 0; t < k; ++t) {
        for (int i = first[t]; i < last[t] + runs[t]; ++i) {
            const int cover = NewVar();
            Clause({-cover, by(t, i)});
            Clause({-cover, -by(t, i - runs[t])});
            Clause({-by(t, i), by(t, i - runs[t]), cover});
            covers[i].push_back(cover);
        }
    }
    for (int i = 0; i < n; ++i) {
        std::vector<int> some = covers[i];
        some.push_back(-cellVars[i]);
        Clause(some);
        for (int cover : covers[i])
            Clause({-cover, cellVars[i]});
    }
}

void NonogramSat::Clause(std::initializer_list<int> lits) {
    Clause(std::vector<int>(lits));
}

void NonogramSat::Clause(const std::vector<int>& lits) {
    clause_.clear();
    for (int lit : lits) {
        if (lit == kTrue)
            return;
        if (lit != kFalse)
            clause_.push_back(lit);
    }
    for (int lit : clause_)
        sat_->add(lit);
    sat_->add(0);
}

NonogramSat::Answer NonogramSat::Find(long maxConflicts, std::vector<std::uint8_t>& cells) {
    counter_->limit = maxConflicts;
    if (counter_->count >= maxConflicts)
        return Answer::OutOfBudget;
    sat_->limit("conflicts", static_cast<int>(std::min<long>(maxConflicts - counter_->count, INT_MAX)));
    const int answer = sat_->solve();  // 10 satisfiable, 20 unsatisfiable, 0 stopped
    if (answer == 20)
        return Answer::None;
    if (answer != 10)
        return Answer::OutOfBudget;
    cells.assign(known_.size(), 0);
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = sat_->val(static_cast<int>(i) + 1) > 0 ? 1 : 0;
    return Answer::Found;
}

void NonogramSat::Forbid(const std::vector<std::uint8_t>& cells) {
    std::vector<int> differ;
    for (std::size_t i = 0; i < known_.size() && i < cells.size(); ++i) {
        if (known_[i] != LineSolver::Unknown)
            continue;  // settled cells are the same in every solution
        const int z = static_cast<int>(i) + 1;
        differ.push_back(cells[i] ? -z : z);
    }
    Clause(differ);
}

long NonogramSat::conflicts() const {
    return counter_->count;
}

}  // namespace puzzle
