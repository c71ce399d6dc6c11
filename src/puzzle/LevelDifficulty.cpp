/*
 * Rates a puzzle by solving it line by line in rounds and scoring how long that took. Of runs the
 * rounds over a grid that starts unknown, handing each row and column to LineSolver, and MarkFor
 * cuts the score into a mark. Bad sizes, contradicting clues and puzzles that get stuck all end
 * with mark 0.
 */
#include "puzzle/LevelDifficulty.h"

#include <algorithm>

#include "puzzle/LineSolver.h"

namespace puzzle {

namespace {

// The scores where the marks change: a score below kSteps[i] is mark i + 1.
constexpr float kSteps[] = {5.8f, 7.0f, 9.0f, 12.0f};

}  // namespace

LevelDifficulty::Measure LevelDifficulty::Of(const PictureClues& clues) {
    Measure m;
    const int w = clues.width, h = clues.height;
    if (w < 1 || h < 1 || clues.rows.size() != static_cast<std::size_t>(h) ||
        clues.cols.size() != static_cast<std::size_t>(w))
        return m;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    std::vector<std::uint8_t> grid(count, LineSolver::Unknown), next;
    LineSolver solver;
    std::vector<std::uint8_t> line;
    std::size_t known = 0;
    int firstKnown = 0;
    while (known < count) {
        // Every line works from the grid as the last round left it; what it settles counts next round.
        next = grid;
        bool any = false;
        // Ids below h are rows, the rest columns: with w 15 and h 14, id 13 is the last row and id
        // 14 is column 0.
        for (int id = 0; id < w + h; ++id) {
            const bool isRow = id < h;
            const int index = isRow ? id : id - h;
            const int n = isRow ? w : h;
            auto at = [&](int i) {
                return isRow ? static_cast<std::size_t>(i) + static_cast<std::size_t>(index) * w
                             : static_cast<std::size_t>(index) + static_cast<std::size_t>(i) * w;
            };
            line.resize(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                line[static_cast<std::size_t>(i)] = grid[at(i)];
            bool changed = false;
            // Returns a fresh Measure so that rounds already counted in m don't leak into a failed
            // result.
            if (!solver.Solve(isRow ? clues.rows[static_cast<std::size_t>(index)]
                                    : clues.cols[static_cast<std::size_t>(index)],
                              line, changed))
                return Measure{};
            if (!changed)
                continue;
            for (int i = 0; i < n; ++i) {
                std::uint8_t& cell = next[at(i)];
                const std::uint8_t got = line[static_cast<std::size_t>(i)];
                // A cell already holding this value, from an earlier round or from a crossing line
                // in this one, is no new progress.
                if (got == LineSolver::Unknown || cell == got)
                    continue;
                if (cell != LineSolver::Unknown)
                    return Measure{};  // a row and a column disagree: no solution
                cell = got;
                any = true;
            }
        }
        // Each round that gets past this check settles at least one cell, so the loop must end.
        if (!any)
            return Measure{};  // stuck: a guess would be needed
        // The old grid lands in next, which is overwritten at the start of the following round.
        grid.swap(next);
        known = static_cast<std::size_t>(
            std::count_if(grid.begin(), grid.end(), [](std::uint8_t c) { return c != LineSolver::Unknown; }));
        if (++m.rounds == 1)
            firstKnown = static_cast<int>(known);
    }
    m.firstRound = static_cast<float>(firstKnown) / static_cast<float>(count);
    // Ranges from the round count alone, when round one settles everything, up to 4 more. Four
    // rounds with half the cells settled in the first give 4 + 4 * 0.5 = 6.0, which is mark 2.
    m.score = static_cast<float>(m.rounds) + 4.0f * (1.0f - m.firstRound);
    m.mark = MarkFor(m.score);
    return m;
}

LevelDifficulty::Measure LevelDifficulty::OfCells(int width, int height,
                                                  const std::vector<std::uint8_t>& cells) {
    return Of(PictureClues::FromCells(width, height, cells));
}

int LevelDifficulty::MarkFor(float score) {
    int mark = kEasiest;
    // A score equal to a step already counts as past it: 7.0 passes 5.8 and 7.0 and gets mark 3.
    // The cap below matters only if kSteps grows beyond four entries.
    for (float step : kSteps)
        if (score >= step)
            ++mark;
    return std::min(mark, kHardest);
}

const char* LevelDifficulty::Name(int mark) {
    switch (mark) {
        case 1:
            return "Easy";
        case 2:
            return "Relaxed";
        case 3:
            return "Medium";
        case 4:
            return "Hard";
        case 5:
            return "Expert";
        default:
            return "Unrated";
    }
}

}  // namespace puzzle
